/*
 * Steps a test world through scaled time and manages a temporary folder.
 */
#include "support/TestWorld.h"

#include <cstdlib>
#include <filesystem>

namespace dw::test {

TestWorld::TestWorld(const WorldConfig& config, float frameTime) : world_(config), frameTime_(frameTime) {}

void TestWorld::Seconds(double seconds) {
    // The 1e-9 keeps rounding in the summed clock from costing an extra frame.
    const double end = world_.clock().Time() + seconds - 1e-9;
    // A timeScale of 0 also ends the loop, as a stopped clock might never reach end.
    do {
        Frame();
    } while (world_.clock().Time() < end && world_.clock().timeScale > 0.0f);
}

TempDir::TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "deadwave-test-XXXXXX").string();
    char* made = mkdtemp(tmpl.data());
    path_ = made ? made : tmpl;
}

TempDir::~TempDir() {
    // With ec, a failed removal doesn't throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

}  // namespace dw::test
