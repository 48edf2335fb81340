// Opening the sound device prints nothing of the audio libraries' own: their lines reach the game's
// log at debug level, so a machine without a sound card shows the game's one warning.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/backend/openal/OpenALAudioDevice.h"
#include "platform/core/Log.h"

namespace dw {
namespace {

TEST(OpenALAudioDevice, OpeningPrintsNothingOutsideTheGameLog) {
    // Whatever reaches the process's stderr while the device opens lands in this file.
    std::fflush(stderr);
    std::FILE* seen = std::tmpfile();
    ASSERT_NE(seen, nullptr);
    const int saved = dup(STDERR_FILENO);
    ASSERT_GE(dup2(fileno(seen), STDERR_FILENO), 0);
    std::vector<std::string> logged;
    const LogLevel level = Log::Level();
    Log::SetLevel(LogLevel::Debug);
    Log::SetSink([&](LogLevel, const char* line) { logged.emplace_back(line); });
    for (const char* device : {static_cast<const char*>(nullptr), "deadwave-no-such-device"}) {
        std::string why;
        OpenALAudioDevice::Open(4, why, device).reset();
    }
    Log::SetSink(nullptr);
    Log::SetLevel(level);
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
    std::rewind(seen);
    std::string printed;
    char buf[512];
    while (std::fgets(buf, sizeof buf, seen)) printed += buf;
    std::fclose(seen);
    EXPECT_EQ(printed, "");
    for (const std::string& line : logged) EXPECT_EQ(line.rfind("audio library: ", 0), 0u) << line;
}

}  // namespace
}  // namespace dw
