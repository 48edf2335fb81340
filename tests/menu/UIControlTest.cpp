// The loading screen as a player sees it: when the splash and the slider appear, which tip shows,
// which scene arrives, and the instant switches that show nothing.
#include <gtest/gtest.h>

#include "match/InGameProgress.h"
#include "match/Tags.h"
#include "menu/SceneSwitch.h"
#include "menu/UIControl.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "support/TestWorld.h"

namespace dw::test {
namespace {

// Holds a background scene back for a number of frames, as a navigation bake would.
class SlowScenes : public EngineSystem {
public:
    int framesToWait = 0;
    void PrepareScene(Scene&, bool) override { waited_ = 0; }
    bool IsSceneReady(Scene&) override { return waited_++ >= framesToWait; }

private:
    int waited_ = 0;
};

class UIControlTest : public ::testing::Test {
protected:
    void SetUp() override { Fresh(); }
    // A new world at the menu scene (each case of a table starts from one).
    void Fresh() {
        ui = nullptr;
        holder.reset();
        holder = std::make_unique<TestWorld>();
        slow = (*holder)->AddSystem(std::make_unique<SlowScenes>());
        for (int i : {0, 5, 6, 7}) {
            (*holder)->RegisterScene(i, "Target" + std::to_string(i),
                                     [](World& w) { w.CreateObject("Arrived"); });
        }
        (*holder)->RegisterScene(2, "Menu", [this](World& w) { Build(w); });
        (*holder)->LoadScene(2);
        holder->Frame();
    }
    void Build(World& w) {
        GameObject* o = w.CreateObject("Loading");
        ui = o->AddComponent<UIControl>();
        ui->tips = {"tip A", "tip B", "tip C"};
        GameObject* s = w.CreateObject("Splash", o);
        ui->splash = s->AddComponent<Image>();
        s->SetActive(false);
        GameObject* sl = w.CreateObject("Slider", o);
        ui->loadSlider = sl->AddComponent<Slider>();
        ui->loadSlider->maxValue = 100;
        sl->SetActive(false);
        ui->tipText = w.CreateObject("Tip", o)->AddComponent<Text>();
        if (progress) {
            GameObject* p = w.CreateObject("Progress");
            p->tag = tags::kProgress;
            p->AddComponent<InGameProgress>()->gameScene = 6;
        }
    }
    TestWorld& W() { return *holder; }
    bool SplashShown() const { return ui->splash->gameObject().ActiveInHierarchy(); }
    bool SliderShown() const { return ui->loadSlider->gameObject().ActiveInHierarchy(); }
    // Frames until the scene changed; -1 if it did not within `limit`.
    int FramesUntilReplaced(int limit) {
        for (int i = 1; i <= limit; ++i) {
            W().Frame();
            if (W()->ActiveSceneIndex() != 2) return i;
        }
        return -1;
    }

