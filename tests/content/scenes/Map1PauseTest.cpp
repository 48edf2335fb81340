// Pausing the first map as a player does: the back key, the gamepad's Start and a lost window freeze
// the match once; the resume button brings it back; the pause button also slides the panel aside,
// blurs the view and parks the camera beside the hero; power-up bars stand still while paused.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/world/PickupTemplates.h"
#include "match/GameLogic.h"
#include "match/PMenu.h"
#include "match/PowUI.h"
#include "match/Tags.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraBlur.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "player/PlayerScript.h"
#include "support/CatalogScene.h"
#include "support/TestWorld.h"
#include "world/CoinScript.h"

namespace dw::test {
namespace {

// Pauses and resumes scene 4 through key, gamepad and focus events and button clicks, and checks
// time, panels, camera, sound and power-up timers. PausedMap loads the scene, runs a few frames
// and looks up the input system, the match logic and the pause menu. A test pushes input, advances
// frames so that it is handled, and then asks Running or Frozen for the overall state. Pausing
// works through the global time scale, which outlives a test's world.
ClipRef SilentClip(const char* name, float seconds) {
    // The samples are value-initialised to zero, which is silence; 3 seconds at 8000 a second make
    // 24000 of them.
    return std::make_shared<AudioClip>(name, 8000, std::vector<int16_t>(static_cast<size_t>(seconds * 8000)));
}

struct PausedMap {
    TestWorld tw;
    // Built from tw.world(), so it has to stay declared after tw.
    CatalogScene scene{tw.world(), 4};
    InputSystem* input = nullptr;
    GameLogic* logic = nullptr;
    PMenu* menu = nullptr;
    PausedMap() {
        tw.Frames(3);
        input = tw->GetSystem<InputSystem>();
        logic = tw->FindWithTag(tags::kGameController)->GetComponent<GameLogic>();
        menu = tw->FindObjectOfType<PMenu>(true);
    }
    // A test that ends while paused would otherwise leave time scale 0 to the next one.
    ~PausedMap() { Time::SetTimeScale(1.0f); }
    GameObject* Find(const char* name) { return tw->Find(name); }
    // A missing object counts as not shown, so a misspelt name passes a check that something is
    // hidden.
    bool Shown(const char* name) {
        GameObject* o = Find(name);
        return o && o->ActiveInHierarchy();
    }
    // Aims at the middle of the element and sends press and release in separate frames, so each
    // click advances the world by two frames. A failed ASSERT here leaves just this function; the
    // calling test goes on.
    void Click(const char* name) {
        GameObject* o = Find(name);
        ASSERT_NE(o, nullptr) << name;
        const UiRect r = o->GetComponent<RectTransform>()->ScreenRect();
        const Vec2 at = (r.min + r.max) * 0.5f;
        input->PushMouseButton(MouseButton::Left, true, at);
        tw.Frame();
        input->PushMouseButton(MouseButton::Left, false, at);
        tw.Frame();
    }
    // Running and Frozen are not opposites: each needs time scale, the logic's flag and the
    // controls' visibility to agree, so a half-done change satisfies neither.
    bool Running() { return Time::TimeScale() == 1.0f && !logic->isPaused && Shown("Controls"); }
    bool Frozen() { return Time::TimeScale() == 0.0f && logic->isPaused && !Shown("Controls"); }
    AudioSource* Music() { return tw->FindWithTag(tags::kCamBox)->GetComponent<AudioSource>(); }
};

TEST(Map1Pause, BackKeyStartAndALostWindowPauseOnceAndResumeRestores) {
    struct Case {
        const char* name;
        InputEvent down;
    } cases[] = {{"Escape", InputEvent::Key(KeyCode::Escape, true)},
                 {"Start", InputEvent::PadButton(GamepadButton::Start, true)},
                 {"focus lost", InputEvent::Of(InputEventType::FocusLost)}};
    for (const Case& c : cases) {
        PausedMap m;
        ASSERT_TRUE(m.Running()) << c.name;
        // The second press arrives while already paused and must neither resume the match nor
        // require a second resume.
        for (int press = 1; press <= 2; ++press) {
            m.input->Push(c.down);
            m.tw.Frames(3);
            EXPECT_TRUE(m.Frozen()) << c.name << ", press " << press;
            EXPECT_TRUE(m.Shown("PauseBanner")) << c.name << ", press " << press;
            EXPECT_TRUE(m.Music()->IsPaused()) << c.name;
            // The release makes the next push a new key-down rather than a key still held. Lost
            // focus has no counterpart to send.
            if (c.down.type == InputEventType::KeyDown) m.input->PushKey(KeyCode::Escape, false);
            if (c.down.type == InputEventType::GamepadButtonDown)
                m.input->PushGamepadButton(GamepadButton::Start, false);
            m.tw.Frame();
        }
        const double clock = m.tw.world().clock().Time();
        m.tw.Frames(30);
        // Exact equality is meant: at time scale 0 a frame adds nothing to the clock.
        EXPECT_DOUBLE_EQ(m.tw.world().clock().Time(), clock) << c.name << ": match time stands still";
        m.Click("ResumeButton");
        EXPECT_TRUE(m.Running()) << c.name << ": one resume is enough after two presses";
        EXPECT_FALSE(m.Music()->IsPaused()) << c.name;
        // The panel gets one more frame to disappear, so its check comes later than the check on
        // Running.
        m.tw.Frame();
        EXPECT_FALSE(m.Shown("PauseBanner")) << c.name;
        m.tw.Frames(3);
        EXPECT_GT(m.tw.world().clock().Time(), clock) << c.name;
    }
}

TEST(Map1Pause, AfterTheHerosDeathThePanelStillComesAndResumes) {
    PausedMap m;
    m.tw->FindWithTag(tags::kPlayer)->GetComponent<PlayerScript>()->TakeDamage(500, false);
    m.tw.Frames(5);
    ASSERT_TRUE(m.Shown("DiedBanner"));
    m.input->PushKey(KeyCode::Escape, true);
    m.tw.Frames(3);
    EXPECT_TRUE(m.Frozen());
    EXPECT_TRUE(m.Shown("PauseBanner")) << "the resume button is there to press";
    EXPECT_FALSE(m.Shown("DiedBanner")) << "not under the panel";
    m.Click("ResumeButton");
    m.tw.Frames(2);
    EXPECT_FALSE(m.logic->isPaused);
    // Running is not asked for here, because after a death the test requires just that time moves
    // again, not full speed or visible controls.
    EXPECT_GT(Time::TimeScale(), 0.0f);
    EXPECT_FALSE(m.Shown("PauseBanner"));
    EXPECT_TRUE(m.Shown("DiedBanner"));
}

TEST(Map1Pause, PauseBackButtonPausesOnlyOnTheFrameTheBackKeyWentDown) {
    PausedMap m;
    m.logic->SetEnabled(false);  // its own frame step would pause on the key too
    m.logic->PauseBackButton();
    EXPECT_FALSE(m.logic->isPaused) << "no key";
    m.input->PushKey(KeyCode::Escape, true);
    m.tw.Frame();
    m.tw.Frame();
    m.logic->PauseBackButton();
    EXPECT_FALSE(m.logic->isPaused) << "the key is held, it went down a frame ago";
    m.input->PushKey(KeyCode::Escape, false);
    // Release and press fall in the same frame, and this must still count as the key going down
    // anew.
    m.input->PushKey(KeyCode::Escape, true);
    m.tw.Frame();
    m.logic->PauseBackButton();
    EXPECT_TRUE(m.logic->isPaused);
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    m.logic->UnPause();
    EXPECT_EQ(Time::TimeScale(), 1.0f);
}

TEST(Map1Pause, PauseButtonSlidesThePanelFrameByFrameBlursAndParksTheCamera) {
    PausedMap m;
    m.Click("PauseButton");
    ASSERT_NE(m.menu, nullptr);
    EXPECT_TRUE(m.Frozen());
    EXPECT_TRUE(m.menu->isPaused);
    const Transform& hero = m.tw->FindWithTag(tags::kPlayer)->transform();
    const Transform& rig = m.tw->FindWithTag(tags::kCamBox)->transform();
    // A copy, while rig stays a live reference, so the comparison after the slide shows whether
    // the camera moved.
    const Vec3 parked = rig.Position();
    // The click's own frame still ends with the physics step it began with, which eases the rig a
    // little back toward its follow point; from then on it stands still.
    EXPECT_LT(glm::distance(parked, hero.Position() + Vec3(1, 2, -0.5f)), 0.5f);
    EXPECT_TRUE(Camera::Main()->GetComponent<CameraBlur>()->IsActiveAndEnabled());
    RectTransform* panel = m.Find("PauseBanner")->GetComponent<RectTransform>();
    // At time scale 0 it slides by 15 a frame to -90.
    float x = panel->anchoredPosition.x;
    int frames = 0;
    while (x > PMenu::kShownX) {
        m.tw.Frame();
        // The last step is cut to the distance left: with the target at -90, a panel at -80 must
        // move 10, not 15, and so never overshoots.
        EXPECT_NEAR(x - panel->anchoredPosition.x, std::min(15.0f, x - PMenu::kShownX), 1e-4f);
        x = panel->anchoredPosition.x;
        // Ends the loop if the panel never arrives; it allows 19 frames, or 285 units of travel.
        ASSERT_LT(++frames, 20) << "reaches -90";
    }
    m.tw.Frame();
    EXPECT_FLOAT_EQ(panel->anchoredPosition.x, PMenu::kShownX) << "stays there";
    EXPECT_EQ(rig.Position(), parked);

    m.Click("ResumeButton");
    EXPECT_TRUE(m.Running());
    EXPECT_FALSE(m.menu->isPaused);
    EXPECT_FALSE(Camera::Main()->GetComponent<CameraBlur>()->IsActiveAndEnabled());
}

TEST(Map1Pause, TheMenuButtonLeavesForTheMainMenuAtNormalSpeed) {
    PausedMap m;
    m.input->PushKey(KeyCode::Escape, true);
    m.tw.Frames(2);
    ASSERT_TRUE(m.Frozen());
    m.Click("MenuButton");
    m.tw.Frames(2);
    EXPECT_EQ(m.tw->ActiveSceneIndex(), 2);
    // Time scale is global and would carry over into the menu if leaving did not restore it.
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
}

TEST(Map1Pause, SoundsMadeAfterTheStartStopWithThePauseAndResumeWithIt) {
    PausedMap m;
    // A sound the camera hub never saw: a source made in the middle of the match, playing a clip.
    AudioSource* late = m.tw.MakeWith<AudioSource>("LateSiren");
    late->clip = SilentClip("siren", 3.0f);
    late->Play();
    m.tw.Frames(10);
    m.input->PushKey(KeyCode::Escape, true);
    m.tw.Frames(2);
    ASSERT_TRUE(m.Frozen());
    const float held = late->time;
    m.tw.Frames(60);
    EXPECT_FLOAT_EQ(late->time, held) << "held while paused";
    m.Click("ResumeButton");
    ASSERT_TRUE(m.Running());
    m.tw.Frames(30);
    // 30 frames are about half a second, so 0.3 leaves some room for the sound to get going.
    EXPECT_GT(late->time, held + 0.3f) << "playing again after resume";

    // Leaving for the menu from the pause panel takes the sound pause along with the match.
    m.input->PushKey(KeyCode::Escape, false);
    m.tw.Frame();
    m.input->PushKey(KeyCode::Escape, true);
    m.tw.Frames(2);
    ASSERT_TRUE(m.Frozen());
    m.Click("MenuButton");
    m.tw.Frames(2);
    ASSERT_EQ(m.tw->ActiveSceneIndex(), 2);
    AudioSource* menuSound = m.tw.MakeWith<AudioSource>("MenuTune");
    menuSound->clip = SilentClip("tune", 3.0f);
    menuSound->Play();
    m.tw.Frames(30);
    EXPECT_GT(menuSound->time, 0.3f) << "the menu's sounds play";
}

TEST(Map1Pause, PowerUpBarsAndTimersStandStillWhilePaused) {
    PausedMap m;
    PowUI* pow = m.tw->FindWithTag(tags::kUI)->GetComponent<PowUI>();
    PlayerScript* hero = m.tw->FindWithTag(tags::kPlayer)->GetComponent<PlayerScript>();
    GameObject* speed = PickupTemplates::MakePowerUp(m.tw.world(), "Xlr8");
    speed->transform().SetPosition(hero->transform().Position());
    // Activated after it has been placed, so the pickup comes alive already on the hero.
    speed->SetActive(true);
    m.tw.Seconds(1.5);  // collectable after a second: the hero stands on it
    ASSERT_TRUE(pow->IsFast);
    m.tw.Seconds(1.0);
    Slider* slider = m.Find("SpeedBar")->GetComponentInChildren<Slider>();
    EXPECT_LT(slider->GetValue(), 100.0f);
    m.input->PushKey(KeyCode::Escape, true);
    m.tw.Frame();  // the bars step before the driver sees the key
    // The reference values are read after the pausing frame, since the bars still move during it.
    const float value = slider->GetValue(), timer = pow->fastTimer;
    const Vec2 at = pow->fastRect->anchoredPosition;
    m.tw.Frames(120);
    EXPECT_FLOAT_EQ(slider->GetValue(), value);
    EXPECT_FLOAT_EQ(pow->fastTimer, timer);
    EXPECT_FLOAT_EQ(pow->fastRect->anchoredPosition.y, at.y);
    // 2 is the boosted speed; the 120 paused frames, two seconds, must not use up the boost.
    EXPECT_FLOAT_EQ(hero->xSpeed, 2.0f) << "the boost waits too";
    m.Click("ResumeButton");
    m.tw.Seconds(1.0);
    EXPECT_LT(slider->GetValue(), value) << "drains again";
}

}  // namespace
}  // namespace dw::test
