// The match HUD on screens a player uses: no two controls or counters overlap from a square screen
// to a wide phone, and a finger on a stick holds it, moves its axes and lets go.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/hud/HudScaler.h"
#include "content/hud/MatchHud.h"
#include "match/PowUI.h"
#include "match/Tags.h"
#include "menu/SettingsOptions.h"
#include "platform/app/Application.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "player/FireTouch.h"
#include "support/TestWorld.h"

namespace dw::test {
namespace {

// Builds the match HUD in a test world at a chosen screen size, feeds it touches and keys, and
// reads back screen rectangles, axis values, fill colours and click counts. HudWorld sets the
// screen and stores the options before the HUD is built, because the scale, the side of the sticks
// and the palette under test must be in place by then. Pushed input is checked after a further
// frame has run. The screen size is shared by the whole process, so the destructor puts 1280x720
// back for whatever runs next.
struct HudWorld {
    TestWorld tw;
    InputSystem* input = nullptr;
    MatchHud hud;
    // `options` are stored before the HUD is built, as the settings panel stores them.
    HudWorld(int w, int h, const SettingsOptions& options = SettingsOptions{}) {
        Application::SetScreen(w, h, false);
        options.Write();
        // The world takes ownership of the system; `input` is a plain pointer that must not be
        // used once `tw` is gone.
        input = tw->AddSystem(std::make_unique<InputSystem>());
        tw->AddSystem(std::make_unique<UiSystem>(tw.world()));
        hud = MatchHud::Build(tw.world(), true);
        // Tests read rectangles straight after construction, so layout has to have run by the end
        // of the constructor.
        tw.Frames(2);
    }
    ~HudWorld() { Application::SetScreen(1280, 720, false); }
    // A name that is not found gives a default rectangle instead of a crash, so callers have to
    // check the width to notice a missing part.
    UiRect ScreenRect(const char* name) {
        GameObject* o = tw.world().Find(name);
        return o ? o->GetComponent<RectTransform>()->ScreenRect() : UiRect{};
    }
};

bool Overlap(const UiRect& a, const UiRect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

TEST(MatchHud, NothingOverlapsFromASquareScreenToAWidePhoneAtAnyScaleOnEitherSide) {
    const char* parts[] = {"HealthSlider",     "CoinCounter",    "SurvivalTimer", "WaveTitle",
                           "ZombiesRemaining", "RemainingLabel", "KillLabel",     "KillCounter",
                           "MoveStick",        "FireStick",      "BulletCount",   "ReloadButton",
                           "CoinIcon",         "PauseButton"};
    struct Screen {
        int w, h;
    } screens[] = {{800, 800}, {1024, 768}, {1280, 720}, {2340, 1080}};
    // Three scales, two sides and four screens make 24 separate HUDs, each with 14 parts and so 91
    // pairs to compare.
    for (const int scale : {SettingsOptions::kHudScaleMin, 100, SettingsOptions::kHudScaleMax})
        for (const bool southpaw : {false, true})
            for (const Screen& s : screens) {
                SCOPED_TRACE(testing::Message() << s.w << "x" << s.h << " at " << scale << "%"
                                                << (southpaw ? ", sticks swapped" : ""));
                SettingsOptions o;
                o.hudScale = scale;
                o.southpaw = southpaw;
                HudWorld hw(s.w, s.h, o);
                std::vector<UiRect> rects;
                for (const char* p : parts) {
                    const UiRect r = hw.ScreenRect(p);
                    // This stops the test at once: a missing or zero-width part would otherwise
                    // pass the bounds and overlap checks below without being tested.
                    ASSERT_GT(r.Width(), 0.0f) << p;
                    EXPECT_GE(r.min.x, 0.0f) << p;
                    EXPECT_LE(r.max.x, static_cast<float>(s.w)) << p;
                    EXPECT_GE(r.min.y, 0.0f) << p;
                    EXPECT_LE(r.max.y, static_cast<float>(s.h)) << p;
                    rects.push_back(r);
                }
                // Starting at i + 1 compares each pair once and never a part with itself.
                for (size_t i = 0; i < rects.size(); ++i)
                    for (size_t j = i + 1; j < rects.size(); ++j)
                        EXPECT_FALSE(Overlap(rects[i], rects[j])) << parts[i] << " and " << parts[j];
            }
}

TEST(MatchHud, TheHudScaleGrowsTheSticksWithinItsBoundsAndTheScreensWidth) {
    // 74 and 151 are pulled to the limits 75 and 150. Narrow screens cap the scale further, and in
    // these rows the cap equals width over height: 1024 / 768 = 4/3 and 800 / 800 = 1. The cap
    // does not raise a smaller setting, so 75 % on the square screen stays 0.75.
    struct Case {
        int percent, w, h;
        float scale;  // the stick's size against 100 %
    } cases[] = {{75, 1280, 720, 0.75f},     {74, 1280, 720, 0.75f},  {150, 1280, 720, 1.5f},
                 {151, 1280, 720, 1.5f},     {150, 2340, 1080, 1.5f}, {125, 2340, 1080, 1.25f},
                 {150, 1024, 768, 4.0f / 3}, {150, 800, 800, 1.0f},   {75, 800, 800, 0.75f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.percent << "% at " << c.w << "x" << c.h);
        EXPECT_NEAR(HudScaler::EffectiveScale(c.percent, c.w, c.h), c.scale, 1e-5f);
        float stick100 = 0.0f;
        {
            // The inner scope ends this default-size world, and with it the destructor's reset of
            // the screen, before the second world sets its own size.
            HudWorld hw(c.w, c.h);
            stick100 = hw.ScreenRect("MoveStick").Width();
        }
        SettingsOptions o;
        o.hudScale = c.percent;  // stored as given; a damaged value is clamped when read
        HudWorld hw(c.w, c.h, o);
        // Dividing by the width at default options on the same screen cancels the stick's own
        // size, so the layout can change without touching the table. The tolerance is wider than
        // for the pure calculation above because this is measured from laid-out rectangles.
        EXPECT_NEAR(hw.ScreenRect("MoveStick").Width() / stick100, c.scale, 0.01f);
    }
}

TEST(MatchHud, SwappedSticksPutTheMoveStickOnTheRightAndAFingerThereMoves) {
    SettingsOptions o;
    o.southpaw = true;
    HudWorld hw(1280, 720, o);
    // At 1280 wide the middle is x = 640; testing the near edge of each stick puts the whole
    // control on its side, not just its centre.
    const UiRect move = hw.ScreenRect("MoveStick"), fire = hw.ScreenRect("FireStick");
    EXPECT_GT(move.min.x, 640.0f) << "the move stick is on the right";
    EXPECT_LT(fire.max.x, 640.0f) << "the fire stick is on the left";
    EXPECT_LT(hw.ScreenRect("ReloadButton").max.x, 640.0f) << "reload stays beside the fire stick";
    // Both sticks carry the same component type, so the tag is what tells move from fire,
    // whichever side they are on.
    FireTouch* moveTouch = hw.tw->FindWithTag(tags::kMoveJ)->GetComponent<FireTouch>();
    FireTouch* fireTouch = hw.tw->FindWithTag(tags::kFireJ)->GetComponent<FireTouch>();
    // A finger on the right-hand stick, dragged left: the hero's move axes, not its aim.
    const Vec2 centre = (move.min + move.max) * 0.5f;
    hw.input->PushTouch(InputEventType::TouchDown, 3, centre);
    // The press gets a frame of its own, so the stick has taken the finger before the drag
    // arrives.
    hw.tw.Frame();
    // 0.45 of the width stops just inside the stick's edge, which lies 0.5 from the centre, and
    // must still push the axis past 0.8.
    hw.input->PushTouch(InputEventType::TouchMove, 3, centre - Vec2(move.Width() * 0.45f, 0));
    hw.tw.Frame();
    EXPECT_TRUE(moveTouch->touched);
    EXPECT_FALSE(fireTouch->touched);
    EXPECT_LT(Input::GetAxis("Horizontal"), -0.8f);
    // Exactly zero, not just small: a finger on the move stick must leave the aim axis alone.
    EXPECT_EQ(Input::GetAxis("HorizontalR"), 0.0f);
    // No frame follows here, so this release and the next finger's press are handled in the same
    // frame.
    hw.input->PushTouch(InputEventType::TouchUp, 3, centre);
    // And one on the left-hand stick aims.
    const Vec2 left = (fire.min + fire.max) * 0.5f;
    hw.input->PushTouch(InputEventType::TouchDown, 4, left);
    hw.tw.Frame();
    // Screen y grows downwards while the aim axis grows upwards, so a negative offset has to give
    // a positive VerticalR.
    hw.input->PushTouch(InputEventType::TouchMove, 4, left + Vec2(0, -fire.Height() * 0.45f));
    hw.tw.Frame();
    EXPECT_TRUE(fireTouch->touched);
    EXPECT_GT(Input::GetAxis("VerticalR"), 0.8f) << "dragged up the screen: aim up";
}

TEST(MatchHud, TheColourSafePaletteRecoloursTheHealthAndPowerUpBars) {
    // Finds the slider on the named object or below it and returns the colour of its fill image. A
    // missing bar yields the default colour instead of a crash.
    auto fillOf = [](HudWorld& hw, const char* barName) {
        GameObject* bar = hw.tw.world().Find(barName);
        Slider* s = bar ? bar->GetComponentInChildren<Slider>(true) : nullptr;
        return s ? s->fillRect->GetComponent<Image>()->color : Color{};
    };
    for (const bool safe : {false, true}) {
        SCOPED_TRACE(safe ? "colour-safe" : "usual");
        SettingsOptions o;
        o.colourSafe = safe;
        HudWorld hw(1280, 720, o);
        EXPECT_EQ(fillOf(hw, "HealthSlider"), SettingsOptions::HealthBarColor(safe));
        const char* bars[] = {"SpeedBar", "SlowBar", "ShieldBar"};
        // The order of `bars` has to match the index PowerBarColor takes: 0 speed, 1 slow, 2
        // shield.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(fillOf(hw, bars[i]), SettingsOptions::PowerBarColor(safe, i)) << bars[i];
    }
    SettingsOptions safe;
    safe.colourSafe = true;
    HudWorld usualHud(1280, 720), safeHud(1280, 720, safe);
    // The loop above would still pass if both palettes held the same colour, so this compares the
    // two HUDs directly. It also fails if the bar is missing from both, since the two default
    // colours would be equal.
    EXPECT_FALSE(fillOf(usualHud, "HealthSlider") == fillOf(safeHud, "HealthSlider"));
}

TEST(MatchHud, TheReloadKeyPressesTheReloadButtonAndARebindingMovesIt) {
    HudWorld hw(1280, 720);
    int clicks = 0;
    hw.hud.reload->onClick.Add([&clicks] { ++clicks; });
    // Press and release each get a frame, so one call is one complete key stroke and may add at
    // most one click.
    auto press = [&hw](KeyCode k) {
        hw.input->PushKey(k, true);
        hw.tw.Frame();
        hw.input->PushKey(k, false);
        hw.tw.Frame();
    };
    press(KeyCode::R);
    EXPECT_EQ(clicks, 1);
    SettingsOptions o;
    o.BindKey(GameAction::Reload, KeyCode::T);
    // The new bindings go to the running input system and the HUD is not rebuilt, so the button
    // has to follow them live.
    hw.input->SetBindings(o.Bindings());
    press(KeyCode::R);
    EXPECT_EQ(clicks, 1) << "the old key no longer reloads";
    press(KeyCode::T);
    EXPECT_EQ(clicks, 2);
    // T is still bound at this point, so an unchanged count shows that the key acts through the
    // visible button and not around it.
    hw.hud.controls->SetActive(false);  // paused: the HUD's controls are hidden
    press(KeyCode::T);
    EXPECT_EQ(clicks, 2);
}

TEST(MatchHud, ThreeDigitWavesFitTheTitle) {
    HudWorld hw(800, 800);
    hw.hud.wave->SetText("WAVE 100");
    hw.tw.Frame();
    // Without glyphs the loop would leave right at 0 and top - bottom at -1e9, and both limits
    // below would pass on nothing.
    ASSERT_FALSE(hw.hud.wave->Glyphs().empty()) << "the font is laid out";
    float right = 0.0f, top = 0.0f, bottom = 1e9f;
    for (const Text::GlyphQuad& g : hw.hud.wave->Glyphs()) {
        right = std::max(right, g.max.x);
        top = std::max(top, g.max.y);
        bottom = std::min(bottom, g.min.y);
    }
    const UiRect box = hw.hud.wave->GetComponent<RectTransform>()->Rect();
    // Glyph positions are measured from the text box's own origin, so the furthest right edge
    // compares directly with the width.
    EXPECT_LE(right, box.Width());
    // A title that wrapped would spread its glyphs over two lines and make this span taller than
    // the box.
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
    // The same component type serves both sticks, so this checks that one finger does not hold the
    // two at once.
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
    // No touch was pushed: the held key alone has to set the flag, and letting it go has to clear
    // it.
    EXPECT_TRUE(move->touched);
    hw.input->PushKey(KeyCode::W, false);
    hw.tw.Frame();
    EXPECT_FALSE(move->touched);
}

}  // namespace
}  // namespace dw::test