    std::unique_ptr<TestWorld> holder;
    SlowScenes* slow = nullptr;
    UIControl* ui = nullptr;
    bool progress = false;
};

TEST_F(UIControlTest, SplashComesAfterTheDelayAndTheSliderAfterOneSecond) {
    struct Case {
        float delay;
        int loadFrames;  // frames the scene takes to be ready
        bool splashBy30, splashBy70, sliderBy70;
    };
    const Case cases[] = {
        {0.0f, 100, true, true, true},    // no delay: the splash is there on the first frame of loading
        {1.0f, 100, false, true, true},   // the map launch's delay: after one second only
        {1.0f, 40, false, false, false},  // done within the second: neither is seen
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "delay " << c.delay << ", load " << c.loadFrames);
        Fresh();
        slow->framesToWait = c.loadFrames;
        ui->SwitchScene(5);
        ui->SetDelay(c.delay);
        EXPECT_FALSE(SplashShown());
        W().Frame();
        EXPECT_EQ(SplashShown(), c.delay == 0.0f) << "first frame of loading";
        bool splash30 = false, splash70 = false, slider70 = false;
        for (int f = 2; f <= 70 && W()->ActiveSceneIndex() == 2; ++f) {
            W().Frame();
            if (W()->ActiveSceneIndex() != 2) break;
            if (f <= 30) splash30 = splash30 || SplashShown();
            splash70 = splash70 || SplashShown();
            slider70 = slider70 || SliderShown();
        }
        EXPECT_EQ(splash30, c.splashBy30);
        EXPECT_EQ(splash70, c.splashBy70);
        EXPECT_EQ(slider70, c.sliderBy70);
        if (W()->ActiveSceneIndex() == 2) FramesUntilReplaced(200);
        EXPECT_EQ(W()->ActiveSceneIndex(), 5);
    }
}

TEST_F(UIControlTest, SliderJustInsideAndOutsideOneSecond) {
    for (int frames : {58, 62}) {
        Fresh();
        slow->framesToWait = frames;
        ui->SwitchScene(5);
        bool slider = false;
        while (W()->ActiveSceneIndex() == 2) {
            W().Frame();
            if (W()->ActiveSceneIndex() == 2) slider = slider || SliderShown();
        }
        EXPECT_EQ(slider, frames > 60) << frames << " frames of loading";
    }
}

TEST_F(UIControlTest, TheTipIsDrawnAtOnceAndTheSliderShowsTheMadeUpProgress) {
    W().QueueDraws({2, 0.2});  // the last tip, the shortest period
    slow->framesToWait = 200;
    ui->SwitchScene(5);
    EXPECT_EQ(ui->tipText->text, "tip C");
    W().Seconds(2.0);
    ASSERT_TRUE(SliderShown());
    EXPECT_GT(ui->loadSlider->GetValue(), 0.0f);
    // The slider shows the value of this frame's upkeep; a step may follow in the same frame.
    EXPECT_LE(ui->fakeLoading - ui->loadSlider->GetValue(), 0.3f);
}

TEST_F(UIControlTest, ASecondRequestBeforeTheNextFrameChangesTheTargetButNotAfterLoadingBegan) {
    slow->framesToWait = 30;
    ui->SwitchScene(5);
    ui->SwitchScene(6);
    EXPECT_GT(FramesUntilReplaced(100), 0);
    EXPECT_EQ(W()->ActiveSceneIndex(), 6);

    Fresh();
    slow->framesToWait = 30;
    ui->SwitchScene(5);
    W().Frame();
    ui->SwitchScene(7);  // loading has begun: only a tip and a faster slider
    FramesUntilReplaced(100);
    EXPECT_EQ(W()->ActiveSceneIndex(), 5);
}

TEST_F(UIControlTest, TwoRequestsFillTheSliderFaster) {
    auto progressAfter = [this](int requests) {
        Fresh();
        slow->framesToWait = 1000;
        for (int i = 0; i < requests; ++i) {
            W().QueueDraws({0, 0.25});  // tip, period
            ui->SwitchScene(5);
        }
        W().Seconds(1.5);
        return ui->fakeLoading;
    };
    const float one = progressAfter(1);
    const float two = progressAfter(2);
    EXPECT_GT(two, one * 1.5f);
}

TEST_F(UIControlTest, ReplayLoadsTheRecordedMapAndWithoutOneTheSceneZero) {
    ui->ReplayScene();  // no progress record in this scene yet
    FramesUntilReplaced(10);
    EXPECT_EQ(W()->ActiveSceneIndex(), 0);

    progress = true;
    Fresh();
    ui->ReplayScene();
    FramesUntilReplaced(10);
    EXPECT_EQ(W()->ActiveSceneIndex(), 6);
}

TEST_F(UIControlTest, InstantSwitchesReplaceTheSceneAtOnceWithoutTheLoadingLayer) {
    // A request behind the loading screen takes frames; the instant ones need none.
    ui->SwitchScene(5);
    EXPECT_EQ(W()->ActiveSceneIndex(), 2);
    Fresh();
    slow->framesToWait = 0;
    ui->SwitchSceneNoLoading(5);
    EXPECT_EQ(W()->ActiveSceneIndex(), 5) << "outside a frame the switch is immediate";

    Fresh();
    EXPECT_FALSE(SplashShown());
    EXPECT_EQ(ui->tipText->text, "");
    auto* sw = W().MakeWith<SceneSwitch>("Switch");
    sw->SwitchScene(7);
    EXPECT_EQ(W()->ActiveSceneIndex(), 7);
}

TEST_F(UIControlTest, SetTimeScaleReachesTheClock) {
    ui->SetTimeScale(0.0f);
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    ui->SetTimeScale(1.0f);
    EXPECT_EQ(Time::TimeScale(), 1.0f);
}

}  // namespace
}  // namespace dw::test
