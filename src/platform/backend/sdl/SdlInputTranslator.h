// Converts SDL2 events into the engine's InputEvents and queues them on an InputSystem.
#pragma once

#include <SDL.h>

#include "platform/input/KeyCode.h"

namespace dw {

class InputSystem;

class SdlInputTranslator {
public:
    explicit SdlInputTranslator(InputSystem* target = nullptr) : target_(target) {}
    ~SdlInputTranslator();
    SdlInputTranslator(const SdlInputTranslator&) = delete;
    SdlInputTranslator& operator=(const SdlInputTranslator&) = delete;

    void SetTarget(InputSystem* target) { target_ = target; }
    // Screen pixels per SDL window coordinate (drawable size / window size on high-DPI screens).
    void SetPixelScale(float sx, float sy) {
        scaleX_ = sx;
        scaleY_ = sy;
    }

    // Call for every polled event. True when the event was input (queued or deliberately ignored);
    // false for events that are not input (quit, resize...), which the caller handles itself.
    // Needs SDL_INIT_GAMECONTROLLER for gamepads; controllers are opened as they are plugged in.
    bool Translate(const SDL_Event& event);

    static KeyCode KeyFromScancode(SDL_Scancode code);

private:
    void CloseController();

    InputSystem* target_;
    SDL_GameController* controller_ = nullptr;
    SDL_JoystickID controllerId_ = -1;
    float scaleX_ = 1.0f, scaleY_ = 1.0f;
};

}  // namespace dw
