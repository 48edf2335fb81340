// The per-frame hand-over from audio sources to device voices.
#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/core/World.h"

namespace dw {

namespace {
// OpenAL refuses a pitch of 0; a frozen source is kept barely moving instead.
constexpr float kMinPitch = 0.001f;
constexpr float kMaxPitch = 8.0f;

// The source's volume is clamped to 0..1 before scaling, but the scale only has a floor: volume 3
// counts as 1, and a scale of 1.5 at full volume gives a gain of 1.5.
float GainOf(const AudioSource& s, float scale) {
    return Clamp01(s.volume) * std::max(scale, 0.0f);
}
float PitchOf(const AudioSource& s) {
    return Clamp(s.pitch, kMinPitch, kMaxPitch);
}
// Held: paused by the source itself or by the listener's pause.
bool Held(const AudioSource& s) {
    return s.IsPaused() || (AudioListener::pause && !s.ignoreListenerPause);
}
}  // namespace

AudioSystem::AudioSystem(World& world, std::unique_ptr<AudioDevice> device)
    : world_(world), device_(std::move(device)), sources_(world.LiveComponents<AudioSource>()) {
    // From here on device_ is never null, so no other method has to test for it.
    if (!device_) device_ = std::make_unique<NullAudioDevice>();
    voices_.resize(static_cast<size_t>(std::max(device_->VoiceCount(), 0)));
    sources_.Reserve(512);
}

AudioSystem::~AudioSystem() {
    // The device still exists in this body, so busy voices are silenced before the members go.
    // Owners are not touched, as they may be gone already.
    for (size_t v = 0; v < voices_.size(); ++v) {
        if (voices_[v].inUse) device_->Stop(static_cast<int>(v));
    }
}

void AudioSystem::PrepareDraw() {
    Update(world_.clock().unscaledDeltaTime);
}

void AudioSystem::SceneUnloading(Scene& scene) {
    for (size_t v = 0; v < voices_.size(); ++v) {
        AudioSource* s = voices_[v].owner.Get();
        // Own clips and one-shots of the scene are both cut; sources of other scenes keep their
        // voices.
        if (voices_[v].inUse && s && &s->gameObject().scene() == &scene) Free(static_cast<int>(v));
    }
}

void AudioSystem::GetAllSources(std::vector<AudioSource*>& out) const {
    out.clear();
    for (AudioSource* s : sources_.Items())
        if (s) out.push_back(s);
}

int AudioSystem::ActiveVoiceCount() const {
    return static_cast<int>(
        std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.inUse; }));
}

int AudioSystem::OwnVoice(AudioSource& s) const {
    const int v = s.voice_;
    // voice_ is only a hint, since the slot may have been freed or given to somebody else. It
    // counts when the slot is in use, holds an own clip and names this source as its owner.
    if (v < 0 || v >= static_cast<int>(voices_.size())) return -1;
    const Voice& slot = voices_[v];
    return slot.inUse && !slot.oneShot && slot.owner.Get() == &s ? v : -1;
}

int AudioSystem::Allocate(AudioSource& owner, bool oneShot) {
    int chosen = -1;
    for (size_t v = 0; v < voices_.size(); ++v) {
        if (!voices_[v].inUse) {
            chosen = static_cast<int>(v);
            break;
        }
    }
    // With one-shots of serial 41 and 57 among otherwise own clips, 41 is cut. When every voice
    // carries an own clip the result is -1, and callers must cope with that.
    if (chosen < 0) {
        // All busy: the oldest one-shot gives way; looping and own clips are never cut.
        uint64_t oldest = UINT64_MAX;
        for (size_t v = 0; v < voices_.size(); ++v) {
            if (voices_[v].oneShot && voices_[v].serial < oldest) {
                oldest = voices_[v].serial;
                chosen = static_cast<int>(v);
            }
        }
        if (chosen < 0) return -1;
        Free(chosen);
    }
    Voice& slot = voices_[chosen];
    slot.owner = Ref<AudioSource>(&owner);
    slot.inUse = true;
    slot.oneShot = oneShot;
    slot.paused = false;
    slot.volumeScale = 1.0f;
    // Serials grow with every allocation, so the smallest one among the one-shots marks the
    // oldest.
    slot.serial = ++serial_;
    return chosen;
}

void AudioSystem::Free(int v) {
    device_->Stop(v);
    Voice& slot = voices_[v];
    // The back link is cleared only if it still names this voice, so freeing a one-shot never
    // detaches the source's own clip.
    if (AudioSource* s = slot.owner.Get(); s && !slot.oneShot && s->voice_ == v) s->voice_ = -1;
    slot = Voice{};
}

