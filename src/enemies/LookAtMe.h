// A bystander who turns to look at the hero when it comes close and opens a speech bubble.
#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/render/Sprite.h"

namespace dw {

class SpriteRenderer;
class Transform;

// The bystander also comes and goes: its shown part `Me` hides on the first frame and 13 s after
// each activation, and shows again 10 to 19 whole seconds after each hiding.
class LookAtMe : public Behaviour {
public:
    Ref<Transform> target;        // the hero (tag "Player")
    Transform* bubble = nullptr;  // designer: the speech bubble sprite
    Transform* Me = nullptr;      // designer: the part that is shown and hidden
    SpriteRenderer* s = nullptr;  // the bubble's renderer
    std::vector<Sprite> msgs;     // designer: the messages the bubble can show
    bool IsNear = false;          // the hero is within kNear

    static constexpr float kNear = 1.8f;                    // units
    static constexpr float kLookAbove = 0.7f;               // looks at this point above the hero's feet
    static constexpr float kTurnBack = 3.0f;                // rate back to no rotation
    static constexpr float kBubbleRate = 8.0f;              // rate of the bubble's growing and shrinking
    static constexpr float kBubbleScale = 0.6f;             // open size
    static constexpr float kBubblePitch = 67.0f;            // degrees: tilted toward the overhead camera
    static constexpr float kFirstHide = 13.0f;              // seconds after activation
    static constexpr int kHiddenMin = 10, kHiddenMax = 19;  // whole seconds

    void OnFirstFrame() override;
    void OnActivate() override;
    void OnFrame() override;

    void Speech();
    void BubbleSize();

    // Scheduled.
    void TurnOff();
    void TurnOn();

private:
    void NewMessage();
};

}  // namespace dw
