// The camera rig and shared effects hub: following, zoom, time scale and slow motion, the death camera,
// the damage overlay, shared effects and sounds, and the area explosion.
#pragma once

#include <deque>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"

namespace dw {

class AudioSource;
class Camera;
class CamShake;
class Collider;
class GameLogic;
class Image;
class ParticleSystem;
class Transform;

// Lives on the rig named and tagged "CamBox", whose children hold the three cameras (perspective,
// orthographic, perspective) and the main camera's shaker. Owns the match's time scale and fixed
// step: 0.4 and 0.008 s in slow motion, else easing back to 1 and 0.02 s, left alone while paused.
class FollowCam : public Behaviour {
public:
    static Ref<FollowCam> folCam;  // the instance of the current map scene, set on its first frame

    Ref<Transform> target;                   // the hero's normal weapon; after its death its blood effect
    float smoothing = 5.0f;                  // follow rate factor
    Vec3 offset{0, 0, 0};                    // rig position minus target position, from the first frame
    bool isDead = false;                     // set by the hero
    AudioSource* aud = nullptr;              // the rig's own source
    bool isSlowMo = false;                   // slow motion in force
    Ref<Image> blood;                        // designer: full-screen damage overlay
    Ref<CamShake> shaker;                    // the shaker among the rig's children
    TemplateRef xpl = nullptr;               // designer: explosion effect, cloned per explosion
    ClipRef blast, punch, squish;            // designer: explosion, punch and squish sounds
    ClipRef zDie_1, zDie_2, zDie_3, zDie_4;  // the four remark sounds
    Ref<AudioSource> punchAudS;              // designer: the source punches play on
    Ref<ParticleSystem> wall, DogDiePs, DroneDiePs, coinPs, carHitPs;  // designer effects
    std::vector<Ref<AudioSource>> auds;  // every source on an active object at set-up
    Ref<GameLogic> logic;                // the driver (tag "GameController"), for its pause flag
    std::vector<Ref<Camera>> cams;       // cameras among the children: perspective, ortho, perspective
    bool isPlayDead = false;             // the camera death animation has been started

    static constexpr float kSlowScale = 0.4f, kSlowStep = 0.008f, kNormalStep = 0.02f;
    static constexpr float kTimeEase = 20.0f;   // time scale per scaled second back toward 1
    static constexpr float kSlowPitch = 0.6f;   // pitch of every non-hero source in slow motion
    static constexpr float kBloodAlpha = 0.2f;  // overlay alpha of a hit
    static constexpr float kBloodFade = 0.25f;  // overlay alpha lost per scaled second
    static constexpr float kZoomRate = 6.0f;    // zoom lerp factor per scaled second
    static constexpr float kFovIn = 54.0f, kFovOut = 69.0f;
    static constexpr float kOrthoIn = 1.5f, kOrthoOut = 2.1f;
    static constexpr float kDogFxHeight = -8.993f;  // the dog death effect's fixed height
    static constexpr Vec3 kCarHitLift{0, 0.35f, 0};
    static constexpr float kPunchPitchMin = 0.8f, kPunchPitchMax = 1.4f;

    void OnFirstFrame() override;
    void OnFrame() override;
    void OnPhysicsStep() override;

    // Slow motion for `dur` scaled seconds; every source not on the hero drops to pitch 0.6.
    void SlowMO(float dur);
    void EndSlowMo();
    // The pitch of the last gathered source (the speed boost's 1.1, and 1 at its end).
    void FastMO(float audSpeed);
    // Ease the first enabled camera's zoom in (not aiming) or out (aiming).
    void FovZoomIn();
    void FovZoomOut();
    // A hit: the overlay shows at alpha 0.2 and fades.
    void Blood();
    // One of the four remarks, drawn 24/25/25/26 in a hundred.
    void PlayerSpeak();
    // The hit sound of a zombie.
    void Squish();
    // A punch on the hero, at a pitch drawn from [0.8, 1.4].
    void PunchSound();
    // The wall-hit effect at pos_, turned by the projectile's Euler angles with y reversed.
    void WallPs(const Vec3& ang, const Vec3& pos_);
    // A dog's death: its effect at the dog's x and z and a fixed height; the dog counts as a kill.
    void DogPs(const Vec3& pos);
    void DronePS(const Vec3& pos);
    void PlayCoinPS();
    void CarHitPS(const Vec3& pos);
    // Area explosion: damages living zombies (and, with kill, the hero once; without it, dogs and
    // drones), slows time when eight or more zombie colliders are in reach, shakes the camera.
    void Expolde(const Vec3& pos, int damage, bool kill, float radius);
    // Pauses (true) or resumes (false) every source in auds.
    void PauseSound(bool b);

    // Zombie colliders an explosion must reach to start slow motion, and its length.
    static constexpr int kSlowMoZombies = 8;
    static constexpr float kExplosionSlowMo = 1.0f;
    static constexpr float kHeroBlastDamage = 18.0f;
    // The shake of an explosion, whatever the shake setting says.
    static constexpr float kBlastShakeTime = 0.3f, kBlastShakeAmount = 0.5f;

private:
    void Zoom(bool out);
    // One overlap list per nesting level: a bomber killed by an explosion explodes in turn.
    std::deque<std::vector<Collider*>> overlaps_;  // a deque keeps outer levels in place
    int explosionDepth_ = 0;
};

}  // namespace dw
