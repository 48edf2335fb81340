// Forwards to the InputSystem of World::Current(); without one every query reads "nothing pressed".
#include "platform/input/Input.h"

#include "platform/core/World.h"
#include "platform/input/InputSystem.h"

namespace dw {

// Gives game code static calls that look up the input system anew each time and pass the question
// on. Nothing is cached here, so a change of current world takes effect at the next call.
// HasCurrent is tested before Current is taken, and GetSystem gives null when that world holds no
// InputSystem. Queries then answer false, zero or a default touch, so callers need no null checks
// of their own.
InputSystem* Input::System() {
    return World::HasCurrent() ? World::Current().GetSystem<InputSystem>() : nullptr;
}

bool Input::GetKeyDown(KeyCode key) {
    const InputSystem* s = System();
    return s && s->GetKeyDown(key);
}
bool Input::GetKey(KeyCode key) {
    const InputSystem* s = System();
    return s && s->GetKey(key);
}
bool Input::GetKeyUp(KeyCode key) {
    const InputSystem* s = System();
    return s && s->GetKeyUp(key);
}

bool Input::GetBackDown() {
    const InputSystem* s = System();
    return s && s->BackDown();
}
bool Input::GetAction(InputAction action) {
    const InputSystem* s = System();
    return s && s->GetAction(action);
}
bool Input::GetActionDown(InputAction action) {
    const InputSystem* s = System();
    return s && s->GetActionDown(action);
}
bool Input::FocusLost() {
    const InputSystem* s = System();
    return s && s->FocusLost();
}

int Input::TouchCount() {
    const InputSystem* s = System();
    return s ? s->TouchCount() : 0;
}
// Returned by value, so the caller keeps a snapshot that later frames do not change.
Touch Input::GetTouch(int index) {
    const InputSystem* s = System();
    return s ? s->GetTouch(index) : Touch{};
}

Vec2 Input::MousePosition() {
    const InputSystem* s = System();
    return s ? s->MousePosition() : Vec2{0, 0};
}
bool Input::GetMouseButtonDown(MouseButton button) {
    const InputSystem* s = System();
    return s && s->GetMouseButtonDown(button);
}
bool Input::GetMouseButton(MouseButton button) {
    const InputSystem* s = System();
    return s && s->GetMouseButton(button);
}
bool Input::GetMouseButtonUp(MouseButton button) {
    const InputSystem* s = System();
    return s && s->GetMouseButtonUp(button);
}

Vec2 Input::PointerPosition() {
    const InputSystem* s = System();
    return s ? s->PointerPosition() : Vec2{0, 0};
}
bool Input::GetPointerDown() {
    const InputSystem* s = System();
    return s && s->PointerDown();
}
bool Input::GetPointer() {
    const InputSystem* s = System();
    return s && s->PointerHeld();
}
bool Input::GetPointerUp() {
    const InputSystem* s = System();
    return s && s->PointerUp();
}

// An unknown name also reads 0, so a misspelt axis looks the same as a stick at rest.
float Input::GetAxis(std::string_view name) {
    const InputSystem* s = System();
    return s ? s->GetAxis(name) : 0.0f;
}
// Without a system the point is dropped, not kept for one added later, so it has to be set again
// then.
void Input::SetAimOrigin(Vec2 screenPixel) {
    if (InputSystem* s = System()) s->SetAimOrigin(screenPixel);
}

}  // namespace dw
