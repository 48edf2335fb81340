// On-screen sticks: a drag gives the named axes (0 at rest, clamped at the rim), the area reports
// a finger on it, and the desktop mapping holds the same sticks.
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/UiFixture.h"

namespace dw {
namespace {

class JoystickTest : public test::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        root = MakeCanvas();
        // Move stick: 200x200 area centred at (200, 200) from the bottom-left; aim stick mirrored.
        move = MakeStick("MoveJ", {0, 0}, {200, 200}, JoystickRole::Move);
        aim = MakeStick("FireJ", {1, 0}, {-200, 200}, JoystickRole::Aim);
        tw.Frame();
    }
    Joystick* MakeStick(const std::string& name, Vec2 anchor, Vec2 pos, JoystickRole role) {
        GameObject* area = MakeRect(name, root, anchor, pos, {200, 200});
        area->AddComponent<Image>();
        Joystick* j = area->AddComponent<Joystick>();
        j->role = role;
        GameObject* knobObj = MakeRect("Knob", area, {0.5f, 0.5f}, {0, 0}, {60, 60});
        knobObj->AddComponent<Image>();
        j->knob = knobObj->GetComponent<RectTransform>();
        return j;
    }
    GameObject* root = nullptr;
    Joystick* move = nullptr;
    Joystick* aim = nullptr;
};

TEST_F(JoystickTest, DragGivesAxesZeroAtRestAndClampsAtTheRim) {
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_FALSE(move->IsHeld());
    Touch(InputEventType::TouchDown, 1, Px(200, 200));  // the centre
    tw.Frame();
    EXPECT_TRUE(move->IsHeld());
    EXPECT_TRUE(move->IsTouched());
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);

    // Finger offset from the centre (reference units, y up) -> axes; the radius is 100.
    const struct {
        Vec2 offset;
        float h, v;
    } cases[] = {
        {{50, 0}, 0.5f, 0}, {{0, 100}, 0, 1},         {{-30, -40}, -0.3f, -0.4f},
        {{300, 0}, 1, 0},   {{300, 400}, 0.6f, 0.8f},  // past the rim: full deflection, same direction
    };
    for (const auto& c : cases) {
        Touch(InputEventType::TouchMove, 1, Px(200 + c.offset.x, 200 + c.offset.y));
        tw.Frame();
        EXPECT_NEAR(Input::GetAxis("Horizontal"), c.h, 1e-4f) << c.offset.x << "," << c.offset.y;
        EXPECT_NEAR(Input::GetAxis("Vertical"), c.v, 1e-4f) << c.offset.x << "," << c.offset.y;
        EXPECT_EQ(Input::GetAxis("HorizontalR"), 0.0f);
        // The knob shows the deflection by its anchored position.
        EXPECT_NEAR(move->knob->anchoredPosition.x, c.h * 100.0f, 1e-2f);
    }
    Touch(InputEventType::TouchUp, 1, Px(500, 600));
    tw.Frame();
    EXPECT_FALSE(move->IsHeld());
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);
}

TEST_F(JoystickTest, TwoFingersDriveBothSticks) {
    Touch(InputEventType::TouchDown, 1, Px(200, 200));
    Touch(InputEventType::TouchDown, 2, Px(1080, 200));
    tw.Frame();
    Touch(InputEventType::TouchMove, 1, Px(200, 250));
    Touch(InputEventType::TouchMove, 2, Px(1030, 200));
    tw.Frame();
    EXPECT_TRUE(move->IsHeld());
    EXPECT_TRUE(aim->IsHeld());
    EXPECT_NEAR(Input::GetAxis("Vertical"), 0.5f, 1e-4f);
    EXPECT_NEAR(Input::GetAxis("HorizontalR"), -0.5f, 1e-4f);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    // A touch that starts off the stick and slides onto it does not take it.
    Touch(InputEventType::TouchUp, 2, Px(1030, 200));
    Touch(InputEventType::TouchDown, 3, Px(640, 600));
    tw.Frame();
    Touch(InputEventType::TouchMove, 3, Px(1080, 200));
    tw.Frame();
    EXPECT_FALSE(aim->IsHeld());
}

