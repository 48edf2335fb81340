// Turns the state of every audio source into voices of an audio device once per frame: own clips,
// one-shots from the shared pool, volume, pitch, pause; reads back time and the end of clips.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/LiveList.h"
#include "platform/core/Ref.h"

namespace dw {

class AudioSource;
class World;

class AudioSystem : public EngineSystem {
public:
    AudioSystem(World& world, std::unique_ptr<AudioDevice> device);
    ~AudioSystem() override;

    // Frame step 8 (after game code and animation): pushes this frame's requests to the device.
    void PrepareDraw() override;
    void SceneUnloading(Scene& scene) override;

    // Every enabled audio source on an active object of the active scene, then of the persistent
    // set, in scene order: stable while the scene's objects do not change.
    void GetAllSources(std::vector<AudioSource*>& out) const;
    // Voices sounding now (own clips and one-shots).
    int ActiveVoiceCount() const;
    AudioDevice& device() { return *device_; }

    // One update by `realSeconds` (PrepareDraw uses the frame's unscaled time).
    void Update(float realSeconds);

private:
    struct Voice {
        Ref<AudioSource> owner;
        bool inUse = false;
        bool oneShot = false;
        bool paused = false;
        float volumeScale = 1.0f;
        uint64_t serial = 0;  // start order, to give way oldest first
    };
    int OwnVoice(AudioSource& s) const;
    int Allocate(AudioSource& owner, bool oneShot);
    void Free(int v);

    World& world_;
    std::unique_ptr<AudioDevice> device_;
    std::vector<Voice> voices_;
    LiveList<AudioSource>& sources_;
    uint64_t serial_ = 0;
};

// A system on the simulated device: no sound, the same state in time (headless runs and tests).
std::unique_ptr<AudioSystem> CreateNullAudioSystem(World& world, int voices = 32);

}  // namespace dw
