// The saved flags of one shop entry (a hero, a map or a gun): owned, and chosen.
#pragma once

namespace dw {

struct ShopItem {
    bool bought = false;
    bool selected = false;  // maps have no selection; their entry keeps this false
};

}  // namespace dw
