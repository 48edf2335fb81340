// The results scene headless with every engine system: it counts a recorded match up, flings ragdolls
// and coins that stay on the stage, pops its buttons in, reports what it showed, and its buttons
// replay the map or stay when the menu is missing.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "content/ProgressRecord.h"
#include "content/scenes/ResultsPreviewScene.h"
#include "content/scenes/ResultsScene.h"
#include "match/Counter.h"
#include "match/InGameProgress.h"
#include "match/Tags.h"
#include "platform/app/Application.h"
#include "platform/app/RunReport.h"
#include "platform/backend/null/NullBackend.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Text.h"
#include "support/TestWorld.h"

namespace dw {
namespace {

constexpr int kStubMap = 7;  // a cheap stand-in map that also keeps the record

class ResultsSceneTest : public testing::Test {
protected:
    void SetUp() override {
        Application::SetScreen(1280, 720, false);
        backend_.InstallSystems(tw_.world());
        // The scenes this suite plays; the menu (scene 2) is left out, so a build without it can be
        // shown, and added by the test that needs it.
        tw_->RegisterScene(ResultsScene::kBuildIndex, "Results", ResultsScene::Build);
        tw_->RegisterScene(ResultsPreviewScene::kWaveBuildIndex, "ResultsPreview",
                           ResultsPreviewScene::BuildWave);
        tw_->RegisterScene(kStubMap, "StubMap", [](World& w) {
            ProgressRecord::Ensure(w);
            w.CreateObject("StubMapRoot");
        });
        // A match was played on the stub map.
        tw_->LoadScene(kStubMap);
        record = tw_->FindWithTag(tags::kProgress)->GetComponent<InGameProgress>();
    }

    void Record(int kills, int coins, int waves) {
        record->zomsKilled = kills;
        record->coinsCollected = coins;
        record->wavesSurvived = waves;
        record->gameScene = kStubMap;
        record->endlessTime = 95;
    }
    void RunToEnd(double limit = 40.0) {
        tw_->LoadScene(ResultsScene::kBuildIndex);
        counter = tw_->FindObjectOfType<Counter>();
        ASSERT_NE(counter, nullptr);
        while (!counter->hasCountedUp && tw_->clock().TimeSinceSceneLoad() < limit) tw_.Frame();
        ASSERT_TRUE(counter->hasCountedUp);
    }
    void Click(Vec2 pixel) {
        InputSystem* input = tw_->GetSystem<InputSystem>();
        input->PushMouseButton(MouseButton::Left, true, pixel);
        tw_.Frame();
        input->PushMouseButton(MouseButton::Left, false, pixel);
        tw_.Frame();
    }
    // The result panel's buttons, found also while hidden.
    GameObject* Buttons() {
        for (const auto& o : tw_->ActiveScene().Objects())
            if (o->name == "Buttons") return o.get();
        return nullptr;
    }

    // Ragdolls (their "Hips" under a root) and coins of the launches; each must lie on the stage.
    void ExpectAllLandedOnTheStage(int ragdollsWanted, int coinsWanted) {
        int ragdolls = 0, coins = 0;
        for (const auto& o : tw_->ActiveScene().Objects()) {
            const bool ragdoll = o->name == names::kHips && o->Parent() && o->Parent()->Parent() == nullptr;
            const bool coin = o->name == "FlungCoin";
            if (!ragdoll && !coin) continue;
            ragdolls += ragdoll;
            coins += coin;
            const Vec3 p = o->transform().Position();
            EXPECT_GT(p.y, -0.2f) << o->name << " fell through the floor";
            EXPECT_LT(p.y, 1.0f) << o->name << " has not landed";
            EXPECT_LT(std::abs(p.x), 3.3f) << o->name << " left the stage";
            EXPECT_GT(p.z, -2.0f);
            EXPECT_LT(p.z, 3.1f);
        }
        EXPECT_EQ(ragdolls, ragdollsWanted);
        EXPECT_EQ(coins, coinsWanted);
    }

    static constexpr Vec2 kReplay{850, 620};
    static constexpr Vec2 kMenu{1110, 620};

