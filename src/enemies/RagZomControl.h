// A pooled ragdoll zombie: reset on activation, chase, hits, death, drops and return to its pool.
#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/render/Texture.h"

namespace dw {

class Animator;
class BoxCollider;
class CapsuleCollider;
class GameLogic;
class Image;
class MeshRenderer;
class NavMeshAgent;
class ParticleSystem;
class Rigidbody;
class Transform;

// The one component of every zombie kind. The kind's template sets the designer fields; the rest
// is found on creation. Raw pointers point into the zombie's own tree; the hero, the driver and the
// health bar (which lives under the world canvas) are held by Ref.
class RagZomControl : public Behaviour {
public:
    // ---- found on creation ---------------------------------------------------------------
    std::vector<Rigidbody*> rb;        // own body first, then the ragdoll bones
    std::vector<Vec3> ps;              // local position of each body of rb on creation (entry 0 unused)
    Rigidbody* spine1 = nullptr;       // designer: bone that takes the death impulse and the float force
    std::vector<CapsuleCollider*> cp;  // every capsule in the hierarchy
    std::vector<CapsuleCollider*> capsules;  // the own object's capsules; the first two are switched
    std::vector<BoxCollider*> bx;            // every box in the hierarchy
    Ref<Transform> player;                   // the hero (tag "Player")
    NavMeshAgent* agent = nullptr;
    Animator* anim = nullptr;
    std::vector<ParticleSystem*> blood;  // first: hit spray, last: death effect

    // ---- designer values -----------------------------------------------------------------
    float startHealth = 100.0f;  // full health of the kind
    float health = 0.0f;
    float damage = 20.0f;         // what the hero loses per touch
    bool isDead = false;          // dead, or a bomber committed to exploding
    bool handy = false;           // ragdoll skeleton active the whole life
    int flySpeed = 0;             // upward force of the floating corpse, drawn on creation
    Ref<GameLogic> logic;         // the driver on the object tagged "GameController"
    bool colourSafeBars = false;  // the player's colour-safe palette, read on creation
    bool IsShooter = false, IsBomber = false, IsGiant = false;
    bool startShoot = false;           // kept for the kinds' tables; no behaviour reads it
    Transform* shootLoc = nullptr;     // muzzle of a shooter
    Transform* ragdollRoot = nullptr;  // root of the ragdoll skeleton
    Transform* mesh = nullptr;         // root of the visible body
    Transform* spine = nullptr;        // carries the death effect while alive
    Transform* Tnt = nullptr;          // a bomber's explosive prop
    float iniSpeed = 0.0f;             // the kind's walking speed, read from the agent on creation
    MeshRenderer* rend = nullptr;      // the visible body's renderer (the first under mesh)
    TextureRef myTexture;              // rend's own main texture, put back after a hit flash
    Ref<Transform> healthBar;          // this zombie's bar under the world canvas, made on creation
    Ref<Image> healthFill;             // the bar's "HealthFill" image
    bool ShowHealth = false;           // the bar is wanted on screen
    bool flyNow = false;               // the corpse floats away
    float radius = 1.0f;               // radius of the death impulse

    // The segmented body draws with one renderer per segment: every renderer under mesh that
    // shares rend's texture flashes with it.
    std::vector<MeshRenderer*> bodyRenderers;

    // Health bar sizes and heights above the zombie's origin.
    static constexpr Vec3 kBarScale{0.12f, 0.06f, 1.0f};
    static constexpr float kBarHeight = 0.8f, kGiantBarHeight = 1.0f;
    static constexpr float kDeathImpulse = 75.0f;

    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnFrame() override;
    void OnPhysicsStep() override;
    void OnVisible() override;
    void OnInvisible() override;
    void OnContactBegin(const Contact& c) override;
    void OnContactEnd(const Contact& c) override;

    void TakeDamage(int damage_, const Vec3& point, float force_, float up_, bool countKill);
    void Die(const Vec3& p, float force_, float jump_, bool countKill_);
    // One upward push on spine1 (the floating corpse; also the flying saucer).
    void Fly();
    void EnableAgent();
    void Sink();

    // Scheduled.
    void UnKinametic();
    void DisableAnim();
    void UpdateAgent();
    void Shoot();
    void ShootNow();
    void Bomb();
    void BombNow();
    void ResetJump();
    void ResetTexture();
    void SwitchFader();
    void StartFly();
    void DeactivateRag();
    void DeactivateZombie();

    // Called directly.
    void MakeHealthBar();
    void GetMeshPos();
    void SetMeshPos();
    void ResetPs();
    void UnChildPs();
    void Jump();
    void HealthFader();
    void Explosion(const Vec3& point_, float force_, float up_);

    // The bar colour for a fill amount: green above 0.66, amber above 0.35, red otherwise; the
    // colour-safe palette swaps them for blue, yellow and reddish purple.
    static Color BarColor(float fill, bool colourSafe = false);

private:
    float DistanceToPlayer() const;
    bool CatchUp() const;  // three or fewer of the normal wave still to die
    void SetFlash(const TextureRef& texture);
};

}  // namespace dw
