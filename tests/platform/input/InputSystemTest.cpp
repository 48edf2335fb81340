// Input state across frames: key edges, touch phases, the primary pointer and the stick axes.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/app/Application.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "support/TestWorld.h"

namespace dw {
namespace {

// Pushes device events into an InputSystem frame by frame and reads the result, partly through the
// static Input facade and partly from the system itself. Events queue up until tw.Frame() digests
// them; down and up edges then last one frame, while held state and stick values persist until
// another event changes them. Touches carry a phase that advances with the frames, and an ended or
// canceled touch stays listed for one frame before it goes. Keys, pad, mouse and virtual axes all
// feed the same named axes.
class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        Application::SetScreen(1280, 720, false);
        // The system has to be added by hand: a bare TestWorld has none, and the facade then reads
        // idle, as the last test shows. The world takes it over through the unique_ptr, and
        // `input` is a plain pointer for pushing events.
        input = tw->AddSystem(std::make_unique<InputSystem>());
    }
    test::TestWorld tw;
    InputSystem* input = nullptr;
};

TEST_F(InputTest, KeyDownHeldUpAcrossFrames) {
    const KeyCode keys[] = {KeyCode::Escape, KeyCode::Space, KeyCode::LeftShift,
                            KeyCode::W,      KeyCode::F12,   KeyCode::LeftArrow};
    // Each key runs through press, repeat, release and a quiet frame, and so ends idle before the
    // next one starts.
    for (KeyCode k : keys) {
        input->PushKey(k, true);
        tw.Frame();
        EXPECT_TRUE(Input::GetKeyDown(k));
        EXPECT_TRUE(Input::GetKey(k));
        EXPECT_FALSE(Input::GetKeyUp(k));

        input->PushKey(k, true);  // auto-repeat is not a new press
        tw.Frame();
        EXPECT_FALSE(Input::GetKeyDown(k));
        EXPECT_TRUE(Input::GetKey(k));

        input->PushKey(k, false);
        tw.Frame();
        EXPECT_FALSE(Input::GetKey(k));
        EXPECT_TRUE(Input::GetKeyUp(k));

        // A frame without events: the up edge has to vanish by itself.
        tw.Frame();
        EXPECT_FALSE(Input::GetKeyUp(k));
        EXPECT_FALSE(Input::GetKeyDown(k));
    }
    // A press and release inside one frame still shows the press.
    input->PushKey(KeyCode::Space, true);
    input->PushKey(KeyCode::Space, false);
    tw.Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    // Out-of-range key codes are ignored, not read past the tables.
    input->PushKey(static_cast<KeyCode>(250), true);
    tw.Frame();
    EXPECT_FALSE(Input::GetKey(static_cast<KeyCode>(250)));
}

TEST_F(InputTest, TouchPhasesAndMovement) {
    input->PushTouch(InputEventType::TouchDown, 7, {100, 200});
    tw.Frame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 7);

    // With no event for the finger, Began turns into Stationary and the delta is zero.
    tw.Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(0, 0));

    // Two moves in one frame merge into one. The delta runs from the last frame's position to the
    // final one, (130 - 100, 190 - 200) = (30, -10), and the stop at (110, 195) is not reported.
    input->PushTouch(InputEventType::TouchMove, 7, {110, 195});
    input->PushTouch(InputEventType::TouchMove, 7, {130, 190});
    tw.Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(30, -10));  // whole frame's movement
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(130, 190));

    // A second finger joins; the first stays first.
    input->PushTouch(InputEventType::TouchDown, 9, {900, 500});
    tw.Frame();
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 7);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);

    input->PushTouch(InputEventType::TouchUp, 7, {130, 190});
    tw.Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // The ended touch drops out and finger 9 slides from index 1 to index 0. An index is therefore
    // good for one frame; fingerId is what follows a finger over time.
    tw.Frame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 9);

    // Events for unknown fingers change nothing; an index past the end reads a default touch.
    input->PushTouch(InputEventType::TouchMove, 1234, {1, 1});
    input->PushTouch(InputEventType::TouchUp, 1234, {1, 1});
    tw.Frame();
    EXPECT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(5).fingerId, 0);
}

// A touch has one phase per frame, so the Ended of a quick tap is held back to the next frame and
// a polling reader sees both. Keys differ: their down and up edges can both be true in the same
// frame.
TEST_F(InputTest, TapWithinOneFrameShowsBeganThenEnded) {
    input->PushTouch(InputEventType::TouchDown, 3, {50, 60});
    input->PushTouch(InputEventType::TouchUp, 3, {50, 60});
    tw.Frame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::GetPointerDown());
    tw.Frame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetPointerUp());
    tw.Frame();
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, MoreFingersThanTrackedAreIgnored) {
    // The ids from 100 upward are distinct, so each event asks for a touch slot of its own and the
    // last five find none.
    for (int i = 0; i < InputSystem::kMaxTouches + 5; ++i)
        input->PushTouch(InputEventType::TouchDown, 100 + i, {1.0f * i, 1});
    tw.Frame();
    EXPECT_EQ(Input::TouchCount(), InputSystem::kMaxTouches);
}

