// The match HUD on screens a player uses: no two controls or counters overlap from a square screen
// to a wide phone, and a finger on a stick holds it, moves its axes and lets go.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/hud/MatchHud.h"
#include "match/Tags.h"
#include "platform/app/Application.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "player/FireTouch.h"
#include "support/TestWorld.h"

namespace dw::test {
namespace {

struct HudWorld {
    TestWorld tw;
    InputSystem* input = nullptr;
    MatchHud hud;
    HudWorld(int w, int h) {
        Application::SetScreen(w, h, false);
        input = tw->AddSystem(std::make_unique<InputSystem>());
        tw->AddSystem(std::make_unique<UiSystem>(tw.world()));
        hud = MatchHud::Build(tw.world(), true);
        tw.Frames(2);
    }
    ~HudWorld() { Application::SetScreen(1280, 720, false); }
    UiRect ScreenRect(const char* name) {
        GameObject* o = tw.world().Find(name);
        return o ? o->GetComponent<RectTransform>()->ScreenRect() : UiRect{};
    }
};

bool Overlap(const UiRect& a, const UiRect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

TEST(MatchHud, NothingOverlapsFromASquareScreenToAWidePhone) {
    const char* parts[] = {"HealthSlider",     "CoinCounter",    "SurvivalTimer", "WaveTitle",
                           "ZombiesRemaining", "RemainingLabel", "KillLabel",     "KillCounter",
                           "MoveStick",        "FireStick",      "BulletCount",   "ReloadButton",
                           "CoinIcon",         "PauseButton"};
    struct Screen {
        int w, h;
    } screens[] = {{800, 800}, {1024, 768}, {1280, 720}, {2340, 1080}};
    for (const Screen& s : screens) {
        HudWorld hw(s.w, s.h);
        std::vector<UiRect> rects;
        for (const char* p : parts) {
            const UiRect r = hw.ScreenRect(p);
            ASSERT_GT(r.Width(), 0.0f) << p;
            EXPECT_GE(r.min.x, 0.0f) << p << " at " << s.w << "x" << s.h;
            EXPECT_LE(r.max.x, static_cast<float>(s.w)) << p << " at " << s.w << "x" << s.h;
            EXPECT_GE(r.min.y, 0.0f) << p << " at " << s.w << "x" << s.h;
            EXPECT_LE(r.max.y, static_cast<float>(s.h)) << p << " at " << s.w << "x" << s.h;
            rects.push_back(r);
        }
        for (size_t i = 0; i < rects.size(); ++i)
            for (size_t j = i + 1; j < rects.size(); ++j)
                EXPECT_FALSE(Overlap(rects[i], rects[j]))
                    << parts[i] << " and " << parts[j] << " at " << s.w << "x" << s.h;
    }
}

TEST(MatchHud, ThreeDigitWavesFitTheTitle) {
    HudWorld hw(800, 800);
    hw.hud.wave->SetText("WAVE 100");
    hw.tw.Frame();
    ASSERT_FALSE(hw.hud.wave->Glyphs().empty()) << "the font is laid out";
    float right = 0.0f, top = 0.0f, bottom = 1e9f;
    for (const Text::GlyphQuad& g : hw.hud.wave->Glyphs()) {
        right = std::max(right, g.max.x);
        top = std::max(top, g.max.y);
        bottom = std::min(bottom, g.min.y);
    }
    const UiRect box = hw.hud.wave->GetComponent<RectTransform>()->Rect();
    EXPECT_LE(right, box.Width());
    EXPECT_LE(top - bottom, box.Height()) << "one line";
}

TEST(MatchHud, AFingerOnTheFireStickHoldsItAndAims) {
    HudWorld hw(1280, 720);
    const UiRect fire = hw.ScreenRect("FireStick");
    FireTouch* touch = hw.tw->FindWithTag(tags::kFireJ)->GetComponent<FireTouch>();
    const Vec2 centre = (fire.min + fire.max) * 0.5f;
    hw.input->PushTouch(InputEventType::TouchDown, 7, centre);
    hw.tw.Frame();
    EXPECT_TRUE(touch->touched);
    hw.input->PushTouch(InputEventType::TouchMove, 7, centre + Vec2(fire.Width() * 0.45f, 0));
    hw.tw.Frame();
    EXPECT_GT(Input::GetAxis("HorizontalR"), 0.8f) << "dragged right: aim right";
    EXPECT_FALSE(hw.tw->FindWithTag(tags::kMoveJ)->GetComponent<FireTouch>()->touched);
    hw.input->PushTouch(InputEventType::TouchUp, 7, centre);
    hw.tw.Frame();
    EXPECT_FALSE(touch->touched);
}

TEST(MatchHud, TheMoveKeysHoldTheMoveStick) {
    HudWorld hw(1280, 720);
    FireTouch* move = hw.tw->FindWithTag(tags::kMoveJ)->GetComponent<FireTouch>();
    hw.input->PushKey(KeyCode::W, true);
    hw.tw.Frame();
    EXPECT_TRUE(move->touched);
    hw.input->PushKey(KeyCode::W, false);
    hw.tw.Frame();
    EXPECT_FALSE(move->touched);
}

}  // namespace
}  // namespace dw::test
