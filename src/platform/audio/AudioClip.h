// A sound: mono 16-bit PCM at a sample rate. Built by content (synthesised), shared by sources.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace dw {

class AudioClip {
public:
    AudioClip(std::string name, int sampleRate, std::vector<int16_t> samples)
        : name_(std::move(name)), sampleRate_(sampleRate), samples_(std::move(samples)) {}
    const std::string& Name() const { return name_; }
    int SampleRate() const { return sampleRate_; }
    const std::vector<int16_t>& Samples() const { return samples_; }
    float Length() const {
        return sampleRate_ > 0 ? static_cast<float>(samples_.size()) / sampleRate_ : 0.0f;
    }

    // Opaque slot for the audio backend's buffer.
    mutable uint32_t backendHandle = 0;

private:
    std::string name_;
    int sampleRate_;
    std::vector<int16_t> samples_;
};

using ClipRef = std::shared_ptr<const AudioClip>;

}  // namespace dw
