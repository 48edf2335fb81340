// Input state machine: events queued between frames become this frame's keys, touches, pointer and axes.
#include "platform/input/InputSystem.h"

#include <cmath>

#include "platform/app/Application.h"
#include "platform/core/Log.h"

namespace dw {

namespace {
// Collects raw events through Push and turns them into per-frame state when BeginFrame runs.
// BeginFrame clears the one-frame edges, ages the touches, applies the queued events in arrival
// order and then works out touch movement. The const queries only read that state, so their device
// answers stay the same until the next BeginFrame. Axis queries combine keys, pad and mouse with
// virtual axis values, which bypass the queue and count as soon as they are set.
const Touch kNoTouch{};

// Picks the value further from zero and keeps its sign: -1 and 0.4 give -1. On a tie the first
// argument wins, so the order of arguments at the call sites sets the priority.
float Strongest(float a, float b) {
    return std::fabs(b) > std::fabs(a) ? b : a;
}
}  // namespace

// Both buffers get the full capacity because BeginFrame swaps them; whichever one serves as the
// queue can then fill up without reallocating.
InputSystem::InputSystem() {
    queue_.reserve(kQueueCapacity);
    processing_.reserve(kQueueCapacity);
}

bool InputSystem::Push(const InputEvent& event) {
    if (queue_.size() >= kQueueCapacity) {
        // The counter rises with each refused event, but the warning is logged only as it leaves
        // zero, so a flood of events does not flood the log too.
        if (dropped_++ == 0) Log::Warn("input queue full; events are dropped");
        return false;
    }
    queue_.push_back(event);
    return true;
}

void InputSystem::SetVirtualAxis(StickAxis axis, float value) {
    // A NaN would pass through comparisons unpredictably, so non-finite input becomes a centred
    // stick before the clamp. The stored value holds across frames, since BeginFrame does not
    // reset it; whoever sets it must also set it back to 0.
    if (!std::isfinite(value)) value = 0.0f;
    virtualAxis_[static_cast<size_t>(axis)] = Clamp(value, -1.0f, 1.0f);
}

bool InputSystem::SetVirtualAxis(std::string_view name, float value) {
    StickAxis axis;
    // The axis variable is uninitialised until parsing succeeds, so this check must come before
    // its use. An unknown name changes nothing.
    if (!ParseAxisName(name, axis)) return false;
    SetVirtualAxis(axis, value);
    return true;
}

Vec2 InputSystem::AimOrigin() const {
    if (hasAimOrigin_) return aimOrigin_;
    // Until an origin has been set, the mouse aims from the middle of the screen.
    return {Application::ScreenWidth() * 0.5f, Application::ScreenHeight() * 0.5f};
}

// Only edges and the wheel are cleared here; held keys, held buttons and pad axes carry over until
// an event changes them. The clearing must come before the events are applied, or this frame's
// presses would be wiped before anyone could read them.
void InputSystem::BeginFrame() {
    keyDown_.fill(false);
    keyUp_.fill(false);
    mouseDown_.fill(false);
    mouseUp_.fill(false);
    padDown_.fill(false);
    padUp_.fill(false);
    focusLost_ = false;
    mousePrevious_ = mousePosition_;
    mouseWheel_ = 0.0f;

    // Last frame's ended touches leave; the rest stand still until an event moves them. A touch that
    // began and ended within one frame shows Began first and Ended now, so no tap is lost.
    int kept = 0;
    for (int i = 0; i < touchCount_; ++i) {
        Touch t = touches_[i];
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) continue;
        // For example, a down and an up in one batch read as Began this frame, Ended in the next,
        // and are gone in the one after. The flag is read before the slots are rewritten below.
        const bool endNow = touchEndPending_[i];
        t.phase = endNow ? TouchPhase::Ended : TouchPhase::Stationary;
        t.deltaPosition = {0, 0};
        // Compacts in place: kept never exceeds i, so no unread touch is overwritten. The position
        // and pending arrays move along with it, because all three share one index.
        touches_[kept] = t;
        touchPrevious_[kept] = t.position;
        touchEndPending_[kept] = false;
        ++kept;
    }
    touchCount_ = kept;

    // Swap so events pushed while we apply (by a handler) wait for the next frame.
    processing_.swap(queue_);
    queue_.clear();
    // The range stays valid even if a handler pushes, because Push appends to the other buffer.
    for (const InputEvent& e : processing_) Apply(e);
    processing_.clear();

    for (int i = 0; i < touchCount_; ++i) {
        Touch& t = touches_[i];
        // Measured after all events, so several moves add up: from x 10 to 14 to 20 gives a delta
        // of 10. Touches that began this frame keep a zero delta. New touches are only appended
        // during the pass, so the indexes still match the saved positions.
        if (t.phase != TouchPhase::Began) t.deltaPosition = t.position - touchPrevious_[i];
    }
}

