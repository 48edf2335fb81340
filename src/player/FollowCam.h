// The camera rig and shared effects hub: following, zoom, slow motion, remarks and scene-wide sound pause.
#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

#include <vector>

namespace dw {

class AudioSource;

// Lives on the rig named and tagged "CamBox". Slow-motion bookkeeping, the remark sounds and the
// sound pause work here; following the hero, the zoom, the time-scale easing that turns isSlowMo
// into a slower world, the damage overlay and the effects are filled in by the camera issue.
class FollowCam : public Behaviour {
public:
    static Ref<FollowCam> folCam;  // the instance of the current map scene, set on its first frame

    AudioSource* aud = nullptr;             // the rig's own source
    bool isSlowMo = false;                  // slow motion in force
    ClipRef zDie_1, zDie_2, zDie_3, zDie_4; // the four remark sounds
    std::vector<Ref<AudioSource>> auds;     // every source on an active object at set-up

    void OnFirstFrame() override;

    // Slow motion for `dur` scaled seconds; every source not on the hero drops to pitch 0.6.
    void SlowMO(float dur);
    void EndSlowMo();
    // One of the four remarks, drawn 24/25/25/26 in a hundred.
    void PlayerSpeak();
    // Pauses (true) or resumes (false) every source in auds.
    void PauseSound(bool b);
};

}  // namespace dw
