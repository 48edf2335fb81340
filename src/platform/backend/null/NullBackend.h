// The headless backend: no window, no GPU, no sound device; frames advance by the fixed frame time.
#pragma once

#include "platform/app/PlatformBackend.h"

namespace dw {

class NullBackend : public PlatformBackend {
public:
    const char* Name() const override { return "headless"; }
    bool IsHeadless() const override { return true; }
    bool Open(const Options& options, std::string& error) override;
    void InstallSystems(World& world) override;
    bool PumpEvents() override { return true; }
    float NextFrameTime(const World&) override { return frameTime_; }

private:
    float frameTime_ = 1.0f / 60.0f;
};

}  // namespace dw