// Runs in a fixed order: drop orphaned voices, serve requests, advance the device, read back.
// Voices freed in the first pass are thus available to this frame's requests.
void AudioSystem::Update(float realSeconds) {
    device_->SetMasterGain(Clamp01(AudioListener::volume));

    // Voices whose source went away stop; one-shots follow their source in volume, pitch and pause.
    for (size_t i = 0; i < voices_.size(); ++i) {
        Voice& slot = voices_[i];
        if (!slot.inUse) continue;
        const int v = static_cast<int>(i);
        AudioSource* s = slot.owner.Get();
        if (!s || !s->IsActiveAndEnabled()) {
            Free(v);
            continue;
        }
        if (slot.oneShot) {
            device_->SetVoice(v, GainOf(*s, slot.volumeScale), PitchOf(*s), false);
            // The device hears of a pause only when the state changes, not on every frame.
            if (slot.paused != Held(*s)) {
                slot.paused = Held(*s);
                device_->SetPaused(v, slot.paused);
            }
        }
    }

    // This frame's requests: play, stop, pause, parameters, one-shots.
    {
        LiveList<AudioSource>::Pass hold(sources_);
        for (AudioSource* s : sources_.Items()) {
            if (!s || !s->IsActiveAndEnabled()) continue;
            int v = OwnVoice(*s);
            // Several Play calls in one frame lead to a single start. A Play on a sounding source
            // restarts on the voice it already has, and a Play followed by Stop starts nothing and
            // is freed below.
            if (s->playRequests != s->servedPlayRequests_) {
                s->servedPlayRequests_ = s->playRequests;
                if (s->playing_ && s->clip) {
                    if (v < 0) v = Allocate(*s, false);
                    if (v >= 0) {
                        s->voice_ = v;
                        // Starts at s->time, which Play set to 0; a time written after Play makes
                        // the clip begin partway in.
                        device_->Start(v, s->clip, GainOf(*s, 1.0f), PitchOf(*s), s->loop, s->time);
                        voices_[v].paused = false;  // the state below pauses it at once when held
                    }
                }
            }
            if (v >= 0 && !s->playing_) {
                Free(v);  // stopped
                v = -1;
            }
            if (v >= 0) {
                device_->SetVoice(v, GainOf(*s, 1.0f), PitchOf(*s), s->loop);
                if (voices_[v].paused != Held(*s)) {
                    voices_[v].paused = Held(*s);
                    device_->SetPaused(v, voices_[v].paused);
                }
            } else if (s->playing_ && !Held(*s) && s->clip) {
                // No voice to be had: keep the clock of the clip so IsPlaying still ends on time.
                s->time += realSeconds * std::max(s->pitch, 0.0f);
                const float length = s->clip->Length();
                if (s->time >= length) {
                    if (s->loop && length > 0.0f) {
                        s->time = std::fmod(s->time, length);
                    } else {
                        s->MarkFinished();
                    }
                }
            }
            for (int k = 0; k < s->pendingCount_; ++k) {
                AudioSource::PendingOneShot& p = s->pending_[k];
                // An empty or zero-length clip takes no voice, so it cannot push out a sounding
                // one-shot.
                const int ov = p.clip && p.clip->Length() > 0.0f ? Allocate(*s, true) : -1;
                if (ov >= 0) {
                    voices_[ov].volumeScale = p.volumeScale;
                    device_->Start(ov, p.clip, GainOf(*s, p.volumeScale), PitchOf(*s), false, 0.0f);
                    // A one-shot requested during a pause takes its voice now but is held at its
                    // beginning until the pause ends.
                    if (Held(*s)) {
                        voices_[ov].paused = true;
                        device_->SetPaused(ov, true);
                    }
                }
                p.clip.reset();
            }
            s->pendingCount_ = 0;
        }
    }

    // Comes after the starts, so a clip begun in this frame is already moved on by the frame's
    // time.
    device_->Advance(realSeconds);

    // Read back: clips that ended free their voice; own clips report their time.
    for (size_t i = 0; i < voices_.size(); ++i) {
        Voice& slot = voices_[i];
        if (!slot.inUse) continue;
        const int v = static_cast<int>(i);
        AudioSource* s = slot.owner.Get();
        const bool own = s && !slot.oneShot && s->voice_ == v;
        // The owner is told before Free wipes the slot. A finished one-shot only gives its voice
        // back and leaves the source's state alone.
        if (!device_->IsActive(v)) {
            if (own) s->MarkFinished();
            Free(v);
        } else if (own) {
            s->time = device_->Offset(v);
        }
    }
}

std::unique_ptr<AudioSystem> CreateNullAudioSystem(World& world, int voices) {
    return std::make_unique<AudioSystem>(world, std::make_unique<NullAudioDevice>(voices));
}

}  // namespace dw
