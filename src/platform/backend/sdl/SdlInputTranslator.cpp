// SDL2 keyboard, mouse, finger, game-controller and focus events mapped onto InputEvents.
#include "platform/backend/sdl/SdlInputTranslator.h"

#include "platform/app/Application.h"
#include "platform/input/InputSystem.h"

namespace dw {

namespace {
// Turns SDL events, one at a time, into pushes on the InputSystem held in target_. Translate
// switches on the event type, maps SDL's codes and coordinates to the engine's, then pushes the
// result; with a null target the input is dropped but still reported as handled. One controller at
// a time is held in controller_, with its instance id in controllerId_, and gamepad events from
// other devices are ignored. Mouse positions depend on the pixel scale set earlier, while finger
// positions use the Application's screen size.
float StickValue(Sint16 v) {
    // A Sint16 reaches one step further below zero than above, so each side has its own divisor:
    // -32768 gives exactly -1 and 32767 exactly 1.
    return v < 0 ? v / 32768.0f : v / 32767.0f;
}
}  // namespace

SdlInputTranslator::~SdlInputTranslator() {
    CloseController();
}

void SdlInputTranslator::CloseController() {
    // Controller events are matched by id, so the handle and the id are reset together; this makes
    // a second call harmless and lets a later device take the slot.
    if (controller_) SDL_GameControllerClose(controller_);
    controller_ = nullptr;
    controllerId_ = -1;
}

KeyCode SdlInputTranslator::KeyFromScancode(SDL_Scancode code) {
    // Scancodes name physical keys, so WASD stays under the left hand on every layout.
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (code - SDL_SCANCODE_A));
    // SDL orders the digit row 1 to 9 and then 0, so 0 cannot join this range and is handled in
    // the switch. The offset only works while KeyCode keeps Alpha1 to Alpha9 consecutive:
    // SDL_SCANCODE_3 is 2 past SDL_SCANCODE_1 and lands 2 past Alpha1.
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + (code - SDL_SCANCODE_1));
    if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (code - SDL_SCANCODE_F1));
    switch (code) {
        case SDL_SCANCODE_0:
            return KeyCode::Alpha0;
        case SDL_SCANCODE_ESCAPE:
            return KeyCode::Escape;
        case SDL_SCANCODE_AC_BACK:
            return KeyCode::Escape;  // the Android back key
        case SDL_SCANCODE_SPACE:
            return KeyCode::Space;
        case SDL_SCANCODE_RETURN:
            return KeyCode::Return;
        case SDL_SCANCODE_KP_ENTER:
            return KeyCode::Return;
        case SDL_SCANCODE_TAB:
            return KeyCode::Tab;
        case SDL_SCANCODE_BACKSPACE:
            return KeyCode::Backspace;
        case SDL_SCANCODE_LSHIFT:
            return KeyCode::LeftShift;
        case SDL_SCANCODE_RSHIFT:
            return KeyCode::RightShift;
        case SDL_SCANCODE_LCTRL:
            return KeyCode::LeftControl;
        case SDL_SCANCODE_RCTRL:
            return KeyCode::RightControl;
        case SDL_SCANCODE_LALT:
            return KeyCode::LeftAlt;
        case SDL_SCANCODE_RALT:
            return KeyCode::RightAlt;
        case SDL_SCANCODE_UP:
            return KeyCode::UpArrow;
        case SDL_SCANCODE_DOWN:
            return KeyCode::DownArrow;
        case SDL_SCANCODE_LEFT:
            return KeyCode::LeftArrow;
        case SDL_SCANCODE_RIGHT:
            return KeyCode::RightArrow;
        default:
            // Translate drops None without pushing anything, so a key must be mapped here before
            // the game can see it.
            return KeyCode::None;
    }
}

