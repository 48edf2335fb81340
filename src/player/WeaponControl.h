// A gun: its fire loop (wind-up, rate of fire, magazine and reload), projectile patterns and pool,
// muzzle flash, sounds, shake, and its turn toward the aim direction.
#pragma once

#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"

namespace dw {

class Animator;
class AudioSource;
class CamShake;
class CapsuleCollider;
class FireTouch;
class GameObject;
class IKHandler;
class Light;
class ParticleSystem;
class Slider;
class SpriteRenderer;
class Text;
class Transform;

// One component for every gun; the kind flags pick the behaviour. The normal weapon's object is
// tagged "RealWPN"; the special guns are not. Raw pointers point into the gun's own tree; the hero,
// the HUD, the camera and the pooled projectiles are held by Ref.
class WeaponControl : public Behaviour {
public:
    float speed = 10.0f;         // launch speed the hero's projectiles read
    int weaponType = 0;          // animation set of the hero holding it: 0 small .. 3 heavy
    int maxCount = 5;            // magazine size, in shots
    float initialTime = 0.0f;    // wind-up: seconds the fire button is held before the first shot
    float rateOfFire = 0.1f;     // minimum seconds between shots
    float shakeAmount = 0.1f;    // camera shake strength per shot
    float shakeDuration = 0.2f;  // camera shake seconds per shot
    // Kind flags, designer-set.
    bool Rapid = false;                   // bool "RapidFire" on the hero instead of a "Boom" per shot
    bool IsNyan = false;                  // swaps its two sound sources on press and release
    bool IsMultiBullet = false;           // a fan of four projectiles per shot
    bool IsTwoBullet = false;             // a fan of two projectiles per shot
    bool IsRainBow = false;               // a continuous beam: no projectiles, never empties
    bool IsSniper = false;                // a 0.03 s hit volume per shot and an aiming line; no projectiles
    bool hasPS = false;                   // shootPS plays at each shot
    bool hasEmPs = false;                 // shootPS emits while the fire button is held
    bool hasRotater = false;              // a spinning barrel with two muzzles
    bool noAnim = false;                  // no "Boom" trigger per shot
    bool rLauncher = false;               // trigger "Shot" on its own animator per shot
    bool IsGrenadeL = false;              // shots are not counted: never empties
    bool hasMuzzle = true;                // muzzle flash at each shot
    bool ContSound = false;               // no per-shot sound (the nyan gun: its sources' toggle)
    bool CanShake = true;                 // camera shake at each shot; the hero sets it from the settings
    Vec3 defPos{0, 0, 0};                 // local position in the hand
    Vec3 defRot{0, 0, 0};                 // local Euler angles in the hand, degrees
    float rotationSpeed = 0.0f;           // current spin of the barrel, degrees per frame step
    CapsuleCollider* sniper = nullptr;    // hit volume of the sniper shot and of the beam
    SpriteRenderer* sniperRay = nullptr;  // the sniper's aiming line, on the sniper volume's object
    Animator* rocketAnim = nullptr;       // the rocket launcher's own
    TemplateRef bullet = nullptr;         // the projectile template
    Transform* spawnLoc = nullptr;        // muzzle point
    Transform* spawnLoc2 = nullptr;       // second muzzle of the spinning barrel
    Transform* rotater = nullptr;         // the spinning barrel
    bool canShoot = true;                 // false while reloading
    int bullCount = 0;                    // shots fired from the current magazine
    int pooledAmount = 8;                 // projectiles in the gun's own pool
    std::vector<Ref<GameObject>> pooledBullets;  // the pool, filled on the first frame
    Transform* flashMuzzle = nullptr;            // muzzle-flash mesh, shown by scaling
    Light* flashLight = nullptr;                 // muzzle-flash light
    Vec3 muzzleSize{1, 1, 1};                    // local scale of the flash at a shot
    Ref<CamShake> cam;                           // the main camera's shaker
    ParticleSystem* shootPS = nullptr;           // shot effect, or the beam
    ParticleSystem* rotaterPs = nullptr;         // effect of the spinning barrel
    Ref<Animator> anim;                          // the hero's (tag "Player")
    AudioSource* aud = nullptr;                  // own
    AudioSource* nyanAud = nullptr;              // the nyan gun's second source
    ClipRef shotSound, reload, startSound, endSound;
    Ref<FireTouch> fireButton;     // tag "FireJ"
    Ref<Text> bulletCounterText;   // tag "BulletCountText"
    Ref<Slider> bulletLoader;      // the slider in the fire button: progress to the next shot
    float iniTimer = 0.0f;         // seconds since the fire button went down
    float timer = 0.0f;            // seconds since the last shot
    Ref<IKHandler> handIK;         // the hero's left hand
    Ref<Transform> aimDir;         // tag "Aimer"
    Vec3 offset{0, 0, 0};          // Euler offset added to the aim direction, degrees
    bool isHurt = false;           // the hero was hit in the last second
    bool playerIsDead = false;     // set by the hero's death sequence
    bool xtraSoundS = true;        // start-of-burst sound still due
    bool xtraSoundE = false;       // end-of-burst sound due
    Ref<GameObject> reloadButton;  // tag "Reload", kept so it can be shown again

    static constexpr float kHurtTime = 1.0f;     // seconds a hit pauses the aim
    static constexpr float kReloadTime = 2.0f;   // seconds of a reload
    static constexpr float kSniperTime = 0.03f;  // seconds the sniper's hit volume is on
    static constexpr float kLightTime = 0.1f;    // seconds the flash light stays on
    static constexpr float kSpinTarget = 60.0f;  // barrel spin while held, degrees per frame step
    static constexpr float kAimRate = 10.0f;     // aim lerp factor per second
    static constexpr float kTwoFan = 10.0f;      // degrees either side of a two-projectile fan
    static constexpr float kMultiFan[4] = {-30.0f, -10.0f, 10.0f, 30.0f};

    void OnFirstFrame() override;
    void OnFrame() override;
    // A gun taken up again (the normal weapon after a special gun, or a special gun's next pickup)
    // shows its own magazine on the HUD.
    void OnActivate() override;

    // The fire loop; runs first each frame step.
    void Shoot();
    // One shot: counter, pattern, animation, shake.
    void ShootBullet();
    void SingleBull();
    void TwoBull();
    void MultiBull();
    void DoubleBullet();
    // The first free projectile, placed and launched; nullptr when all are in flight.
    GameObject* GetBullet(const Vec3& pos, const Vec3& angle_);
    // Starts a 2 s reload when any shot was fired.
    void Reload();
    void ResetCanShoot();
    // The hero was hit: isHurt for one second.
    void Hurting();
    void ResetHurt();
    void ResetSniper();
    void ResetShoot();
    void LightOff();
    void PlayPS();

private:
    bool Held() const;
    bool Unlimited() const { return IsGrenadeL || IsRainBow || rLauncher; }
    void ShowMagazine();
    void SetCounter(int n);
    void SpinBarrel(float target);
    void ShrinkFlash(float rate);
};

}  // namespace dw