    test::TestWorld tw_;
    NullBackend backend_;
    InGameProgress* record = nullptr;
    Counter* counter = nullptr;
};

TEST_F(ResultsSceneTest, CountsTheRecordedMatchUpAndFlingsBodiesThatStayOnTheStage) {
    Record(13, 10, 3);
    RunToEnd();
    EXPECT_EQ(tw_->Find("KillText")->GetComponent<Text>()->text, "13");
    EXPECT_EQ(tw_->Find("CoinText")->GetComponent<Text>()->text, "10");
    EXPECT_EQ(tw_->Find("WaveText")->GetComponent<Text>()->text, "3");
    tw_.Seconds(3.0);                 // let the last launches land
    ExpectAllLandedOnTheStage(2, 3);  // kills 6 and 12; coins 3, 6 and 9
}

TEST_F(ResultsSceneTest, BodiesStayOnTheStageThroughUnevenFrames) {
    // Frames of a loaded phone: 4 to 34 ms, and now and then a 0.3 s hitch that runs several ticks
    // and the capped count of physics steps at once. On a thin floor slab this sequence sinks a coin
    // through it.
    std::minstd_rand frames(10);
    tw_->LoadScene(ResultsPreviewScene::kWaveBuildIndex);  // 61 kills, 74 coins
    tw_.Frames(2);                                         // it opens the results screen
    while (tw_->clock().TimeSinceSceneLoad() < 12.0) {
        const float r = static_cast<float>(frames() % 1000) / 1000.0f;
        tw_.SetFrameTime(r < 0.03f ? 0.3f : 0.004f + 0.03f * r);
        tw_.Frame();
    }
    ASSERT_EQ(tw_->ActiveSceneIndex(), ResultsScene::kBuildIndex);
    ExpectAllLandedOnTheStage(10, 24);  // kills 6 .. 60; coins 3 .. 72
}

TEST_F(ResultsSceneTest, ButtonsPopInOnlyOnceTheCountIsDone) {
    Record(4, 3, 1);
    tw_->LoadScene(ResultsScene::kBuildIndex);
    tw_.Seconds(1.5);
    ASSERT_NE(Buttons(), nullptr);
    EXPECT_FALSE(Buttons()->ActiveInHierarchy());
    Click(kMenu);  // nothing to press yet
    EXPECT_EQ(tw_->ActiveSceneIndex(), ResultsScene::kBuildIndex);
    RunToEnd();
    tw_.Seconds(0.5);
    EXPECT_TRUE(Buttons()->ActiveInHierarchy());
    EXPECT_NEAR(Buttons()->transform().LocalScale().x, 1.0f, 1e-3f) << "the pop-in has settled";
}

TEST_F(ResultsSceneTest, ReportShowsTheMatchAndWhatTheScreenCountedTo) {
    Record(9, 7, 2);
    RunToEnd();
    RunReport report;
    RunReport::RunContributors(report);
    const std::string json = report.ToJson();
    EXPECT_NE(json.find(R"("match": {"kills":9,"coins":7,"waves":2,"seconds":95,"endless":false)"),
              std::string::npos)
        << json;
    EXPECT_NE(json.find(R"("results": {"shown_kills":9,"shown_coins":7,"shown_waves":2,"shown_time":null})"),
              std::string::npos)
        << json;
}

TEST_F(ResultsSceneTest, ReplayLoadsTheRecordedMapAndKeepsTheOneRecord) {
    Record(2, 0, 1);
    RunToEnd();
    tw_.Seconds(0.5);
    Ref<InGameProgress> kept(record);
    Click(kReplay);
    EXPECT_EQ(tw_->ActiveSceneIndex(), kStubMap);
    ASSERT_TRUE(kept);
    std::vector<GameObject*> records;
    tw_->FindAllWithTag(tags::kProgress, records);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0], &kept->gameObject());
    EXPECT_EQ(kept->zomsKilled, 2);
}

TEST_F(ResultsSceneTest, MenuButtonStaysWhenTheMenuIsMissingAndGoesThereWhenItExists) {
    Record(2, 0, 1);
    RunToEnd();
    tw_.Seconds(0.5);
    Click(kMenu);
    EXPECT_EQ(tw_->ActiveSceneIndex(), ResultsScene::kBuildIndex) << "no scene 2 in this build";
    EXPECT_TRUE(Buttons()->ActiveInHierarchy());

    tw_->RegisterScene(2, "MenuStub", [](World& w) { w.CreateObject("MenuRoot"); });
    Click(kMenu);
    EXPECT_EQ(tw_->ActiveSceneIndex(), 2);
}

TEST_F(ResultsSceneTest, ReplayOfAMapTheBuildLacksStaysOnTheResults) {
    Record(2, 0, 1);
    record->gameScene = 99;
    RunToEnd();
    tw_.Seconds(0.5);
    Click(kReplay);
    EXPECT_EQ(tw_->ActiveSceneIndex(), ResultsScene::kBuildIndex);
}

TEST_F(ResultsSceneTest, EndlessMatchShowsItsSurvivalTime) {
    Record(3, 0, 1);
    record->wasEndless = true;
    record->survTime = "03:07";
    RunToEnd();
    EXPECT_EQ(tw_->Find("TimeText")->GetComponent<Text>()->text, "03:07");
    EXPECT_EQ(tw_->Find("WavePanel"), nullptr) << "hidden";
    RunReport report;
    RunReport::RunContributors(report);
    EXPECT_NE(report.ToJson().find(R"("shown_time":"03:07")"), std::string::npos);
}

}  // namespace
}  // namespace dw
