// The first-frame hook: a behaviour switched off by an earlier first-frame hook of the same frame
// waits for its own until it is active again.
#include <gtest/gtest.h>

#include "support/TestWorld.h"

namespace dw {
namespace {

class Counts : public Behaviour {
public:
    int firstFrames = 0, frames = 0;
    void OnFirstFrame() override { ++firstFrames; }
    void OnFrame() override { ++frames; }
};

// Its first frame switches the other behaviour off, the way `how` says.
class Switcher : public Behaviour {
public:
    enum How { Nothing, DeactivateObject, DisableComponent };
    How how = Nothing;
    Counts* other = nullptr;
    void OnFirstFrame() override {
        if (how == DeactivateObject) other->gameObject().SetActive(false);
        if (how == DisableComponent) other->SetEnabled(false);
    }
};

TEST(FirstFrame, BehaviourSwitchedOffByAnEarlierFirstFrameHookWaitsUntilActiveAgain) {
    const struct {
        Switcher::How how;
        const char* label;
        bool firstFrameThatFrame;
    } cases[] = {{Switcher::Nothing, "left alone", true},
                 {Switcher::DeactivateObject, "object deactivated", false},
                 {Switcher::DisableComponent, "component disabled", false}};
    for (const auto& c : cases) {
        test::TestWorld tw;
        auto* switcher = tw.MakeWith<Switcher>("switcher");
        auto* other = tw.MakeWith<Counts>("other");  // listed after the switcher
        switcher->how = c.how;
        switcher->other = other;
        tw.Frame();
        EXPECT_EQ(other->firstFrames, c.firstFrameThatFrame ? 1 : 0) << c.label;
        EXPECT_EQ(other->frames, c.firstFrameThatFrame ? 1 : 0) << c.label;
        tw.Frames(3);
        EXPECT_EQ(other->firstFrames, c.firstFrameThatFrame ? 1 : 0) << c.label << ", still off";

        // Active again: its first frame comes with the next frame, once.
        other->gameObject().SetActive(true);
        other->SetEnabled(true);
        const int framesBefore = other->frames;
        tw.Frames(3);
        EXPECT_EQ(other->firstFrames, 1) << c.label;
        EXPECT_EQ(other->frames, framesBefore + 3) << c.label;
    }
}

}  // namespace
}  // namespace dw
