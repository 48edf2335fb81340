// Plays a button's clip once on the own audio source.
#include "menu/UISound.h"

#include "platform//audio/AudioSource.h"
#include "platform/core/GameObject.h"

namespace dw {

void UISound::OnFirstFrame() {
    aud = GetComponent<AudioSource>();
}

void UISound::Play(const ClipRef& clip) {
    if (aud && clip) aud->PlayOneShot(clip);
}

}  // namespace dw
