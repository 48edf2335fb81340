// A sound emitter on a scene object: its own clip (play, stop, pause, loop, pitch, volume) plus
// one-shots at a volume. The audio system turns this state into sound; headless it is tracked the same.
#pragma once

#include <array>
#include <cstdint>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace dw {

class AudioSystem;

class AudioSource : public Component {
public:
    ClipRef clip;
    float volume = 1.0f;  // 0..1
    float pitch = 1.0f;   // playback rate; 0.6 in slow motion
    bool loop = false;
    bool playOnActivate = false;       // starts the clip whenever the object becomes active
    bool spatial = false;              // 3D position attenuation (false: plain 2D sound)
    bool ignoreListenerPause = false;  // keeps sounding while AudioListener::pause holds the rest

    void Play();
    // Stops the own clip; one-shots already sounding play out.
    void Stop();
    // Pauses the own clip and the one-shots of this source (also when only one-shots sound).
    void Pause();
    void UnPause();
    // Plays `c` once, mixed over whatever the source plays, at `volumeScale` times the volume, on a
    // voice of the shared pool (the oldest one-shot gives way when all are busy).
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
    void MarkFinished() {
        playing_ = false;
        time = 0.0f;
    }

    // One-shots requested since the audio system last ran (more in one frame are dropped).
    static constexpr int kMaxPendingOneShots = 8;
    int PendingOneShotCount() const { return pendingCount_; }

private:
    friend class AudioSystem;
    struct PendingOneShot {
        ClipRef clip;
        float volumeScale = 1.0f;
    };
    bool playing_ = false;
    bool paused_ = false;
    std::array<PendingOneShot, kMaxPendingOneShots> pending_;
    int pendingCount_ = 0;
    uint32_t servedPlayRequests_ = 0;  // playRequests the audio system has acted on
    int voice_ = -1;                   // the system's voice playing the own clip
};

}  // namespace dw
