// Real mixing through OpenAL Soft's wave-file output: the clip is audible and pitch 0.6 lengthens it.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <thread>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/backend/openal/OpenALAudioDevice.h"
#include "support/TestWorld.h"

namespace dw {
namespace {

// Plays one generated tone twice through the real mixer, first at pitch 1.0 and then at 0.6, and
// measures the recording. The library's settings are placed in the environment before the device
// opens, and the file is read only after the device has closed. ReadWave decodes the first channel
// to floats, SoundRuns turns those samples into start and length pairs, and the test compares the
// lengths with the expected durations.
struct Wave {
    int rate = 0, channels = 0, bits = 0;
    std::vector<float> mono;  // first channel, -1..1
};

// Goes through memcpy because a chunk field may lie at any alignment. The bytes are taken in host
// order, which matches RIFF's little-endian fields on a little-endian machine.
uint32_t U32(const char* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}
uint16_t U16(const char* p) {
    uint16_t v;
    std::memcpy(&v, p, 2);
    return v;
}

// Walks the chunks until the data chunk is decoded. Returns false for another file type, a sample
// format it does not decode, or a file with no data chunk; w may then be partly filled.
bool ReadWave(const std::string& path, Wave& w) {
    std::ifstream f(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0)
        return false;
    size_t pos = 12;
    int format = 0;
    while (pos + 8 <= bytes.size()) {
        const std::string id = bytes.substr(pos, 4);
        size_t size = U32(&bytes[pos + 4]);
        const size_t body = pos + 8;
        if (id == "fmt " && body + 16 <= bytes.size()) {
            format = U16(&bytes[body]);
            w.channels = U16(&bytes[body + 2]);
            w.rate = static_cast<int>(U32(&bytes[body + 4]));
            w.bits = U16(&bytes[body + 14]);
            // The sub-format GUID starts at offset 24 and its first two bytes hold the plain tag,
            // 1 for PCM or 3 for float, which the decoding below tests.
            if (format == 0xFFFE && size >= 26) format = U16(&bytes[body + 24]);  // extensible: sub-format
        } else if (id == "data") {
            // A zero or oversized length is taken as the rest of the file, so samples are still
            // read when the header's length was not filled in.
            if (size == 0 || body + size > bytes.size()) size = bytes.size() - body;
            const int bytesPer = w.bits / 8;
            // Channels and bits stay 0 until a format chunk has been read, so a data chunk that
            // comes first is refused here.
            if (w.channels <= 0 || bytesPer <= 0) return false;
            // Steps by whole frames and reads just the first sample of each; 16-bit stereo
            // advances 4 bytes. An incomplete frame at the end is dropped.
            for (size_t i = body; i + bytesPer * w.channels <= body + size; i += bytesPer * w.channels) {
                if (format == 3 && w.bits == 32) {
                    float v;
                    std::memcpy(&v, &bytes[i], 4);
                    w.mono.push_back(v);
                } else if (format == 1 && w.bits == 16) {
                    w.mono.push_back(static_cast<int16_t>(U16(&bytes[i])) / 32768.0f);
                } else if (format == 1 && w.bits == 8) {
                    // 8-bit wave samples are unsigned with silence at 128, so 128 gives 0.0 and 0
                    // gives -1.0.
                    w.mono.push_back((static_cast<uint8_t>(bytes[i]) - 128) / 128.0f);
                } else {
                    return false;
                }
            }
            return w.rate > 0;
        }
        // Chunks are padded to an even length, and the pad byte is not part of the size: a size of
        // 5 moves 6 bytes past the body.
        pos = body + size + (size & 1);
    }
    return false;
}

// Runs of sound separated by at least `gap` seconds of silence: (start, length) in seconds.
std::vector<std::pair<double, double>> SoundRuns(const Wave& w, float threshold, double gap) {
    std::vector<std::pair<double, double>> runs;
    // A start of -1 means no run is open; last is the latest sample that reached the threshold.
    long start = -1, last = -1;
    const long gapSamples = static_cast<long>(gap * w.rate);
    for (long i = 0; i < static_cast<long>(w.mono.size()); ++i) {
        // A quiet sample does not end a run by itself, because a sine wave passes through zero
        // twice in each cycle.
        if (std::fabs(w.mono[i]) < threshold) continue;
        // At 44100 Hz a gap of 0.1 s is 4410 samples. The run is closed at last, so the silence
        // after it does not count towards its length.
        if (start >= 0 && i - last > gapSamples) {
            runs.emplace_back(double(start) / w.rate, double(last - start) / w.rate);
            start = -1;
        }
        if (start < 0) start = i;
        last = i;
    }
    // The final run has no later sound to close it.
    if (start >= 0) runs.emplace_back(double(start) / w.rate, double(last - start) / w.rate);
    return runs;
}

TEST(OpenALWaveOutput, MixesAudibleSoundAndPitchLengthensIt) {
    test::TempDir dir;
    const std::string wav = dir.path() + "/mix.wav";
    const std::string conf = dir.path() + "/alsoft.conf";
    {
        std::ofstream c(conf);
        c << "[general]\ndrivers = wave\nchannels = mono\nsample-type = int16\nfrequency = 44100\n"
          << "[wave]\nfile = " << wav << "\n";
    }
    setenv("ALSOFT_CONF", conf.c_str(), 1);
    setenv("ALSOFT_DRIVERS", "wave", 1);

    const int rate = 22050;
    // About 6615 samples. The amplitude of 12000 out of 32768 is a peak near 0.37, which leaves
    // room above the 0.1 checked below.
    std::vector<int16_t> samples(static_cast<size_t>(0.3 * rate));
    for (size_t i = 0; i < samples.size(); ++i) {
        samples[i] = static_cast<int16_t>(12000 * std::sin(2.0 * 3.14159265 * 330.0 * i / rate));
    }
    const ClipRef clip = std::make_shared<AudioClip>("tone", rate, std::move(samples));

    {
        test::TestWorld tw;
        std::string why;
        auto device = OpenALAudioDevice::Open(8, why);
        if (!device) GTEST_SKIP() << "OpenAL wave output unavailable: " << why;
        tw->AddSystem(std::make_unique<AudioSystem>(tw.world(), std::move(device)));
        auto* src = tw.MakeWith<AudioSource>("Speaker");
        src->clip = clip;
        const float pitches[2] = {1.0f, 0.6f};
        for (int k = 0; k < 2; ++k) {
            src->pitch = pitches[k];
            src->Play();
            const auto t0 = std::chrono::steady_clock::now();
            tw.Frame();
            // Frames keep running while the clip plays, and the three-second limit ends the wait
            // if playback never reports its end.
            while (src->IsPlaying() && std::chrono::steady_clock::now() - t0 < std::chrono::seconds(3)) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                tw.Frame();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(300));  // silence between the two
        }
    }  // closing the device finishes the file

    Wave w;
    ASSERT_TRUE(ReadWave(wav, w)) << wav;
    float peak = 0.0f;
    double sum = 0.0;
    for (float v : w.mono) {
        peak = std::max(peak, std::fabs(v));
        sum += double(v) * v;
    }
    EXPECT_GT(peak, 0.1f);
    // The divisor is at least 1, so a recording without samples fails the check instead of
    // dividing by zero.
    EXPECT_GT(std::sqrt(sum / std::max<size_t>(w.mono.size(), 1)), 0.01);
    const auto runs = SoundRuns(w, 0.02f, 0.1);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_NEAR(runs[0].second, 0.3, 0.02);
    // The 0.3 s clip at pitch 0.6 lasts 0.3 / 0.6 = 0.5 s.
    EXPECT_NEAR(runs[1].second, 0.5, 0.03);
    EXPECT_NEAR(runs[1].second / runs[0].second, 1.0 / 0.6, 0.1);
}

}  // namespace
}  // namespace dw
