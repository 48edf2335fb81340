// The settings preview driven by taps on what it shows: open the settings, switch shadows, step the
// resolution, take the rate reward, go back, open the statistics and go back.
#include <gtest/gtest.h>

#include "content/menu/SettingsPanel.h"
#include "content/menu/SettingsPanelPreview.h"
#include "menu/Settings.h"
#include "menu/save/PrefKeys.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Light.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "player/PlayerMaker.h"
#include "support/CatalogScene.h"
#include "support/TestWorld.h"

namespace dw::test {
namespace {

// Screen pixels of the controls on a 1280x720 screen, from the panel's layout.
constexpr Vec2 kOpenSettings{124, 54}, kOpenStats{324, 54};
constexpr Vec2 kShadowSwitch{430, 213}, kNextResolution{525, 125}, kPrevResolution{335, 125};
constexpr Vec2 kSettingsBack{160, 672}, kRate{640, 672}, kStatsBack{640, 660};

class Preview {
public:
    TempDir dir;
    TestWorld tw{WorldConfig{.dataDir = dir.path()}};
    CatalogScene scene{tw.world(), SettingsPanelPreview::kBuildIndex};
    Settings* s = nullptr;

    Preview() {
        tw.Frames(3);
        s = tw->FindObjectOfType<Settings>();
    }
    ~Preview() { Application::SetScreen(1280, 720, false); }
    // The menu applies a resolution of its own, so the screen changes size: a 16:9 screen scales
    // every position alike.
    void Tap(Vec2 at720) {
        const float k = static_cast<float>(Application::ScreenHeight()) / 720.0f;
        const Vec2 p{at720.x * k, at720.y * k};
        InputSystem* in = tw->GetSystem<InputSystem>();
        in->PushTouch(InputEventType::TouchDown, 1, p);
        tw.Frame();
        in->PushTouch(InputEventType::TouchUp, 1, p);
        tw.Frame();
    }
    bool Open(const Ref<Canvas>& c) const { return c->gameObject().ActiveSelf(); }
};

TEST(SettingsPanel, TapsOpenThePanelsSwitchSettingsAndComeBack) {
    Preview p;
    ASSERT_NE(p.s, nullptr);
    EXPECT_TRUE(p.Open(p.s->menuCanvas));
    EXPECT_FALSE(p.Open(p.s->settingCanvas)) << "hidden until opened";
    EXPECT_FALSE(p.Open(p.s->statCanvas));
    EXPECT_EQ(p.s->resText->text, "960 X 540");

    p.Tap(kOpenSettings);
    ASSERT_TRUE(p.Open(p.s->settingCanvas));
    EXPECT_FALSE(p.Open(p.s->menuCanvas));

    p.Tap(kShadowSwitch);
    EXPECT_EQ(p.s->menuLight->shadows, LightShadows::None);
    EXPECT_EQ(p.tw->prefs().GetInt(prefkeys::kShadows, -1), 0);

    p.Tap(kNextResolution);
    EXPECT_EQ(p.s->resText->text, "1280 X 720");
    p.Tap(kNextResolution);
    EXPECT_EQ(p.s->resText->text, "640 X 360") << "wrapped to the half entry";
    p.Tap(kPrevResolution);
    EXPECT_EQ(p.s->resText->text, "1280 X 720");
    EXPECT_EQ(p.tw->prefs().GetInt(prefkeys::kResolutionId, -1), 2);

    const int before = PlayerMaker::maker->MyMoney;
    p.Tap(kRate);
    EXPECT_EQ(PlayerMaker::maker->MyMoney, before + 80);
    EXPECT_EQ(p.s->coinsCount->text, std::to_string(before + 80));
    EXPECT_FALSE(p.s->rateButton->ActiveSelf());
    p.Tap(kRate);
    EXPECT_EQ(PlayerMaker::maker->MyMoney, before + 80) << "the button is gone";

    p.Tap(kSettingsBack);
    EXPECT_TRUE(p.Open(p.s->menuCanvas));
    EXPECT_FALSE(p.Open(p.s->settingCanvas));

    p.Tap(kOpenStats);
    EXPECT_TRUE(p.Open(p.s->statCanvas));
    EXPECT_EQ(p.s->maxTime->text, "00:00");
    p.Tap(kStatsBack);
    EXPECT_TRUE(p.Open(p.s->menuCanvas));
    EXPECT_FALSE(p.Open(p.s->statCanvas));
}

}  // namespace
}  // namespace dw::test