bool SdlInputTranslator::Translate(const SDL_Event& e) {
    InputSystem* in = target_;
    // SDL reports the mouse in window coordinates; with a scale of 2, a pointer at x = 100 becomes
    // pixel 200.
    const auto mousePos = [this](int x, int y) { return Vec2{x * scaleX_, y * scaleY_}; };
    const auto fingerPos = [](float x, float y) {
        // SDL normally gives finger positions as fractions of the window, so they are multiplied
        // by the screen size and not by scaleX_ and scaleY_. On a screen 1920 wide, x = 0.5
        // becomes 960.
        return Vec2{Clamp01(x) * static_cast<float>(Application::ScreenWidth()),
                    Clamp01(y) * static_cast<float>(Application::ScreenHeight())};
    };
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // SDL repeats key-down events while a key is held; only the real press and release go
            // on to the target.
            if (e.key.repeat) return true;
            const KeyCode k = KeyFromScancode(e.key.keysym.scancode);
            if (in && k != KeyCode::None) in->PushKey(k, e.type == SDL_KEYDOWN);
            return true;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return true;  // the finger events carry it
            if (in) in->PushMouseMove(mousePos(e.motion.x, e.motion.y));
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // SDL also synthesises mouse clicks from touches. Passing them on would deliver one
            // tap twice, as a touch and as a left click.
            if (e.button.which == SDL_TOUCH_MOUSEID) return true;
            // Each path that reaches the push has assigned b; extra buttons return early as
            // handled input.
            MouseButton b;
            if (e.button.button == SDL_BUTTON_LEFT)
                b = MouseButton::Left;
            else if (e.button.button == SDL_BUTTON_RIGHT)
                b = MouseButton::Right;
            else if (e.button.button == SDL_BUTTON_MIDDLE)
                b = MouseButton::Middle;
            else
                return true;
            // The position travels with the click, so the press does not depend on an earlier
            // motion event.
            if (in) in->PushMouseButton(b, e.type == SDL_MOUSEBUTTONDOWN, mousePos(e.button.x, e.button.y));
            return true;
        }
        case SDL_MOUSEWHEEL:
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return true;
            if (in) {
                InputEvent w = InputEvent::Of(InputEventType::MouseWheel);
                // With flipped (natural) scrolling SDL reports the opposite sign. Negating it
                // gives one convention: a flipped y of -1 becomes 1.
                w.value =
                    static_cast<float>(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y);
                in->Push(w);
            }
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // The three finger events share one path and differ only in this type; the finger id
            // lets the target tell simultaneous touches apart.
            const InputEventType t = e.type == SDL_FINGERDOWN ? InputEventType::TouchDown
                                     : e.type == SDL_FINGERUP ? InputEventType::TouchUp
                                                              : InputEventType::TouchMove;
            if (in)
                in->PushTouch(t, static_cast<int64_t>(e.tfinger.fingerId),
                              fingerPos(e.tfinger.x, e.tfinger.y));
            return true;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // In the added event, which is a device index, the form that SDL_GameControllerOpen
            // takes. Later events carry the instance id instead. A device plugged in while another
            // is held is not opened.
            if (!controller_ && SDL_IsGameController(e.cdevice.which)) {
                controller_ = SDL_GameControllerOpen(e.cdevice.which);
                // The id is stored only after a successful open; otherwise it stays -1, which
                // matches no real instance, and a later device can still be tried.
                if (controller_)
                    controllerId_ = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller_));
            }
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            // Here which is an instance id, so unplugging some other joystick leaves the held
            // controller alone.
            if (controller_ && e.cdevice.which == controllerId_) {
                CloseController();
                // The target is told after the handle is released, and only when the controller in
                // use has gone.
                if (in) in->Push(InputEvent::Of(InputEventType::GamepadDisconnected));
            }
            return true;
        case SDL_CONTROLLERAXISMOTION: {
            if (e.caxis.which != controllerId_) return true;
            GamepadAxis a;
            // Triggers use the same conversion; SDL reports them from 0 to 32767, so they come out
            // as 0 to 1.
            float v = StickValue(e.caxis.value);
            switch (e.caxis.axis) {
                case SDL_CONTROLLER_AXIS_LEFTX:
                    a = GamepadAxis::LeftX;
                    break;
                case SDL_CONTROLLER_AXIS_LEFTY:
                    a = GamepadAxis::LeftY;
                    // Negated so that up is positive: a stick pushed fully up reads -32768,
                    // becomes -1 and is sent as 1.
                    v = -v;
                    break;  // SDL's y points down
                case SDL_CONTROLLER_AXIS_RIGHTX:
                    a = GamepadAxis::RightX;
                    break;
                case SDL_CONTROLLER_AXIS_RIGHTY:
                    a = GamepadAxis::RightY;
                    v = -v;
                    break;
                case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
                    a = GamepadAxis::LeftTrigger;
                    break;
                case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
                    a = GamepadAxis::RightTrigger;
                    break;
                default:
                    // Leaves before the push, because a has no value for an unknown axis.
                    return true;
            }
            if (in) in->PushGamepadAxis(a, v);
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            if (e.cbutton.which != controllerId_) return true;
            GamepadButton b;
            switch (e.cbutton.button) {
                case SDL_CONTROLLER_BUTTON_A:
                    // Face buttons are named by position, following SDL's Xbox-style layout: A is
                    // at the bottom, B right, X left and Y at the top.
                    b = GamepadButton::South;
                    break;
                case SDL_CONTROLLER_BUTTON_B:
                    b = GamepadButton::East;
                    break;
                case SDL_CONTROLLER_BUTTON_X:
                    b = GamepadButton::West;
                    break;
                case SDL_CONTROLLER_BUTTON_Y:
                    b = GamepadButton::North;
                    break;
                case SDL_CONTROLLER_BUTTON_BACK:
                    b = GamepadButton::Back;
                    break;
                case SDL_CONTROLLER_BUTTON_START:
                    b = GamepadButton::Start;
                    break;
                case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
                    b = GamepadButton::LeftShoulder;
                    break;
                case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
                    b = GamepadButton::RightShoulder;
                    break;
                case SDL_CONTROLLER_BUTTON_LEFTSTICK:
                    b = GamepadButton::LeftStick;
                    break;
                case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
                    b = GamepadButton::RightStick;
                    break;
                case SDL_CONTROLLER_BUTTON_DPAD_UP:
                    b = GamepadButton::DpadUp;
                    break;
                case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
                    b = GamepadButton::DpadDown;
                    break;
                case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
                    b = GamepadButton::DpadLeft;
                    break;
                case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
                    b = GamepadButton::DpadRight;
                    break;
                default:
                    // Buttons outside the table are swallowed as input, so the caller does not see
                    // them as unhandled.
                    return true;
            }
            if (in) in->PushGamepadButton(b, e.type == SDL_CONTROLLERBUTTONDOWN);
            return true;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                if (in) in->Push(InputEvent::Of(InputEventType::FocusLost));
                return true;
            }
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                if (in) in->Push(InputEvent::Of(InputEventType::FocusGained));
                return true;
            }
            // Other window events, such as a resize, go back to the caller, which has to handle
            // them.
            return false;
        default:
            return false;
    }
}

}  // namespace dw