TEST_F(InputTest, PrimaryPointerIsFirstTouchElseMouse) {
    input->PushMouseButton(MouseButton::Left, true, {400, 300});
    tw.Frame();
    EXPECT_TRUE(Input::GetPointerDown());
    EXPECT_TRUE(Input::GetPointer());
    EXPECT_EQ(Input::PointerPosition(), Vec2(400, 300));

    // The left mouse button stays down here. The new touch takes over as primary pointer, so
    // GetPointerDown reports a press again although the mouse has not been clicked.
    input->PushTouch(InputEventType::TouchDown, 1, {10, 20});
    tw.Frame();
    EXPECT_EQ(Input::PointerPosition(), Vec2(10, 20));
    EXPECT_TRUE(Input::GetPointerDown());

    input->PushTouch(InputEventType::TouchUp, 1, {10, 20});
    tw.Frame();
    EXPECT_TRUE(Input::GetPointerUp());
    // The touch is still the primary pointer in its Ended frame; one more frame removes it and the
    // mouse takes over.
    tw.Frame();
    // Back to the mouse, still held.
    EXPECT_EQ(Input::PointerPosition(), Vec2(400, 300));
    EXPECT_TRUE(Input::GetPointer());
    input->PushMouseButton(MouseButton::Left, false, {420, 300});
    tw.Frame();
    EXPECT_TRUE(Input::GetPointerUp());
    EXPECT_FALSE(Input::GetPointer());
}

TEST_F(InputTest, FocusLossReleasesEverything) {
    input->PushKey(KeyCode::W, true);
    input->PushMouseButton(MouseButton::Left, true, {10, 10});
    input->PushTouch(InputEventType::TouchDown, 4, {5, 5});
    input->PushGamepadButton(GamepadButton::South, true);
    tw.Frame();
    // A second frame lets the down edges pass and the touch leave Began, so the focus loss meets
    // input that is simply held.
    tw.Frame();
    // Losing focus acts as a release of what is held: the key gives a normal up edge, while the
    // touch ends as Canceled instead of Ended so that it is not taken for a tap.
    input->Push(InputEvent::Of(InputEventType::FocusLost));
    tw.Frame();
    EXPECT_FALSE(Input::GetKey(KeyCode::W));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
    EXPECT_FALSE(Input::GetMouseButton(MouseButton::Left));
    EXPECT_FALSE(input->GetGamepadButton(GamepadButton::South));
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    tw.Frame();
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);
}

TEST_F(InputTest, KeyboardDrivesTheMoveAxes) {
    // None fills the second slot for single keys and is skipped. Opposite keys cancel to 0, and W
    // with D gives (1, 1): the axes are independent and the diagonal is not scaled to length 1.
    const struct {
        KeyCode keys[2];
        float h, v;
    } cases[] = {
        {{KeyCode::W, KeyCode::None}, 0, 1},
        {{KeyCode::S, KeyCode::None}, 0, -1},
        {{KeyCode::A, KeyCode::None}, -1, 0},
        {{KeyCode::RightArrow, KeyCode::None}, 1, 0},
        {{KeyCode::W, KeyCode::D}, 1, 1},
        {{KeyCode::A, KeyCode::D}, 0, 0},
        {{KeyCode::UpArrow, KeyCode::DownArrow}, 0, 0},
    };
    for (const auto& c : cases) {
        for (KeyCode k : c.keys)
            if (k != KeyCode::None) input->PushKey(k, true);
        tw.Frame();
        EXPECT_EQ(Input::GetAxis("Horizontal"), c.h);
        EXPECT_EQ(Input::GetAxis("Vertical"), c.v);
        // Follows the resulting axes and not the keys, so A and D held together do not count as
        // moving.
        EXPECT_EQ(input->DeviceMoveHeld(), c.h != 0 || c.v != 0);
        EXPECT_EQ(Input::GetAxis("HorizontalR"), 0.0f);
        for (KeyCode k : c.keys)
            if (k != KeyCode::None) input->PushKey(k, false);
        tw.Frame();
        EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    }
    // An unknown axis name reads as 0 instead of failing.
    EXPECT_EQ(Input::GetAxis("NoSuchAxis"), 0.0f);
}

