// Writes a clip as a mono 16-bit PCM WAV file (for listening to the synthesised sounds).
#pragma once

#include <string>

#include "platform/audio/AudioClip.h"

namespace dw {

class WavFile {
public:
    static bool Write(const AudioClip& clip, const std::string& path);
};

}  // namespace dw
