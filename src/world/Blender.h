// A giant blender: pressing its button (a collider tagged "Car" on the blender) runs the motor while
// the touch lasts; the blade spins, the jug shakes and once a second everything tagged "ZomRoot" or
// "Coin" near the blade is thrown about.
#pragma once

#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"

namespace dw {

class Collider;

class Blender : public Behaviour {
public:
    static constexpr float kRayLength = 100.0f;   // units from the camera the button can be pressed
    static constexpr float kPressedZ = 2.2f;      // the button's local z while running ...
    static constexpr float kReleasedZ = 3.0f;     // ... and otherwise
    static constexpr float kButtonRate = 7.0f;    // blend factor per second
    static constexpr float kVolumeUpRate = 3.0f;  // motor volume blend factors per second
    static constexpr float kVolumeDownRate = 6.0f;
    static constexpr float kJugYaw = 270.0f;     // the jug's resting heading, degrees
    static constexpr float kShake = 5.0f;        // degrees of the jug's shake
    static constexpr float kReach = 10.0f;       // units round the blade that a throw searches
    static constexpr float kBlastRadius = 4.0f;  // radius of each explosion force
    static constexpr float kHighBlast = 3.0f;    // units above the blade of the second force

    Ref<Transform> blade, jug, button;  // designer
    float speed = 20.0f;                // blade turn per frame, degrees
    float blastTime = 1.0f;             // seconds between throws
    float force = 2.0f;
    float smoothingSpeed = 0.0f;  // designer value kept with the prop; no behaviour reads it
    Ref<SpriteRenderer> bulb;     // designer: the status lamp
    bool IsRunning = false;
    std::vector<Ref<ParticleSystem>> ps;  // found on the first frame: all particle effects among the children
    Ref<AudioSource> aud;                 // found on the first frame: the motor sound
    float timer = 0.0f;

    void OnFirstFrame() override;
    void OnFrame() override;

    void PressButton();
    void PushButton();
    void RotateBlade();
    void Boom();

private:
    bool IsOwnButton(const Collider& c) const;
    void SetRunning(bool running);
    std::vector<Collider*> near_;  // scratch of Boom, kept to reuse its room
};

}  // namespace dw
