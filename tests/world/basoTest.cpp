// The screenshot key writes numbered captures into the data folder's screenshot folder and never
// replaces a capture already there.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/input/InputSystem.h"
#include "platform/render/RenderSystem.h"
#include "support/TestWorld.h"
#include "world/baso.h"

namespace dw {
namespace {

namespace fs = std::filesystem;

// Stands in for a drawing renderer: writes a small marker file at each requested path.
class WritingRenderer : public RenderSystem {
public:
    using RenderSystem::RenderSystem;
    // A plain ofstream truncates an existing file and follows links, so a request for a taken name
    // would show up as changed contents or a file at the link's target. It returns true even if
    // the file could not be opened, so tests look at the disk as well as at the result.
    bool RequestScreenshot(const std::string& path, int superSize) override {
        std::ofstream(path) << "image x" << superSize;
        sizes.push_back(superSize);
        return true;
    }
    std::vector<int> sizes;
};

// A missing file reads as an empty string, the same as an empty one.
std::string Read(const fs::path& p) {
    std::ifstream in(p);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Member order matters: tw is built from Config(), which reads dir, so dir has to be declared
// first. Destruction runs in reverse, so the world is gone before its folder object.
struct Capturing {
    Capturing() : tw(Config()) {
        input = tw->AddSystem(std::make_unique<InputSystem>());
        renderer = tw->AddSystem(std::make_unique<WritingRenderer>(tw.world()));
    }
    WorldConfig Config() {
        WorldConfig c;
        c.dataDir = dir.path();
        return c;
    }
    // The release gets a frame of its own, so the next call counts as a new press and not as a key
    // still held.
    void PressSpace() {
        input->PushKey(KeyCode::Space, true);
        tw.Frame();
        input->PushKey(KeyCode::Space, false);
        tw.Frame();
    }
    // Only builds the path. Tests that need the folder before the first press create it
    // themselves.
    fs::path Shots() const { return fs::path(dir.path()) / baso::kFolder; }

    test::TempDir dir;
    test::TestWorld tw;
    InputSystem* input = nullptr;
    WritingRenderer* renderer = nullptr;
};

TEST(baso, ThreeSpacePressesWriteCaptureZeroToTwoAtFourTimesTheScreen) {
    Capturing c;
    c.tw.MakeWith<baso>("Shooter");
    c.tw.Frames(3);
    EXPECT_FALSE(fs::exists(c.Shots() / "Capture0.png")) << "nothing without a press";
    for (int n = 0; n < 3; ++n) c.PressSpace();
    for (const char* name : {"Capture0.png", "Capture1.png", "Capture2.png"})
        EXPECT_TRUE(fs::is_regular_file(c.Shots() / name)) << name;
    EXPECT_FALSE(fs::exists(c.Shots() / "Capture3.png"));
    // Three entries also prove that there was exactly one request per press.
    EXPECT_EQ(c.renderer->sizes, (std::vector<int>{4, 4, 4}));
}

TEST(baso, HoldingSpaceTakesOneCapture) {
    Capturing c;
    c.tw.MakeWith<baso>("Shooter");
    c.input->PushKey(KeyCode::Space, true);
    c.tw.Frames(10);
    EXPECT_TRUE(fs::exists(c.Shots() / "Capture0.png"));
    EXPECT_FALSE(fs::exists(c.Shots() / "Capture1.png"));
}

// With 0 and 2 taken, the first press skips to 1 and the second passes over 2 to reach 3.
// Comparing contents catches an overwrite that a check for existence would miss.
TEST(baso, ANewComponentNeverReplacesAnEarlierCapture) {
    Capturing c;
    fs::create_directory(c.Shots());
    std::ofstream(c.Shots() / "Capture0.png") << "earlier";
    std::ofstream(c.Shots() / "Capture2.png") << "older";
    c.tw.MakeWith<baso>("Shooter");
    c.PressSpace();
    c.PressSpace();
    EXPECT_EQ(Read(c.Shots() / "Capture0.png"), "earlier");
    EXPECT_EQ(Read(c.Shots() / "Capture2.png"), "older");
    EXPECT_TRUE(fs::exists(c.Shots() / "Capture1.png"));
    EXPECT_TRUE(fs::exists(c.Shots() / "Capture3.png"));
}

// The first component leaves Capture0.png behind. The second starts at 0, finds that name taken,
// writes Capture1.png and ends with i at 2, one past the number it used.
TEST(baso, NumberingRestartsWithEachComponentAndSkipsTakenNumbers) {
    Capturing c;
    GameObject* first = c.tw.Make("First");
    first->AddComponent<baso>();
    c.PressSpace();
    c.tw->Destroy(first);
    c.tw.Frame();
    baso* second = c.tw.MakeWith<baso>("Second");
    EXPECT_EQ(second->i, 0);
    c.PressSpace();
    EXPECT_TRUE(fs::exists(c.Shots() / "Capture1.png"));
    EXPECT_EQ(second->i, 2);
}

// Each block has its own data folder, while the outside folder is shared and must stay empty
// through both.
TEST(baso, ALinkInPlaceOfTheFolderOrAFileIsNeverFollowed) {
    test::TempDir outside;
    {
        Capturing c;
        fs::create_directory_symlink(outside.path(), c.Shots());
        c.tw.MakeWith<baso>("Shooter");
        c.PressSpace();
        EXPECT_TRUE(fs::is_empty(outside.path())) << "the folder link leads outside the data folder";
        EXPECT_TRUE(c.renderer->sizes.empty());
    }
    {
        Capturing c;
        fs::create_directory(c.Shots());
        const fs::path target = fs::path(outside.path()) / "victim.png";
        // exists() follows links and reports false for this one, so the name looks free although
        // opening it for writing would create victim.png. The capture has to move on to number 1.
        fs::create_symlink(target, c.Shots() / "Capture0.png");  // dangling
        c.tw.MakeWith<baso>("Shooter");
        c.PressSpace();
        EXPECT_FALSE(fs::exists(target));
        EXPECT_TRUE(fs::exists(c.Shots() / "Capture1.png"));
    }
}

// With no folder to inspect, the recorded requests are the evidence.
TEST(baso, WithoutADataFolderNothingIsWritten) {
    test::TestWorld tw;
    InputSystem* input = tw->AddSystem(std::make_unique<InputSystem>());
    WritingRenderer* renderer = tw->AddSystem(std::make_unique<WritingRenderer>(tw.world()));
    tw.MakeWith<baso>("Shooter");
    input->PushKey(KeyCode::Space, true);
    tw.Frame();
    EXPECT_TRUE(renderer->sizes.empty());
}

}  // namespace
}  // namespace dw
