// Buttons: press and release reach the operations bound by the scene, clicks need the release over
// the button, and hidden, disabled or covered buttons behave.
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiFixture.h"

namespace dw {
namespace {

// Drives a button with queued touch and mouse input and checks which bound operations run. The
// fixture lays out one button and binds its three events to a Counter on a separate object. A test
// queues input, steps a frame so the UI handles it, then reads the totals, the button's state or
// the image's tint. The totals keep growing through a test, so later checks include earlier
// presses.
class Counter : public Behaviour {
public:
    // lastArg starts at -1, a value no test binds, so reading 3 proves that the handler ran with
    // its argument.
    int pressed = 0, released = 0, clicked = 0, lastArg = -1;
    void Pressed() { ++pressed; }
    void Released() { ++released; }
    void Clicked() { ++clicked; }
    void WithArg(int id) { lastArg = id; }
};

class ButtonTest : public test::UiFixture {
protected:
    // The button spans x 540 to 740 and y 320 to 400. That makes (650, 370) and (700, 380) hits,
    // and (200, 200) and (100, 100) misses.
    void SetUp() override {
        UiFixture::SetUp();
        root = MakeCanvas();
        // 200x80 button centred at (640, 360).
        GameObject* b = MakeRect("Button", root, {0.5f, 0.5f}, {0, 0}, {200, 80});
        image = b->AddComponent<Image>();
        button = b->AddComponent<Button>();
        counter = tw.MakeWith<Counter>("Logic");
        button->onPress.Bind(counter, &Counter::Pressed);
        button->onRelease.Bind(counter, &Counter::Released);
        button->onClick.Bind(counter, &Counter::Clicked);
        // Without this frame the button would have no screen rect for the first touch to hit.
        tw.Frame();  // first layout
    }
    GameObject* root = nullptr;
    Image* image = nullptr;
    Button* button = nullptr;
    Counter* counter = nullptr;
};

TEST_F(ButtonTest, TouchPressAndReleaseReachTheBoundOperations) {
    Touch(InputEventType::TouchDown, 1, {640, 360});
    tw.Frame();
    EXPECT_EQ(counter->pressed, 1);
    EXPECT_EQ(counter->released, 0);
    EXPECT_TRUE(button->IsPressed());
    tw.Frame();
    EXPECT_EQ(counter->pressed, 1) << "holding is not pressing again";
    // The finger has slid 10 pixels each way but is still over the button, so the release counts
    // as a click too.
    Touch(InputEventType::TouchUp, 1, {650, 370});
    tw.Frame();
    EXPECT_EQ(counter->released, 1);
    EXPECT_EQ(counter->clicked, 1);
    EXPECT_FALSE(button->IsPressed());
}

TEST_F(ButtonTest, MouseClickAndReleaseOutside) {
    input->PushMouseButton(MouseButton::Left, true, {700, 380});
    tw.Frame();
    EXPECT_EQ(counter->pressed, 1);
    EXPECT_TRUE(input->MouseCapturedByUi()) << "a press on a button must not also aim";
    EXPECT_FALSE(input->DeviceAimHeld());
    input->PushMouseMove({100, 100});
    // The button that took the press still gets the release, wherever the pointer is. Only the
    // click depends on the position.
    input->PushMouseButton(MouseButton::Left, false, {100, 100});
    tw.Frame();
    EXPECT_EQ(counter->released, 1);
    EXPECT_EQ(counter->clicked, 0) << "released away from the button";

    // Pressed and released inside one frame still clicks.
    input->PushMouseButton(MouseButton::Left, true, {640, 360});
    // Both events wait in the queue for the same frame. Looking only at the final mouse state
    // would miss the press, so the events have to be handled one by one.
    input->PushMouseButton(MouseButton::Left, false, {640, 360});
    tw.Frame();
    EXPECT_EQ(counter->pressed, 2);
    EXPECT_EQ(counter->clicked, 1);
}

TEST_F(ButtonTest, PressesOutsideOrOnDisabledOrCoveredButtonsDoNothing) {
    Touch(InputEventType::TouchDown, 1, {200, 200});  // outside
    tw.Frame();
    Touch(InputEventType::TouchUp, 1, {200, 200});
    tw.Frame();
    EXPECT_EQ(counter->pressed, 0);

    button->interactable = false;
    Touch(InputEventType::TouchDown, 2, {640, 360});
    tw.Frame();
    Touch(InputEventType::TouchUp, 2, {640, 360});
    tw.Frame();
    EXPECT_EQ(counter->pressed + counter->clicked, 0);
    EXPECT_EQ(image->Tint(), button->disabledColor);
    // Restored before the panel is added, so that only the panel can be what stops the next touch.
    button->interactable = true;

    // A modal panel drawn later over the button swallows the touch.
    GameObject* panel = tw.Make("Panel", root);
    panel->AddComponent<RectTransform>()->Stretch();
    panel->AddComponent<Image>()->raycastTarget = true;
    // Lays out the stretched panel, so it has a rect over the button when the touch arrives.
    tw.Frame();
    Touch(InputEventType::TouchDown, 3, {640, 360});
    tw.Frame();
    EXPECT_EQ(counter->pressed, 0);
    Touch(InputEventType::TouchUp, 3, {640, 360});
    panel->SetActive(false);
    tw.Frame();
    // A new touch is needed: touch 3 went down on the panel, and hiding the panel does not hand it
    // to the button.
    Touch(InputEventType::TouchDown, 4, {640, 360});
    tw.Frame();
    EXPECT_EQ(counter->pressed, 1);
}

TEST_F(ButtonTest, HidingAHeldButtonReleasesIt) {
    Touch(InputEventType::TouchDown, 1, {640, 360});
    tw.Frame();
    // The check below comes before any frame, so the release has to be raised from within
    // SetActive. The later TouchUp must then add neither a second release nor a click.
    root->SetActive(false);  // the HUD is hidden (pause) while a finger is on the button
    EXPECT_EQ(counter->released, 1);
    Touch(InputEventType::TouchUp, 1, {640, 360});
    tw.Frame();
    EXPECT_EQ(counter->released, 1);
    EXPECT_EQ(counter->clicked, 0);
}

TEST_F(ButtonTest, DestroyedTargetIsSkippedAndArgumentsAreBound) {
    // The 3 is stored with the binding, since the click itself supplies no argument.
    button->onClick.Bind(counter, &Counter::WithArg, 3);
    Touch(InputEventType::TouchDown, 1, {640, 360});
    tw.Frame();
    Touch(InputEventType::TouchUp, 1, {640, 360});
    tw.Frame();
    EXPECT_EQ(counter->lastArg, 3);

    // The counter pointer must not be used after this, which is why the last check asks the button
    // instead.
    tw->Destroy(&counter->gameObject());
    tw.Frame();
    Touch(InputEventType::TouchDown, 1, {640, 360});
    tw.Frame();
    Touch(InputEventType::TouchUp, 1, {640, 360});
    tw.Frame();  // no crash: the handlers see a stale target and skip it
    EXPECT_FALSE(button->IsPressed());
}

TEST_F(ButtonTest, HoverAndPressedTint) {
    input->PushMouseMove({640, 360});
    tw.Frame();
    EXPECT_TRUE(button->IsHovered());
    EXPECT_EQ(image->Tint(), button->highlightedColor);
    input->PushMouseButton(MouseButton::Left, true, {640, 360});
    tw.Frame();
    // The pointer is still over the button, so this also shows that the pressed tint wins over the
    // highlighted one.
    EXPECT_EQ(image->Tint(), button->pressedColor);
    input->PushMouseButton(MouseButton::Left, false, {640, 360});
    input->PushMouseMove({10, 10});
    tw.Frame();
    EXPECT_FALSE(button->IsHovered());
    EXPECT_EQ(image->Tint(), button->normalColor);
}

TEST_F(ButtonTest, HandlersMayChangeTheirOwnEvent) {
    int extra = 0;
    button->onClick.Add([&] {
        button->onClick.Add([&] { ++extra; });  // added while the event runs: from the next click
    });
    for (int i = 0; i < 2; ++i) {
        Touch(InputEventType::TouchDown, 1, {640, 360});
        tw.Frame();
        Touch(InputEventType::TouchUp, 1, {640, 360});
        tw.Frame();
    }
    // The first click only adds the inner handler; the second runs it once and adds another. If a
    // handler added during the event also ran in that same click, the result would be 3.
    EXPECT_EQ(extra, 1);
    EXPECT_EQ(counter->clicked, 2);
}

}  // namespace
}  // namespace dw
