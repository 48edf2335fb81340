/*
 * Keeps a source's play, pause and time state and queues its one-shots; no sound starts here,
 * since the audio system compares the request counters and drains the queue when it next updates.
 */
#include "platform/audio/AudioSource.h"

#include <cmath>

#include "platform/core/Assert.h"

namespace dw {

void AudioSource::Play() {
    if (!clip) return;
    playing_ = true;
    paused_ = false;
    time = 0.0f;
    ++playRequests;
}

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    time = 0.0f;
}

void AudioSource::Pause() {
    paused_ = true;
}

void AudioSource::UnPause() {
    paused_ = false;
}

void AudioSource::PlayOneShot(const ClipRef& c, float volumeScale) {
    DW_GUARD(std::isfinite(volumeScale), "a one-shot's volume must be finite");
    if (!c) return;
    lastOneShot = c;
    lastOneShotVolume = volumeScale;
    ++oneShotRequests;
    // A ninth one-shot before the next audio update is dropped, though the counter and the
    // last-one-shot fields still record it.
    if (pendingCount_ < kMaxPendingOneShots) pending_[pendingCount_++] = {c, volumeScale};
}

void AudioSource::OnActivate() {
    if (playOnActivate) Play();
}

void AudioSource::OnDeactivate() {
    Stop();
    for (int i = 0; i < pendingCount_; ++i) pending_[i].clip.reset();
    pendingCount_ = 0;
}

}  // namespace dw
