// Slow-motion bookkeeping, remarks and the scene-wide sound pause of the camera rig.
#include "player/FollowCam.h"

#include "enemies/Dog.h"
#include "enemies/DroneControl.h"
#include "enemies/RagZomControl.h"
#include "match/GameLogic.h"
#include "match/Tags.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/ParticleSystem.h"
#include "player/CamShake.h"
#include "player/PlayerScript.h"

namespace dw {

Ref<FollowCam> FollowCam::folCam;

void FollowCam::OnFirstFrame() {
    folCam = this;
    aud = GetComponent<AudioSource>();
    shaker = gameObject().GetComponentInChildren<CamShake>(true);
    if (GameObject* gc = world().FindWithTag(tags::kGameController)) logic = gc->GetComponent<GameLogic>();
    std::vector<AudioSource*> found;
    world().FindObjectsOfType<AudioSource>(found);
    auds.clear();
    auds.reserve(found.size());
    for (AudioSource* s : found) auds.emplace_back(s);
}

void FollowCam::SlowMO(float dur) {
    isSlowMo = true;
    Invoke(&FollowCam::EndSlowMo, dur);
    for (const Ref<AudioSource>& r : auds) {
        AudioSource* s = r.Get();
        if (s && !s->gameObject().CompareTag("Player")) s->pitch = 0.6f;
    }
}

void FollowCam::EndSlowMo() {
    isSlowMo = false;
    for (const Ref<AudioSource>& r : auds) {
        if (AudioSource* s = r.Get()) s->pitch = 1.0f;
    }
}

void FollowCam::PlayerSpeak() {
    const int r = Random::Range(1, 100);
    const ClipRef& clip = r <= 24 ? zDie_1 : r <= 49 ? zDie_2 : r <= 74 ? zDie_3 : zDie_4;
    if (aud && clip) aud->PlayOneShot(clip);
}

void FollowCam::PauseSound(bool b) {
    for (const Ref<AudioSource>& r : auds) {
        AudioSource* s = r.Get();
        if (!s) continue;
        if (b) {
            s->Pause();
        } else {
            s->UnPause();
        }
    }
}

void FollowCam::Squish() {
    if (aud && squish) aud->PlayOneShot(squish);
}

void FollowCam::WallPs(const Vec3& ang, const Vec3& pos_) {
    ParticleSystem* fx = wall.Get();
    if (!fx) return;
    fx->transform().SetPositionAndRotation(pos_, EulerToQuat({ang.x, ang.y - 180.0f, ang.z}));
    fx->Play();
}

void FollowCam::DogPs(const Vec3& pos) {
    if (ParticleSystem* fx = DogDiePs.Get()) {
        fx->transform().SetPosition({pos.x, kDogFxHeight, pos.z});
        fx->Play();
    }
    if (GameLogic* l = logic.Get()) l->KillCounter();
}

void FollowCam::DronePS(const Vec3& pos) {
    if (ParticleSystem* fx = DroneDiePs.Get()) {
        fx->transform().SetPosition(pos);
        fx->Play();
    }
    if (aud && blast) aud->PlayOneShot(blast);
}

void FollowCam::Expolde(const Vec3& pos, int damage, bool kill, float radius) {
    if (xpl) world().Instantiate(xpl, pos, EulerToQuat({90, 0, 0}));

    if (static_cast<int>(overlaps_.size()) <= explosionDepth_) overlaps_.emplace_back();
    std::vector<Collider*>& hits = overlaps_[static_cast<size_t>(explosionDepth_)];
    ++explosionDepth_;
    Physics::OverlapSphere(pos, radius, hits);
    int zombies = 0;
    for (Collider* c : hits) {
        GameObject& o = c->gameObject();
        if (o.CompareTag("Zombie")) {
            ++zombies;
            RagZomControl* z = o.GetComponent<RagZomControl>();
            if (z && !z->isDead)
                z->TakeDamage(damage, pos, static_cast<float>(Random::Range(50, 99)), 2.0f, true);
        } else if (kill) {
            // A deadly blast hurts the hero once; nothing else listed before the hero is touched.
            if (o.CompareTag("Player")) {
                if (PlayerScript* hero = o.GetComponent<PlayerScript>())
                    hero->TakeDamage(kHeroBlastDamage, false);
                kill = false;
            }
        } else if (o.CompareTag("Dog")) {
            if (Dog* d = o.GetComponent<Dog>()) d->TakeDamage(damage);
        } else if (o.CompareTag("Drone")) {
            if (DroneControl* d = o.GetComponent<DroneControl>()) d->TakeDamage(damage);
        }
    }
    --explosionDepth_;

    if (zombies >= kSlowMoZombies) SlowMO(kExplosionSlowMo);
    if (aud && blast) aud->PlayOneShot(blast);
    // Explosions shake whatever the shake setting says.
    if (CamShake* s = shaker.Get()) {
        s->shakeDuration = 0.3f;
        s->shakeAmount = 0.5f;
    }
}

}  // namespace dw