TEST_F(JoystickTest, PressAndReleaseEventsFollowTheHeldState) {
    int presses = 0, releases = 0;
    aim->onPress.Add([&] { ++presses; });
    aim->onRelease.Add([&] { ++releases; });
    Touch(InputEventType::TouchDown, 5, Px(1080, 200));
    tw.Frame();
    tw.Frame();
    EXPECT_EQ(presses, 1);
    Touch(InputEventType::TouchUp, 5, Px(1080, 200));
    tw.Frame();
    EXPECT_EQ(releases, 1);
    // Hiding the HUD while held releases the stick and its axes.
    Touch(InputEventType::TouchDown, 6, Px(1080, 250));
    tw.Frame();
    EXPECT_GT(Input::GetAxis("VerticalR"), 0.0f);
    root->SetActive(false);
    EXPECT_EQ(releases, 2);
    tw.Frame();
    EXPECT_EQ(Input::GetAxis("VerticalR"), 0.0f);
}

TEST_F(JoystickTest, DesktopMappingHoldsTheSameSticks) {
    // Move keys hold the move stick and show on its knob.
    input->PushKey(KeyCode::D, true);
    tw.Frame();
    EXPECT_TRUE(move->IsHeld());
    EXPECT_FALSE(move->IsTouched());
    EXPECT_EQ(Input::GetAxis("Horizontal"), 1.0f);
    EXPECT_NEAR(move->knob->anchoredPosition.x, 100.0f, 1e-3f);
    input->PushKey(KeyCode::D, false);
    tw.Frame();
    EXPECT_FALSE(move->IsHeld());

    // The left mouse button away from the controls holds the aim stick; the mouse aims.
    Input::SetAimOrigin({640, 360});
    input->PushMouseButton(MouseButton::Left, true, {640, 200});
    tw.Frame();
    EXPECT_TRUE(aim->IsHeld());
    EXPECT_NEAR(Input::GetAxis("VerticalR"), 1.0f, 1e-5f);
    input->PushMouseButton(MouseButton::Left, false, {640, 200});
    tw.Frame();
    EXPECT_FALSE(aim->IsHeld());

    // A click on a button does not fire.
    GameObject* b = MakeRect("Pause", root, {0.5f, 1.0f}, {0, -50}, {100, 60});
    b->AddComponent<Image>();
    b->AddComponent<Button>();
    tw.Frame();
    input->PushMouseButton(MouseButton::Left, true, Px(640, 670));
    tw.Frame();
    EXPECT_FALSE(aim->IsHeld());
    EXPECT_EQ(Input::GetAxis("HorizontalR"), 0.0f);
    input->PushMouseButton(MouseButton::Left, false, Px(640, 670));
    tw.Frame();

    // The gamepad: left stick moves, right trigger holds the aim stick.
    input->PushGamepadAxis(GamepadAxis::LeftY, 1.0f);
    input->PushGamepadAxis(GamepadAxis::RightTrigger, 1.0f);
    tw.Frame();
    EXPECT_TRUE(move->IsHeld());
    EXPECT_TRUE(aim->IsHeld());
}

TEST_F(JoystickTest, DeadZoneAndDegenerateArea) {
    move->deadZone = 0.2f;
    Touch(InputEventType::TouchDown, 1, Px(210, 205));  // 0.11 from the centre
    tw.Frame();
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_TRUE(move->IsHeld());
    Touch(InputEventType::TouchUp, 1, Px(210, 205));
    tw.Frame();

    move->GetComponent<RectTransform>()->sizeDelta = {0, 0};  // nothing to hit, nothing to divide by
    tw.Frame();
    Touch(InputEventType::TouchDown, 2, Px(200, 200));
    tw.Frame();
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);
}

}  // namespace
}  // namespace dw
