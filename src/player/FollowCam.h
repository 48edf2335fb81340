// The camera rig and shared effects hub: following, zoom, slow motion, remarks and scene-wide sound pause.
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
class CamShake;
class Collider;
class GameLogic;
class ParticleSystem;

// Lives on the rig named and tagged "CamBox". Slow-motion bookkeeping, the remark sounds, the squish,
// the wall-hit effect, the dog and drone deaths, the area explosion and the sound pause work here.
class FollowCam : public Behaviour {
public:
    static Ref<FollowCam> folCam;  // the instance of the current map scene, set on its first frame

    AudioSource* aud = nullptr;              // the rig's own source
    bool isSlowMo = false;                   // slow motion in force
    ClipRef zDie_1, zDie_2, zDie_3, zDie_4;  // the four remark sounds
    ClipRef blast, squish;                   // designer: explosion and hit sounds
    TemplateRef xpl = nullptr;               // designer: explosion effect, cloned per explosion
    Ref<ParticleSystem> wall;                // designer: wall-hit effect
    Ref<ParticleSystem> DogDiePs;            // designer: dog death effect
    Ref<ParticleSystem> DroneDiePs;          // designer: drone death effect
    Ref<GameLogic> logic;                    // the match driver, tag "GameController"
    Ref<CamShake> shaker;                    // the shaker among the rig's children
    std::vector<Ref<AudioSource>> auds;      // every source on an active object at set-up

    void OnFirstFrame() override;

    // Slow motion for `dur` scaled seconds; every source not on the hero drops to pitch 0.6.
    void SlowMO(float dur);
    void EndSlowMo();
    // One of the four remarks, drawn 24/25/25/26 in a hundred.
    void PlayerSpeak();
    // The hit sound of a zombie.
    void Squish();
    // The wall-hit effect at pos_, turned by the projectile's Euler angles with y reversed.
    void WallPs(const Vec3& ang, const Vec3& pos_);
    // A dog's death: its effect at the dog's x and z and a fixed height; the dog counts as a kill.
    void DogPs(const Vec3& pos);
    // A drone's death: its effect where the body was, and the blast sound.
    void DronePS(const Vec3& pos);
    // Area explosion: damages living zombies (and, with kill, the hero once; without it, dogs and
    // drones), slows time when eight or more zombie colliders are in reach, shakes the camera.
    void Expolde(const Vec3& pos, int damage, bool kill, float radius);
    // Pauses (true) or resumes (false) every source in auds.
    void PauseSound(bool b);

    // Zombie colliders an explosion must reach to start slow motion, and its length.
    static constexpr int kSlowMoZombies = 8;
    static constexpr float kExplosionSlowMo = 1.0f;
    static constexpr float kHeroBlastDamage = 18.0f;
    static constexpr float kDogFxHeight = -8.993f;  // the dog death effect's fixed height

private:
    // One overlap list per nesting level: a bomber killed by an explosion explodes in turn.
    std::deque<std::vector<Collider*>> overlaps_;  // a deque keeps outer levels in place
    int explosionDepth_ = 0;
};

}  // namespace dw
