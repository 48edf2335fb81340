// The settings preview driven by taps on what it shows: open the settings, switch shadows, step the
// resolution, take the rate reward, go back, open the statistics and go back.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "content/menu/SettingsPanel.h"
#include "content/menu/SettingsPanelPreview.h"
#include "match/InGameProgress.h"
#include "menu/Settings.h"
#include "menu/save/PrefKeys.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Light.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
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

// The pixels a text's glyphs cover in the last layout (empty for an empty text).
UiRect InkOf(const Text& t) {
    const RectTransform* rt = t.gameObject().GetComponent<RectTransform>();
    const UiLayout& l = rt->Layout();
    UiRect ink{{1e9f, 1e9f}, {-1e9f, -1e9f}};
    for (const Text::GlyphQuad& g : t.Glyphs()) {
        const UiRect px = l.toScreen.Map({l.rect.min + g.min, l.rect.min + g.max});
        ink.min = glm::min(ink.min, px.min);
        ink.max = glm::max(ink.max, px.max);
    }
    return ink;
}

float OverlapArea(const UiRect& a, const UiRect& b) {
    const UiRect i{glm::max(a.min, b.min), glm::min(a.max, b.max)};
    return i.Width() > 0 && i.Height() > 0 ? i.Area() : 0.0f;
}

// Every text of an open panel stays inside its own box and the screen, and no two texts touch, on
// a 16:9 screen and on a long phone screen.
TEST(SettingsPanel, NoTextSpillsOutOfItsBoxOrOverlapsAnotherAtEitherScreenShape) {
    struct Screen {
        int w, h;
    };
    for (const Screen sc : {Screen{1280, 720}, Screen{2340, 1080}}) {
        for (const bool stats : {false, true}) {
            SCOPED_TRACE(testing::Message() << sc.w << "x" << sc.h << (stats ? " statistics" : " settings"));
            Preview p;
            Application::SetScreen(sc.w, sc.h, false);
            p.s->progress->GetResolutions();
            p.s->SetResolution();  // the menu applies three quarters of this screen
            if (stats) {
                p.s->StatsToggle(true);
            } else {
                p.s->SettingToggle(true);
            }
            p.tw.Frames(2);
            GameObject& panel = (stats ? p.s->statCanvas : p.s->settingCanvas)->gameObject();
            std::vector<Text*> texts;
            p.tw->FindObjectsOfType(texts);
            std::vector<std::pair<const Text*, UiRect>> inks;
            for (const Text* t : texts) {
                if (!t->gameObject().ActiveInHierarchy() || t->Glyphs().empty()) continue;
                const GameObject* root = &t->gameObject();
                while (root->Parent()) root = root->Parent();
                if (root != &panel) continue;
                const UiRect ink = InkOf(*t),
                             box = t->gameObject().GetComponent<RectTransform>()->ScreenRect();
                // Glyph quads carry their outline, and letters such as T and A lean a little past
                // the text's origin: both grow with the type.
                const float kOutline = 2.0f + 0.15f * t->DrawnPixelSize();
                EXPECT_GE(ink.min.x, box.min.x - kOutline) << t->text;
                EXPECT_LE(ink.max.x, box.max.x + kOutline) << t->text;
                EXPECT_GE(ink.min.x, 0.0f) << t->text;
                EXPECT_LE(ink.max.x, static_cast<float>(Application::ScreenWidth())) << t->text;
                EXPECT_GE(ink.min.y, 0.0f) << t->text;
                EXPECT_LE(ink.max.y, static_cast<float>(Application::ScreenHeight())) << t->text;
                inks.emplace_back(t, UiRect{ink.min + kOutline, ink.max - kOutline});
            }
            EXPECT_GT(inks.size(), stats ? 12u : 40u) << "the panel's texts were laid out";
            for (size_t i = 0; i < inks.size(); ++i)
                for (size_t j = i + 1; j < inks.size(); ++j)
                    EXPECT_EQ(OverlapArea(inks[i].second, inks[j].second), 0.0f)
                        << inks[i].first->text << " / " << inks[j].first->text;
        }
    }
}

}  // namespace
}  // namespace dw::test
