// The rebindable actions as the input system reads them: a rebound key moves or fires and the old
// key no longer does, the arrow keys until an action takes one, the D-pad, the swapped pad sticks and
// the back key.
#include <gtest/gtest.h>

#include "platform/app/Application.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "support/TestWorld.h"

namespace dw {
namespace {

// Feeds raw key and pad events into an InputSystem and reads back the movement axes, actions and
// back key that the current bindings make of them. Pushed events wait in a queue and show in the
// readings after the next tw.Frame(), so the tests go in push, frame, expect order. A rebind swaps
// in a whole InputBindings value, either a copy of the current set with one key changed or a
// default set edited in place. GoogleTest builds a new fixture, and so a new world and default
// bindings, for each test.
class BindingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Application::SetScreen(1280, 720, false);
        input = tw->AddSystem(std::make_unique<InputSystem>());
    }
    // The axis while `key` is held, then released.
    float AxisWhileHeld(KeyCode key, StickAxis axis) {
        input->PushKey(key, true);
        tw.Frame();
        const float v = input->GetAxis(axis);
        // The value is already sampled, so this release and its frame serve the next call. If W
        // were still held when S is tried, the two would cancel and read 0 instead of -1.
        input->PushKey(key, false);
        tw.Frame();
        return v;
    }
    // Copies the bindings in force, replaces one key and hands the whole set back, so earlier
    // rebinds survive. The enum value is the index into keys. Another action that already uses `k`
    // is left as it is.
    void Bind(InputAction a, KeyCode k) {
        InputBindings b = input->Bindings();
        b.keys[static_cast<size_t>(a)] = k;
        input->SetBindings(b);
    }
    test::TestWorld tw;
    InputSystem* input = nullptr;
};

// Up and right are +1, down and left are -1. Q and Space are the controls: Q is not a move key,
// and Space is bound to firing, so both leave the axis at 0.
TEST_F(BindingsTest, TheUsualKeysMoveUntilTheGameSetsOthers) {
    struct Case {
        KeyCode key;
        StickAxis axis;
        float value;
    } cases[] = {{KeyCode::W, StickAxis::Vertical, 1},       {KeyCode::S, StickAxis::Vertical, -1},
                 {KeyCode::A, StickAxis::Horizontal, -1},    {KeyCode::D, StickAxis::Horizontal, 1},
                 {KeyCode::UpArrow, StickAxis::Vertical, 1}, {KeyCode::LeftArrow, StickAxis::Horizontal, -1},
                 {KeyCode::Q, StickAxis::Horizontal, 0},     {KeyCode::Space, StickAxis::Vertical, 0}};
    for (const Case& c : cases) EXPECT_EQ(AxisWhileHeld(c.key, c.axis), c.value) << static_cast<int>(c.key);
}

TEST_F(BindingsTest, AReboundMoveKeyMovesAndTheOldOneNoLongerDoes) {
    struct Case {
        InputAction action;
        KeyCode oldKey, newKey;
        StickAxis axis;
        float value;
    } cases[] = {{InputAction::MoveUp, KeyCode::W, KeyCode::I, StickAxis::Vertical, 1},
                 {InputAction::MoveDown, KeyCode::S, KeyCode::K, StickAxis::Vertical, -1},
                 {InputAction::MoveLeft, KeyCode::A, KeyCode::J, StickAxis::Horizontal, -1},
                 {InputAction::MoveRight, KeyCode::D, KeyCode::L, StickAxis::Horizontal, 1}};
    for (const Case& c : cases) {
        input->SetBindings(InputBindings{});
        Bind(c.action, c.newKey);
        EXPECT_EQ(AxisWhileHeld(c.newKey, c.axis), c.value) << static_cast<int>(c.newKey);
        EXPECT_EQ(AxisWhileHeld(c.oldKey, c.axis), 0.0f) << static_cast<int>(c.oldKey);
    }
}

TEST_F(BindingsTest, AnArrowKeyMovesUntilAnActionTakesIt) {
    EXPECT_EQ(AxisWhileHeld(KeyCode::RightArrow, StickAxis::Horizontal), 1.0f);
    Bind(InputAction::Reload, KeyCode::RightArrow);
    EXPECT_EQ(AxisWhileHeld(KeyCode::RightArrow, StickAxis::Horizontal), 0.0f);
    // AxisWhileHeld let the key go and ran a frame, so this counts as a fresh press and gives
    // GetActionDown its edge.
    input->PushKey(KeyCode::RightArrow, true);
    tw.Frame();
    EXPECT_TRUE(Input::GetActionDown(InputAction::Reload));
    // The arrow is physically down here, yet it no longer counts as movement once Reload owns it.
    EXPECT_FALSE(input->DeviceMoveHeld());
}

TEST_F(BindingsTest, AReboundFireKeyFiresAndSpaceNoLongerDoes) {
    input->PushKey(KeyCode::Space, true);
    tw.Frame();
    EXPECT_TRUE(Input::GetAction(InputAction::Fire));
    input->PushKey(KeyCode::Space, false);
    Bind(InputAction::Fire, KeyCode::F);
    // Runs the Space release under the new binding, so the press that follows is a new one and its
    // failure to fire comes from the binding.
    tw.Frame();
    input->PushKey(KeyCode::Space, true);
    tw.Frame();
    EXPECT_FALSE(Input::GetAction(InputAction::Fire));
    input->PushKey(KeyCode::F, true);
    tw.Frame();
    EXPECT_TRUE(Input::GetActionDown(InputAction::Fire));
    EXPECT_TRUE(Input::GetAction(InputAction::Fire));
    tw.Frame();
    EXPECT_FALSE(Input::GetActionDown(InputAction::Fire)) << "down only in the frame it went down";
    EXPECT_TRUE(Input::GetAction(InputAction::Fire));
}

