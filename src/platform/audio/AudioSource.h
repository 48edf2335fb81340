// A sound emitter on a scene object: its own clip (play, stop, pause, loop, pitch, volume) plus
// one-shots at a volume. The audio system turns this state into sound; headless it is tracked the same.
#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace dw {

class AudioSource : public Component {
public:
    ClipRef clip;
    float volume = 1.0f;  // 0..1
    float pitch = 1.0f;   // playback rate; 0.6 in slow motion
    bool loop = false;
    bool playOnActivate = false;  // starts the clip whenever the object becomes active
    bool spatial = false;         // 3D position attenuation (false: plain 2D sound)

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    // Plays `c` once, mixed over whatever the source plays, at `volumeScale` times the volume.
    void PlayOneShot(const ClipRef& c, float volumeScale = 1.0f);
    // The source's own clip is playing (paused counts as not playing).
    bool IsPlaying() const { return playing_ && !paused_; }
    bool IsPaused() const { return paused_; }
    // Seconds into the clip.
    float time = 0.0f;

    void OnActivate() override;
    void OnDeactivate() override;

    // Bookkeeping for the audio system: bumped on each Play / PlayOneShot request.
    uint32_t playRequests = 0;
    ClipRef lastOneShot;
    float lastOneShotVolume = 0.0f;
    uint32_t oneShotRequests = 0;
    // Set by the audio system when a non-looping clip reached its end.
    void MarkFinished() { playing_ = false; time = 0.0f; }

private:
    bool playing_ = false;
    bool paused_ = false;
};

}  // namespace dw
