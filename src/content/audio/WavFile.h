// Writes a clip as a mono 16-bit PCM WAV file (for listening to the synthesised sounds).
#pragma once

#include "platform/audio/AudioClip.h"

#include <string>

namespace dw {

class WavFile {
public:
    static bool Write(const AudioClip& clip, const std::string& path);
};

}  // namespace dw