int InputSystem::FindTouch(int64_t id) const {
    for (int i = 0; i < touchCount_; ++i) {
        if (touches_[i].fingerId == id) return i;
    }
    return -1;
}

void InputSystem::Apply(const InputEvent& e) {
    switch (e.type) {
        case InputEventType::KeyDown: {
            const int k = Index(e.key);
            // Only a real change makes an edge. A press and release in one batch leaves both edges
            // set and the key not held, so a quick tap shows in GetKeyDown though GetKey is
            // already false.
            if (k < 0 || keyHeld_[k]) return;  // repeats and unknown keys
            keyHeld_[k] = true;
            keyDown_[k] = true;
            return;
        }
        case InputEventType::KeyUp: {
            const int k = Index(e.key);
            if (k < 0 || !keyHeld_[k]) return;
            keyHeld_[k] = false;
            keyUp_[k] = true;
            return;
        }
        case InputEventType::MouseMove:
            mousePresent_ = true;
            mousePosition_ = e.position;
            return;
        case InputEventType::MouseButtonDown:
        case InputEventType::MouseButtonUp: {
            mousePresent_ = true;
            mousePosition_ = e.position;
            const size_t b = static_cast<size_t>(e.mouseButton);
            if (b >= mouseHeld_.size()) return;
            const bool down = e.type == InputEventType::MouseButtonDown;
            // A repeated state makes no edge, but the position above has been taken over by then.
            if (down == mouseHeld_[b]) return;
            mouseHeld_[b] = down;
            (down ? mouseDown_ : mouseUp_)[b] = true;
            if (down && e.mouseButton == MouseButton::Left)
                mouseCaptured_ = false;  // a new press decides anew
            return;
        }
        case InputEventType::MouseWheel:
            // Several wheel events in one frame add up; one non-finite value would otherwise spoil
            // the sum.
            if (std::isfinite(e.value)) mouseWheel_ += e.value;
            return;
        case InputEventType::TouchDown: {
            const int i = FindTouch(e.id);
            if (i >= 0) {  // a repeated down for a known finger is a move
                touches_[i].position = e.position;
                return;
            }
            // Fingers beyond the limit are ignored. Their later moves and ups find no entry and
            // fall away as well.
            if (touchCount_ >= kMaxTouches) return;
            Touch& t = touches_[touchCount_];
            t = Touch{e.id, e.position, {0, 0}, TouchPhase::Began};
            touchPrevious_[touchCount_] = e.position;
            touchEndPending_[touchCount_] = false;
            ++touchCount_;
            return;
        }
        case InputEventType::TouchMove: {
            const int i = FindTouch(e.id);
            if (i < 0) return;
            Touch& t = touches_[i];
            // A finished touch keeps its final position, also while its end is still waiting for
            // the next frame.
            if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled || touchEndPending_[i])
                return;
            t.position = e.position;
            // A new touch that moves at once stays Began; switching it to Moved would hide the
            // press from code that looks for that phase.
            if (t.phase != TouchPhase::Began) t.phase = TouchPhase::Moved;
            return;
        }
        case InputEventType::TouchUp:
        case InputEventType::TouchCancel: {
            const int i = FindTouch(e.id);
            if (i < 0) return;
            Touch& t = touches_[i];
            // A cancel carries only the finger id, so the last known position is kept.
            if (e.type == InputEventType::TouchUp) t.position = e.position;
            // The Began phase has to be visible for one frame, so the end is only noted here and
            // BeginFrame carries it out. A cancel that arrives this early therefore shows as
            // Ended, not Canceled.
            if (t.phase == TouchPhase::Began) {
                touchEndPending_[i] = true;
            } else if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) {
                t.phase = e.type == InputEventType::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
            }
            return;
        }
        case InputEventType::GamepadAxis: {
            const size_t a = static_cast<size_t>(e.axis);
            if (a >= padAxis_.size()) return;
            const bool trigger = e.axis == GamepadAxis::LeftTrigger || e.axis == GamepadAxis::RightTrigger;
            const float v = std::isfinite(e.value) ? e.value : 0.0f;
            // Triggers have no negative side, so -0.5 becomes 0 for a trigger but stays -0.5 for a
            // stick.
            padAxis_[a] = trigger ? Clamp01(v) : Clamp(v, -1.0f, 1.0f);
            return;
        }
        case InputEventType::GamepadButtonDown:
        case InputEventType::GamepadButtonUp: {
            const size_t b = static_cast<size_t>(e.button);
            if (b >= padHeld_.size()) return;
            const bool down = e.type == InputEventType::GamepadButtonDown;
            if (down == padHeld_[b]) return;
            padHeld_[b] = down;
            (down ? padDown_ : padUp_)[b] = true;
            return;
        }
        case InputEventType::GamepadDisconnected:
            // No further axis events come from a pad that is gone, so a tilted stick would keep
            // its last value. Held buttons get an up edge, as in a normal release.
            padAxis_.fill(0.0f);
            for (size_t b = 0; b < padHeld_.size(); ++b) {
                if (padHeld_[b]) padUp_[b] = true;
                padHeld_[b] = false;
            }
            return;
        case InputEventType::FocusLost:
            focusLost_ = true;
            // Events queued after the focus loss are still applied in this batch and can press
            // things again.
            ReleaseAll();
            return;
        case InputEventType::FocusGained:
            return;
    }
}

