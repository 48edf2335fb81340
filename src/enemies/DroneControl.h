// The map-placed drone: follows the hero, hovers, aims its gun and fires enemy bullets from the pool.
#pragma once

#include <optional>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace dw {

class AudioSource;
class Collider;
class NavMeshAgent;
class ParticleSystem;
class Transform;

// On the object tagged "Drone". Placed by the map's designer, never pooled: it lives once and its
// object is deactivated at its death. Raw pointers point into the drone's own tree.
class DroneControl : public Behaviour {
public:
    int startHealth = 100;
    int health = 0;
    std::vector<Transform*> wings;     // designer: rotors
    Transform* gun = nullptr;          // designer: bullets leave from here along its rotation
    Transform* hoverTarget = nullptr;  // designer: the body sinks to this point's height
    Transform* droneBody = nullptr;    // designer: the flying body (scaled, lowered and tilted here)
    float wingSpeed = 4.0f;            // rotor turn rate, degrees per second
    float gunSpeed = 2.0f;             // aiming rate factor, per second
    float ROF = 0.5f;                  // seconds between shots
    float navUpdateDelay = 1.0f;       // seconds between path-target updates
    ClipRef shot;                      // designer: shot sound
    ParticleSystem* hitPs = nullptr;   // designer: hit effect
    bool IsDrone = true;               // the flying variant; false: aiming, shooting and navigation only
    std::optional<Quat> bodyHitRot;    // world orientation the body turns to; none before the first hit
    NavMeshAgent* agent = nullptr;     // own
    Ref<Transform> player;             // the hero (tag "Player")
    AudioSource* aud = nullptr;        // own
    float size = 1.0f;                 // the body's scale, drawn on the first frame
    bool isDead = false;               // between Die and the next activation

    static constexpr float kSizeMin = 0.3f, kSizeMax = 0.6f;
    static constexpr float kStartHeight = 4.0f;  // the body starts this far above its rest point
    static constexpr float kFirstNav = 2.0f, kFirstShot = 3.0f;
    static constexpr float kTiltTime = 0.7f;  // seconds a hit tilt lasts
    static constexpr float kTiltRate = 5.0f;  // body turning rate factor, per second

    void OnFirstFrame() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnFrame() override;
    void OnContactBegin(const Contact& c) override;
    void OnTriggerEnter(Collider& other) override;

    // Takes the damage; below 0 the drone dies, otherwise the body tilts for 0.7 s.
    void TakeDamage(int damage_);
    void Die();

    // Frame-step parts.
    void RotateWings();
    void GunRotation();
    void HoverDown();
    void RotateBody();

    // Scheduled.
    void UpdateNav();
    void Shoot();
    void ResetBodRot();

private:
    // The bullet and car rule shared by contacts and the trigger volume.
    void Touched(GameObject& other);
};

}  // namespace dw
