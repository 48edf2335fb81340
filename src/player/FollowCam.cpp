// Slow-motion bookkeeping, remarks and the scene-wide sound pause of the camera rig.
#include "player/FollowCam.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"

namespace dw {

Ref<FollowCam> FollowCam::folCam;

void FollowCam::OnFirstFrame() {
    folCam = this;
    aud = GetComponent<AudioSource>();
    std::vector<AudioSource*> found;
    world().FindObjectsOfType<AudioSource>(found);
    auds.clear();
    auds.reserve(found.size());
    for (AudioSource* s : found) auds.emplace_back(s);
}

void FollowCam::SlowMO(float dur) {
    isSlowMo = true;
    Invoke(&FollowCam::EndSlowMo, dur);
    for (const Ref<AudioSource>& r : auds) {
        AudioSource* s = r.Get();
        if (s && !s->gameObject().CompareTag("Player")) s->pitch = 0.6f;
    }
}

void FollowCam::EndSlowMo() {
    isSlowMo = false;
    for (const Ref<AudioSource>& r : auds) {
        if (AudioSource* s = r.Get()) s->pitch = 1.0f;
    }
}

void FollowCam::PlayerSpeak() {
    const int r = Random::Range(1, 100);
    const ClipRef& clip = r <= 24 ? zDie_1 : r <= 49 ? zDie_2 : r <= 74 ? zDie_3 : zDie_4;
    if (aud && clip) aud->PlayOneShot(clip);
}

void FollowCam::PauseSound(bool b) {
    for (const Ref<AudioSource>& r : auds) {
        AudioSource* s = r.Get();
        if (!s) continue;
        if (b) {
            s->Pause();
        } else {
            s->UnPause();
        }
    }
}

}  // namespace dw