// Losing the window must not leave keys, buttons or fingers stuck down.
void InputSystem::ReleaseAll() {
    for (int k = 0; k < kKeyCount; ++k) {
        if (keyHeld_[k]) keyUp_[k] = true;
        keyHeld_[k] = false;
    }
    for (size_t b = 0; b < mouseHeld_.size(); ++b) {
        if (mouseHeld_[b]) mouseUp_[b] = true;
        mouseHeld_[b] = false;
    }
    for (int i = 0; i < touchCount_; ++i) {
        if (touches_[i].phase == TouchPhase::Began) {
            touchEndPending_[i] = true;
        } else if (touches_[i].phase != TouchPhase::Ended) {
            touches_[i].phase = TouchPhase::Canceled;
        }
    }
    // Reuses the disconnect handling to centre the sticks and release pad buttons. That case does
    // not call back into this method, so there is no recursion.
    InputEvent pad = InputEvent::Of(InputEventType::GamepadDisconnected);
    Apply(pad);
}

const Touch& InputSystem::GetTouch(int index) const {
    // The fallback has static storage, so the returned reference stays valid for a bad index too.
    return index >= 0 && index < touchCount_ ? touches_[index] : kNoTouch;
}

Vec2 InputSystem::PointerPosition() const {
    // An ended touch stays listed for one frame, so the pointer shows its release at the finger's
    // position before falling back to the mouse. If another finger remains, it moves into slot 0
    // and becomes the pointer without a new down edge.
    return touchCount_ > 0 ? touches_[0].position : mousePosition_;
}

bool InputSystem::PointerHeld() const {
    if (touchCount_ > 0)
        return touches_[0].phase != TouchPhase::Ended && touches_[0].phase != TouchPhase::Canceled;
    return GetMouseButton(MouseButton::Left);
}

bool InputSystem::PointerDown() const {
    if (touchCount_ > 0) return touches_[0].phase == TouchPhase::Began;
    return GetMouseButtonDown(MouseButton::Left);
}

bool InputSystem::PointerUp() const {
    if (touchCount_ > 0)
        return touches_[0].phase == TouchPhase::Ended || touches_[0].phase == TouchPhase::Canceled;
    return GetMouseButtonUp(MouseButton::Left);
}

Vec2 InputSystem::PadStick(GamepadAxis x, GamepadAxis y) const {
    Vec2 v{padAxis_[static_cast<size_t>(x)], padAxis_[static_cast<size_t>(y)]};
    const float len = glm::length(v);
    // Measures the stick's length, not each axis, so the dead zone is round and the direction is
    // kept. The early return also keeps a zero length out of the division below.
    if (len <= kStickDeadZone) return {0, 0};
    // Rescale so the stick leaves the dead zone at 0 and reaches 1 at the rim.
    const float scaled = std::min(1.0f, (len - kStickDeadZone) / (1.0f - kStickDeadZone));
    // With a dead zone of 0.2, a length of 0.6 gives (0.6 - 0.2) / 0.8 = 0.5. A corner at (1, 1)
    // has length 1.41 and is capped at 1, about 0.71 on each axis.
    return v * (scaled / len);
}

Vec2 InputSystem::MouseAim() const {
    // The mouse aims only while its left button is held and the press has not been captured.
    // Distance does not matter: the result is a unit direction or zero.
    if (!GetMouseButton(MouseButton::Left) || mouseCaptured_) return {0, 0};
    const Vec2 d = mousePosition_ - AimOrigin();
    const float len = glm::length(d);
    // Within a pixel of the origin there is no useful direction, and dividing by the length could
    // fail.
    if (len < 1.0f) return {0, 0};
    // With the origin at (100, 100) and the mouse at (100, 50), the difference is (0, -50) and the
    // result is (0, 1), straight up.
    return {d.x / len, -d.y / len};  // screen y grows downward; the stick's up is +1
}

Vec2 InputSystem::PadMoveStick() const {
    return bindings_.swapSticks ? PadStick(GamepadAxis::RightX, GamepadAxis::RightY)
                                : PadStick(GamepadAxis::LeftX, GamepadAxis::LeftY);
}

