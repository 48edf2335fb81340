// The hero's controller: movement, turning, health, contact and pickup rules, special guns and death.
#pragma once

#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "player/AimAssist.h"

namespace dw {

class Animator;
class AudioSource;
class Camera;
class CapsuleCollider;
class CoinScript;
class Collider;
class FireTouch;
class FollowCam;
class GameLogic;
class GameObject;
class InGameProgress;
class ParticleSystem;
class PowUI;
class Rigidbody;
class Slider;
class SphereCollider;
class Text;
class Transform;
class WeaponControl;

// On the hero's root (tag "Player"). The sticks give the axes "Horizontal"/"Vertical" (move) and
// "HorizontalR"/"VerticalR" (aim); the stick areas' FireTouch say which is held. Raw pointers point
// into the hero's own tree; everything else is held by Ref.
class PlayerScript : public Behaviour {
public:
    float health = 100.0f;        // 0..100; the hero is alive while above 0
    bool shieldActive = false;    // a shield makes every hit do nothing
    Transform* shield = nullptr;  // the child named "Shield"
    Animator* anim = nullptr;
    Rigidbody* rig = nullptr;
    AudioSource* aud = nullptr;           // its clip is the death cry
    std::vector<Rigidbody*> rigids;       // every body in the hierarchy: 0 the root's, 1 the ragdoll root
    float turnSpeed = 4.0f;               // turning rate factor
    float moveSpeed = 2.0f;               // base speed, units per second
    float xSpeed = 1.0f;                  // 2 during the speed boost
    float runSpeed = 0.0f;                // 0.8 while running without firing
    Transform* hand = nullptr;            // designer: the bone weapons attach to
    ParticleSystem* bloodHit = nullptr;   // designer: played on every hit
    ParticleSystem* bloodFlow = nullptr;  // designer: played at death; the camera then follows it
    Ref<Transform> cam;                   // the main camera's transform
    Ref<FollowCam> fcam;                  // the rig named "CamBox"
    Vec3 camForward{0, 0, 1};             // the camera's ground-plane forward
    Vec3 move{0, 0, 0};                   // camera-relative movement wish, length at most 1
    Vec3 moveInput{0, 0, 0};
    float forwardAmount = 0.0f, turnAmount = 0.0f;
    Vec3 movement{0, 0, 0};                 // displacement of the current physics step
    Ref<Slider> healthBar;                  // tag "HealthSlider"
    Ref<Text> healthtext;                   // tag "HealthText"
    Ref<Text> coinCount;                    // tag "CoinCounter"
    Ref<PowUI> powUIManager;                // on the object tagged "UI"
    Ref<FireTouch> fireButton, moveButton;  // tags "FireJ" and "MoveJ"
    Ref<Animator> uiAnim;                   // the HUD's, tag "UI"
    Ref<GameLogic> logic;                   // tag "GameController"
    Ref<InGameProgress> progress;           // tag "Progress"
    ClipRef coinSound, hit1;                // designer: pickup and hit sounds
    ClipRef footStep[2];                    // designer: two footstep sounds
    Ref<WeaponControl> wpn;                 // the normal weapon, tag "RealWPN"
    CapsuleCollider* capsule = nullptr;     // the root's body collider
    SphereCollider* sphere = nullptr;       // the root's second collider: the trigger volume
    float footDelay = 0.2f;                 // seconds between footsteps
    float footTimer = 0.0f;
    int footId = 0;
    float triggerTime = 0.0f;  // contact time with zombies, shared by all of them
    float hitTime = 0.6f;      // contact time needed before the next bite
    Ref<GameObject> gun;       // the special gun held, if any
    float aimAssist = 0.0f;    // cone half-angle in degrees, 0..20 (the player's setting); 0: none

    static constexpr float kBiteFirst = 0.6f, kBiteRepeat = 1.25f, kBiteAgain = 0.45f;
    static constexpr float kRunExtra = 0.8f;
    static constexpr float kDeathSlowMo = 2.0f, kResultsDelay = 5.0f;
    static constexpr float kSpecialGunTime = 10.0f;
    static constexpr float kDampTime = 0.1f;  // animator float damping, seconds
    static constexpr float kChestGrowth = 0.1f;
    static constexpr float kWeaponDropImpulse = -0.05f;
    static constexpr int kResultsScene = 5, kMenuScene = 2;

    void OnFirstFrame() override;
    void OnFrame() override;
    void OnPhysicsStep() override;
    void OnContactBegin(const Contact& c) override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    // A hit: nothing while shielded, else the health drops by damage_, the hurt animation, overlay,
    // blood and sound; below 1 the hero dies. `punch` marks a melee hit.
    void TakeDamage(float damage_, bool punch);
    void PlayerDie();
    void UpdateHealthBar();
    void SaveProgress();
    void SceneChange();
    void DeactivateShield();
    void Speed2x(float dur);
    void Speed1x();
    void GetSpecialGun(int id);
    void GetNormalGun();
    void SetCamTarget();
    void Restart();
    void back();

    // Frame and physics step parts.
    void Animate();
    void Move(const Vec3& move_);
    void ConvertMoveInput();
    void UpdateAnimator();
    void Rotate();
    void Run();
    void FootSteps();

private:
    bool FireHeld() const;
    bool MoveHeld() const;
    void PickUp(CoinScript& coin);
    // A zombie is counted once per step: by the first capsule on its own object.
    static bool CountsForZombie(const Collider& other);
    Ref<Camera> mainCamera_;             // the camera the mouse aim is measured on
    std::vector<Collider*> assistHits_;  // reused by the aim assist's overlap query
    std::vector<AimAssist::Target> assistTargets_;
    char healthBuf_[16] = {};
};

}  // namespace dw
