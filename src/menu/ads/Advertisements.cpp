// The rewarded-video layer's singleton.
#include "menu/ads/Advertisements.h"

namespace dw {

Ref<Advertisements> Advertisements::GlobalAds;

void Advertisements::OnCreate() {
    GlobalAds = this;
}

}  // namespace dw