Vec2 InputSystem::PadAimStick() const {
    return bindings_.swapSticks ? PadStick(GamepadAxis::LeftX, GamepadAxis::LeftY)
                                : PadStick(GamepadAxis::RightX, GamepadAxis::RightY);
}

bool InputSystem::GetAction(InputAction a) const {
    // Count is the size of the binding tables, so using it as an index would read past their end.
    if (a == InputAction::Count) return false;
    return GetKey(bindings_.KeyFor(a)) || GetGamepadButton(bindings_.PadFor(a));
}

bool InputSystem::GetActionDown(InputAction a) const {
    if (a == InputAction::Count) return false;
    // Key and button edges are tested separately, so pressing the pad button while the key is
    // already held counts as a new press.
    return GetKeyDown(bindings_.KeyFor(a)) || GetGamepadButtonDown(bindings_.PadFor(a));
}

bool InputSystem::BackDown() const {
    if (GetActionDown(InputAction::Pause)) return true;
    // Escape still goes back after Pause is moved to another key, unless the player gave Escape to
    // a different action; then it does only that action.
    const bool escapeFree =
        bindings_.KeyFor(InputAction::Pause) == KeyCode::Escape || !bindings_.IsBound(KeyCode::Escape);
    return escapeFree && GetKeyDown(KeyCode::Escape);
}

float InputSystem::KeyPair(InputAction minus, InputAction plus, KeyCode minusArrow, KeyCode plusArrow) const {
    auto held = [this](InputAction a, KeyCode arrow) {
        // The arrow keys work as extra move keys until the player binds one. With LeftArrow bound
        // to Fire, it fires and no longer moves. GetAction also covers the pad, so the D-pad moves
        // by default.
        return GetAction(a) || (GetKey(arrow) && !bindings_.IsBound(arrow));
    };
    // Opposite directions held together cancel to 0.
    return (held(plus, plusArrow) ? 1.0f : 0.0f) - (held(minus, minusArrow) ? 1.0f : 0.0f);
}

float InputSystem::DeviceAxis(StickAxis axis) const {
    switch (axis) {
        case StickAxis::Horizontal:
            // Keys come first and win ties: a held left key against a stick pushed fully right
            // gives -1. Each axis is settled on its own, so up and right keys together give (1,
            // 1), which is longer than 1.
            return Strongest(KeyPair(InputAction::MoveLeft, InputAction::MoveRight, KeyCode::LeftArrow,
                                     KeyCode::RightArrow),
                             PadMoveStick().x);
        case StickAxis::Vertical:
            return Strongest(
                KeyPair(InputAction::MoveDown, InputAction::MoveUp, KeyCode::DownArrow, KeyCode::UpArrow),
                PadMoveStick().y);
        case StickAxis::HorizontalR:
            return Strongest(MouseAim().x, PadAimStick().x);
        case StickAxis::VerticalR:
            return Strongest(MouseAim().y, PadAimStick().y);
        case StickAxis::Count:
            break;
    }
    return 0.0f;
}

float InputSystem::GetAxis(StickAxis axis) const {
    if (axis == StickAxis::Count) return 0.0f;
    // A virtual value of 0.3 against a device value of -0.8 gives -0.8; at equal strength the
    // virtual one wins.
    return Clamp(Strongest(virtualAxis_[static_cast<size_t>(axis)], DeviceAxis(axis)), -1.0f, 1.0f);
}

float InputSystem::GetAxis(std::string_view name) const {
    StickAxis axis;
    return ParseAxisName(name, axis) ? GetAxis(axis) : 0.0f;
}

bool InputSystem::DeviceMoveHeld() const {
    // Virtual axes are left out, so this tells physical input apart from values set by code.
    // Comparing with exactly 0 works because the dead zone returns a true zero and the key pairs
    // give whole numbers.
    return DeviceAxis(StickAxis::Horizontal) != 0.0f || DeviceAxis(StickAxis::Vertical) != 0.0f;
}

bool InputSystem::DeviceAimHeld() const {
    // True even within a pixel of the aim origin, where MouseAim gives no direction. Tilting the
    // aim stick alone does not count; the right trigger has to pass its level, whichever way the
    // sticks are swapped.
    return (GetMouseButton(MouseButton::Left) && !mouseCaptured_) ||
           GamepadAxisValue(GamepadAxis::RightTrigger) > kTriggerHoldLevel;
}

// Names must match exactly, including case. On failure the output is left untouched, so callers
// must test the result before reading it.
bool InputSystem::ParseAxisName(std::string_view name, StickAxis& out) {
    if (name == "Horizontal")
        out = StickAxis::Horizontal;
    else if (name == "Vertical")
        out = StickAxis::Vertical;
    else if (name == "HorizontalR")
        out = StickAxis::HorizontalR;
    else if (name == "VerticalR")
        out = StickAxis::VerticalR;
    else
        return false;
    return true;
}

}  // namespace dw
