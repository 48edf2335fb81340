// One frame runs its hooks in the engine's fixed order, and new objects act from the next frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "support/TestWorld.h"

namespace dw {
namespace {

// Behaviour hooks and engine-system hooks append short names to one shared log through gLog, and
// the tests compare that log with the order a frame must produce; the last two tests count physics
// steps instead. Nothing is recorded while gLog is null, and the vector it points to must outlive
// the calls that write to it. Objects are built before a frame is run, so the creation entries are
// checked or cleared separately from those of the frame.
std::vector<std::string>* gLog = nullptr;
void Note(const std::string& s) {
    if (gLog) gLog->push_back(s);
}

class Recorder : public Behaviour {
public:
    void OnCreate() override { Note("create"); }
    void OnActivate() override { Note("activate"); }
    void OnFirstFrame() override {
        Note("first");
        Invoke(&Recorder::Scheduled, 0.0f);
        // StartRoutine runs the body once at once, so "routine-start" follows "first" directly.
        // Returning false keeps the routine going, and its second run, later in the same frame,
        // logs "routine"; the flag tells the two runs apart.
        StartRoutine([this] {
            Note(routineStarted_ ? "routine" : "routine-start");
            routineStarted_ = true;
            return false;
        });
    }
    void OnPhysicsStep() override { Note("physics-hook"); }
    void OnFrame() override { Note("frame"); }
    void Scheduled() { Note("scheduled"); }

private:
    bool routineStarted_ = false;
};

class RecordingSystem : public EngineSystem {
public:
    void BeginFrame() override { Note("input"); }
    void PhysicsStep(float) override { Note("physics-world"); }
    void Animate(float) override { Note("animate"); }
    void UpdateVisibility() override { Note("visibility"); }
    void PrepareDraw() override { Note("prepare-draw"); }
    void Render() override { Note("render"); }
};

TEST(FrameOrder, HooksRunInEngineOrder) {
    std::vector<std::string> log;
    gLog = &log;
    test::TestWorld tw({}, 0.045f);  // 0.045 s at a 0.02 s step: two physics steps this frame
    tw->AddSystem(std::make_unique<RecordingSystem>());
    tw.MakeWith<Recorder>("r");
    EXPECT_EQ(log, (std::vector<std::string>{"create", "activate"}));
    log.clear();

    tw.Frame();
    // In each physics step the behaviours' hook comes before the system's own step, so the pair
    // appears twice. The zero-delay call made in the first-frame hook still waits until after the
    // frame hook.
    const std::vector<std::string> firstFrame = {
        "input",        "first",         "routine-start", "physics-hook", "physics-world",
        "physics-hook", "physics-world", "frame",         "scheduled",    "routine",
        "animate",      "visibility",    "prepare-draw",  "render"};
    EXPECT_EQ(log, firstFrame);
    gLog = nullptr;
}

class Spawner : public Behaviour {
public:
    std::vector<std::string>* log = nullptr;
    void OnFrame() override {
        // Without this guard each frame would add another child, and its create and activate
        // entries would mix into the second frame's log.
        if (!spawned_) {
            spawned_ = true;
            world().CreateObject("child")->AddComponent<Recorder>();
        }
    }

private:
    bool spawned_ = false;
};

TEST(FrameOrder, ObjectsSpawnedDuringAFrameActFromTheNext) {
    std::vector<std::string> log;
    test::TestWorld tw({}, 0.01f);  // no physics step in the first frame
    tw.MakeWith<Spawner>("spawner");
    gLog = &log;
    tw.Frame();
    // Created and activated at once, but no first-frame or frame hook in the frame that spawned it.
    EXPECT_EQ(log, (std::vector<std::string>{"create", "activate"}));
    log.clear();
    tw.Frame();
    // Two frames of 0.01 s add up to about one 0.02 s step, so physics entries may stand between
    // "first" and "frame"; only the first entry's place is fixed here.
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[0], "first");
    EXPECT_NE(std::find(log.begin(), log.end(), "frame"), log.end());
    gLog = nullptr;
}

TEST(FrameOrder, PhysicsStepsFollowScaledTime) {
    struct Counter : Behaviour {
        int steps = 0;
        void OnPhysicsStep() override { ++steps; }
    };
    // The expected count is seconds * timeScale / fixedStep: 1 * 0.4 / 0.008 = 50, and 1 * 0.4 /
    // 0.02 = 20.
    const struct {
        float timeScale, fixedStep, seconds;
        int expected;
    } cases[] = {
        {1.0f, 0.02f, 1.0f, 50},
        {0.4f, 0.008f, 1.0f, 50},  // slow motion: 0.4 scaled s in 0.008 s steps
        {0.4f, 0.02f, 1.0f, 20},
        {0.0f, 0.02f, 1.0f, 0},  // paused: no steps at all
    };
    for (const auto& c : cases) {
        test::TestWorld tw({}, 1.0f / 60.0f);
        auto* counter = tw.MakeWith<Counter>("c");
        tw->clock().timeScale = c.timeScale;
        tw->clock().fixedDeltaTime = c.fixedStep;
        // Adding 0.5 before the cast rounds to the nearest whole frame: 60.5 becomes 60.
        tw.Frames(static_cast<int>(c.seconds * 60.0f + 0.5f));
        EXPECT_EQ(counter->steps, c.expected) << "scale " << c.timeScale << " step " << c.fixedStep;
    }
}

TEST(FrameOrder, LongFramesAreClampedAgainstTheSpiral) {
    struct Counter : Behaviour {
        int steps = 0;
        void OnPhysicsStep() override { ++steps; }
    };
    test::TestWorld tw({}, 2.0f);  // a two-second hitch
    auto* counter = tw.MakeWith<Counter>("c");
    tw.Frame();
    // Unclamped, two seconds at a 0.02 s step would be 100 steps in one frame.
    EXPECT_LE(counter->steps, tw->clock().maxStepsPerFrame);
    EXPECT_LE(tw->clock().deltaTime, tw->clock().maxDeltaTime);
}

}  // namespace
}  // namespace dw
