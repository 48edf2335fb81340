// RIFF/WAVE header and little-endian samples.
#include "content/audio/WavFile.h"

#include <cstdio>

namespace dw {

namespace {
// Bytes are written lowest first by shifting, so the file is the same whatever the host's byte
// order.
void Put32(std::FILE* f, uint32_t v) {
    const unsigned char b[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
    std::fwrite(b, 1, 4, f);
}
void Put16(std::FILE* f, uint16_t v) {
    const unsigned char b[2] = {uint8_t(v), uint8_t(v >> 8)};
    std::fwrite(b, 1, 2, f);
}
}  // namespace

bool WavFile::Write(const AudioClip& clip, const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const uint32_t bytes = static_cast<uint32_t>(clip.Samples().size() * 2);
    const uint32_t rate = static_cast<uint32_t>(clip.SampleRate());
    std::fwrite("RIFF", 1, 4, f);
    // The size counts what follows this field: 36 header bytes plus the samples, so 100 samples
    // give 236.
    Put32(f, 36 + bytes);
    std::fwrite("WAVEfmt ", 1, 8, f);
    Put32(f, 16);
    Put16(f, 1);
    Put16(f, 1);
    Put32(f, rate);
    Put32(f, rate * 2);
    Put16(f, 2);
    Put16(f, 16);
    std::fwrite("data", 1, 4, f);
    Put32(f, bytes);
    for (int16_t s : clip.Samples()) Put16(f, static_cast<uint16_t>(s));
    const bool ok = std::ferror(f) == 0;
    // fclose comes first in the condition so the file is closed even after a write error, and its
    // flush can fail too.
    return std::fclose(f) == 0 && ok;
}

}  // namespace dw
