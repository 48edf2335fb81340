// The flying saucer: spins, is steered with Left Shift and the movement keys, and lifts corpses.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace dw {

class RagZomControl;
class Transform;

class UFOController : public Behaviour {
public:
    float speed = 10.0f;          // spin in degrees per second, set every frame
    Transform* flyZom = nullptr;  // designer reference; nothing reads it
    Ref<RagZomControl> zom;       // the last zombie that entered the beam

    static constexpr float kMoveSpeed = 25.0f;  // units per second while steered
    static constexpr float kIdleSpin = 30.0f, kSteeredSpin = 100.0f;

    void OnFrame() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;

    void Move();
};

}  // namespace dw
