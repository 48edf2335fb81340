// Audio output through OpenAL Soft: a context on the default device, one AL source per voice and
// one AL buffer per clip, uploaded on first use.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSystem.h"

namespace dw {

class World;

class OpenALAudioDevice : public AudioDevice {
public:
    ~OpenALAudioDevice() override;
    // Opens the default output (or `deviceName`); nullptr with a reason when there is none.
    static std::unique_ptr<OpenALAudioDevice> Open(int voices, std::string& whyNot,
                                                   const char* deviceName = nullptr);

    const char* Name() const override { return "openal"; }
    int VoiceCount() const override { return static_cast<int>(sources_.size()); }
    void Start(int voice, const ClipRef& clip, float gain, float pitch, bool loop,
               float offsetSeconds) override;
    void SetVoice(int voice, float gain, float pitch, bool loop) override;
    void SetPaused(int voice, bool paused) override;
    void Stop(int voice) override;
    bool IsActive(int voice) const override;
    float Offset(int voice) const override;
    void SetMasterGain(float gain) override;

private:
    OpenALAudioDevice() = default;
    bool Valid(int v) const { return v >= 0 && v < static_cast<int>(sources_.size()); }
    unsigned BufferFor(const ClipRef& clip);

    struct Buffer {
        std::weak_ptr<const AudioClip> clip;
        const AudioClip* key = nullptr;
        unsigned id = 0;
    };
    void* device_ = nullptr;   // ALCdevice
    void* context_ = nullptr;  // ALCcontext
    std::vector<unsigned> sources_;
    std::vector<Buffer> buffers_;
    float masterGain_ = -1.0f;
};

// The audio system a window backend installs: OpenAL output, or the silent simulation (with a log
// line) when no output device can be opened.
std::unique_ptr<AudioSystem> CreateOpenALAudioSystem(World& world, int voices = 32);

}  // namespace dw