TEST_F(InputTest, MouseAimsTheRightStickFromTheAimOrigin) {
    // The aim is the direction from this screen point to the pointer, scaled to length 1 with y
    // flipped. For (700, 300) the offset is 100 right and 100 up, and 100 / 141.42 gives 0.7071 on
    // both axes. (600, 650) is 250 pixels away and still gives exactly one unit down, so distance
    // plays no part.
    Input::SetAimOrigin({600, 400});
    // Pointer position -> expected (HorizontalR, VerticalR); screen y grows downward.
    const struct {
        Vec2 pointer;
        float h, v;
    } cases[] = {
        {{700, 400}, 1, 0},
        {{600, 300}, 0, 1},
        {{500, 400}, -1, 0},
        {{600, 650}, 0, -1},
        {{700, 300}, 0.70710678f, 0.70710678f},
    };
    input->PushMouseMove({700, 400});
    tw.Frame();
    EXPECT_EQ(Input::GetAxis("HorizontalR"), 0.0f) << "no aim without the button";
    EXPECT_FALSE(input->DeviceAimHeld());
    input->PushMouseButton(MouseButton::Left, true, {700, 400});
    tw.Frame();
    EXPECT_TRUE(input->DeviceAimHeld());
    for (const auto& c : cases) {
        input->PushMouseMove(c.pointer);
        tw.Frame();
        EXPECT_NEAR(Input::GetAxis("HorizontalR"), c.h, 1e-5f) << c.pointer.x << "," << c.pointer.y;
        EXPECT_NEAR(Input::GetAxis("VerticalR"), c.v, 1e-5f) << c.pointer.x << "," << c.pointer.y;
        EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);  // aiming never moves
    }
    // On the origin itself there is no direction.
    input->PushMouseMove({600, 400});
    tw.Frame();
    EXPECT_EQ(Input::GetAxis("HorizontalR"), 0.0f);
    EXPECT_EQ(Input::GetAxis("VerticalR"), 0.0f);
    // A press the UI claimed does not aim.
    input->SetMouseCapturedByUi(true);
    input->PushMouseMove({700, 400});
    tw.Frame();
    EXPECT_EQ(Input::GetAxis("HorizontalR"), 0.0f);
    EXPECT_FALSE(input->DeviceAimHeld());
    input->PushMouseButton(MouseButton::Left, false, {700, 400});
    tw.Frame();
    EXPECT_EQ(Input::GetAxis("HorizontalR"), 0.0f);
}

TEST_F(InputTest, GamepadSticksAndTrigger) {
    // A small deflection is treated as rest, both for the axis and for DeviceMoveHeld.
    input->PushGamepadAxis(GamepadAxis::LeftX, 0.15f);  // inside the dead zone
    tw.Frame();
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_FALSE(input->DeviceMoveHeld());

    input->PushGamepadAxis(GamepadAxis::LeftX, 1.0f);
    input->PushGamepadAxis(GamepadAxis::RightY, -1.0f);
    input->PushGamepadAxis(GamepadAxis::RightTrigger, 0.8f);
    tw.Frame();
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 1.0f, 1e-5f);
    EXPECT_NEAR(Input::GetAxis("VerticalR"), -1.0f, 1e-5f);
    EXPECT_TRUE(input->DeviceMoveHeld());
    EXPECT_TRUE(input->DeviceAimHeld());

    // Junk values are clamped or dropped, never passed on.
    input->PushGamepadAxis(GamepadAxis::LeftX, 7.0f);
    // NaN has to end up as 0. The LeftX test would catch a NaN too, since NaN <= 1 is false.
    input->PushGamepadAxis(GamepadAxis::RightY, std::nanf(""));
    tw.Frame();
    EXPECT_LE(Input::GetAxis("Horizontal"), 1.0f);
    EXPECT_EQ(Input::GetAxis("VerticalR"), 0.0f);

    // Pad values persist between events, so a disconnect has to clear them, or a stick that was
    // pushed at that moment would go on moving the player.
    input->Push(InputEvent::Of(InputEventType::GamepadDisconnected));
    tw.Frame();
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_FALSE(input->DeviceAimHeld());
}

TEST_F(InputTest, StrongestSourceWinsAndQueueOverflowDrops) {
    // A virtual axis keeps its value over frames. With D held the larger magnitude wins, giving 1
    // and not the sum 0.6, and once D is up the -0.4 shows again.
    input->SetVirtualAxis("Horizontal", -0.4f);
    input->PushKey(KeyCode::D, true);
    tw.Frame();
    EXPECT_EQ(Input::GetAxis("Horizontal"), 1.0f);
    input->PushKey(KeyCode::D, false);
    tw.Frame();
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.4f, 1e-6f);
    // Writing to an unknown axis is refused with false, where reading one gives 0.
    EXPECT_FALSE(input->SetVirtualAxis("Sideways", 1.0f));

    // The frame above emptied the queue, so exactly kQueueCapacity events fit. The next one is
    // refused and counted, and after another frame there is room again.
    for (size_t i = 0; i < InputSystem::kQueueCapacity; ++i)
        ASSERT_TRUE(input->Push(InputEvent::MouseMove({1, 1})));
    EXPECT_FALSE(input->Push(InputEvent::Key(KeyCode::Space, true)));
    EXPECT_EQ(input->DroppedEvents(), 1u);
    tw.Frame();
    EXPECT_TRUE(input->Push(InputEvent::Key(KeyCode::Space, true)));
}

TEST(InputFacade, WithoutASystemEverythingReadsIdle) {
    // A plain TEST, because the fixture would add the InputSystem that has to be absent here.
    test::TestWorld tw;
    tw.Frame();
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_FALSE(Input::GetPointer());
    Input::SetAimOrigin({1, 1});  // harmless
}

}  // namespace
}  // namespace dw