TEST_F(BindingsTest, TheDpadMovesAndTheShoulderFiresThroughTheirBindings) {
    input->PushGamepadButton(GamepadButton::DpadLeft, true);
    input->PushGamepadButton(GamepadButton::RightShoulder, true);
    tw.Frame();
    EXPECT_EQ(input->GetAxis(StickAxis::Horizontal), -1.0f);
    EXPECT_TRUE(input->DeviceMoveHeld());
    EXPECT_TRUE(Input::GetAction(InputAction::Fire));
    // Starts from the defaults and changes just the pad button of MoveLeft. DpadLeft stays pressed
    // throughout, so the 0 below is due to the binding and not to a release.
    InputBindings b;
    b.pad[static_cast<size_t>(InputAction::MoveLeft)] = GamepadButton::North;
    input->SetBindings(b);
    tw.Frame();
    EXPECT_EQ(input->GetAxis(StickAxis::Horizontal), 0.0f) << "the D-pad left no longer moves";
    input->PushGamepadButton(GamepadButton::North, true);
    tw.Frame();
    EXPECT_EQ(input->GetAxis(StickAxis::Horizontal), -1.0f);
}

TEST_F(BindingsTest, SwappedSticksMoveWithTheRightPadStickAndAimWithTheLeft) {
    input->PushGamepadAxis(GamepadAxis::LeftX, 1.0f);
    input->PushGamepadAxis(GamepadAxis::RightY, -1.0f);
    tw.Frame();
    EXPECT_EQ(input->GetAxis(StickAxis::Horizontal), 1.0f);
    EXPECT_EQ(input->GetAxis(StickAxis::VerticalR), -1.0f);
    EXPECT_EQ(input->GetAxis(StickAxis::Vertical), 0.0f);
    InputBindings b;
    // No stick event is pushed after this, as the system keeps the last pad values. LeftX 1 moves
    // from Horizontal to HorizontalR, and RightY -1 moves from VerticalR to Vertical.
    b.swapSticks = true;
    input->SetBindings(b);
    tw.Frame();
    EXPECT_EQ(input->GetAxis(StickAxis::Horizontal), 0.0f);
    EXPECT_EQ(input->GetAxis(StickAxis::Vertical), -1.0f) << "the right stick moves";
    EXPECT_EQ(input->GetAxis(StickAxis::HorizontalR), 1.0f) << "the left stick aims";
    EXPECT_EQ(input->GetAxis(StickAxis::VerticalR), 0.0f);
    // The trigger still holds the aim stick, and the keys still move.
    input->PushGamepadAxis(GamepadAxis::RightTrigger, 0.8f);
    // With the sticks swapped, Horizontal comes from the right stick's X, which rests at 0, so the
    // -1 can come from the A key alone.
    input->PushKey(KeyCode::A, true);
    tw.Frame();
    EXPECT_TRUE(input->DeviceAimHeld());
    EXPECT_EQ(input->GetAxis(StickAxis::Horizontal), -1.0f);
}

TEST_F(BindingsTest, TheBackKeyIsThePauseBindingAndEscapeWhileNoOtherActionHasIt) {
    struct Case {
        const char* name;
        KeyCode pauseKey;
        KeyCode otherEscapeAction;  // None: Escape is on no other action
        KeyCode press;
        bool back;
    } cases[] = {{"usual Escape", KeyCode::Escape, KeyCode::None, KeyCode::Escape, true},
                 {"rebound to P", KeyCode::P, KeyCode::None, KeyCode::P, true},
                 {"Escape stays the phone's back key", KeyCode::P, KeyCode::None, KeyCode::Escape, true},
                 {"Escape taken by reload", KeyCode::P, KeyCode::Escape, KeyCode::Escape, false},
                 {"another key", KeyCode::Escape, KeyCode::None, KeyCode::Q, false}};
    for (const Case& c : cases) {
        InputBindings b;
        b.keys[static_cast<size_t>(InputAction::Pause)] = c.pauseKey;
        // otherEscapeAction works as a flag: anything but None puts Escape on Reload.
        if (c.otherEscapeAction != KeyCode::None)
            b.keys[static_cast<size_t>(InputAction::Reload)] = KeyCode::Escape;
        input->SetBindings(b);
        input->PushKey(c.press, true);
        tw.Frame();
        EXPECT_EQ(Input::GetBackDown(), c.back) << c.name;
        // Released and framed so that the next case, which may press the same key, gets a new down
        // edge.
        input->PushKey(c.press, false);
        tw.Frame();
    }
    // The last case's bindings are dropped first, so Start is tested against the default pad
    // binding.
    input->SetBindings(InputBindings{});
    input->PushGamepadButton(GamepadButton::Start, true);
    tw.Frame();
    EXPECT_TRUE(Input::GetBackDown()) << "the pad's Start";
}

}  // namespace
}  // namespace dw
