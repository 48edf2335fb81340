// One-shot button sounds of the menus.
#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"

namespace dw {

// Each button handler passes its own clip to the one private Play, which uses the source found on
// the first frame and stays silent while source or clip is missing.
class AudioSource;

class UISound : public Behaviour {
public:
    ClipRef select, back, special1, NextPrev;
    AudioSource* aud = nullptr;  // own

    void OnFirstFrame() override;
    void SelectSound() { Play(select); }
    void BackSound() { Play(back); }
    void SpecialSound1() { Play(special1); }
    void NextPrevSound() { Play(NextPrev); }

private:
    void Play(const ClipRef& clip);
};

}  // namespace dw
