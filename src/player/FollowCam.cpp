// The camera rig: following in the physics step, time scale and overlay each frame, zoom, slow motion,
// the death camera, and the effects and sounds other components play through it.
#include "player/FollowCam.h"

#include "enemies/Dog.h"
#include "enemies/DroneControl.h"
#include "enemies/RagZomControl.h"
#include "match/GameLogic.h"
#include "match/Tags.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Image.h"
#include "player/CamShake.h"
#include "player/PlayerScript.h"

namespace dw {

// The way other components reach the rig. It is empty until OnFirstFrame has run, so callers test
// Get() before using it.
Ref<FollowCam> FollowCam::folCam;

// ---- set-up, following and time ------------------------------------------------------------

void FollowCam::OnFirstFrame() {
    folCam = this;
    std::vector<AudioSource*> found;
    // The sources are collected once. One created later is not in the list, so slow motion and
    // PauseSound don't reach it.
    world().FindObjectsOfType<AudioSource>(found);
    auds.clear();
    auds.reserve(found.size());
    for (AudioSource* s : found) auds.emplace_back(s);
    if (GameObject* w = world().FindWithTag(tags::kRealWPN)) target = &w->transform();
    aud = GetComponent<AudioSource>();
    // The distance to keep is the one the scene was set up with; moving the rig or the weapon
    // before this point changes the framing for good.
    if (const Transform* t = target.Get()) offset = transform().Position() - t->Position();
    std::vector<Camera*> found2;
    gameObject().GetComponentsInChildren<Camera>(found2, true);
    cams.clear();
    for (Camera* c : found2)
        if (&c->gameObject() != &gameObject()) cams.emplace_back(c);
    if (GameObject* g = world().FindWithTag(tags::kGameController)) logic = g->GetComponent<GameLogic>();
    shaker = gameObject().GetComponentInChildren<CamShake>(true);
}

void FollowCam::OnPhysicsStep() {
    if (const Transform* t = target.Get()) {
        // The share of the remaining gap closed per step: a smoothing of 5 with a 0.02 s step
        // gives 0.1, a tenth of the gap. The clamp keeps a large value from overshooting the
        // target.
        const float k = Clamp01(smoothing * Time::FixedDeltaTime());
        transform().SetPosition(Lerp(transform().Position(), t->Position() + offset, k));
    }
    // isPlayDead makes this run once per death. It is set after the loop even if no enabled camera
    // had an animator.
    if (isDead && !isPlayDead) {
        for (const Ref<Camera>& r : cams) {
            Camera* c = r.Get();
            if (!c || !c->IsEnabled()) continue;
            if (Animator* a = c->GetComponent<Animator>()) {
                a->SetEnabled(true);
                a->SetBool("Died", true);
            }
        }
        isPlayDead = true;
    }
}

void FollowCam::OnFrame() {
    const GameLogic* l = logic.Get();
    // During a pause the time scale and physics step are left alone; otherwise this method would
    // overwrite them each frame. Without a GameLogic the game counts as running.
    if (!l || !l->isPaused) {
        if (isSlowMo) {
            Time::SetTimeScale(kSlowScale);
            Time::SetFixedDeltaTime(kSlowStep);
        } else {
            // Leaving slow motion is gradual: the scale moves toward 1 in steps and stops there,
            // while the physics step switches back at once.
            Time::SetTimeScale(MoveTowards(Time::TimeScale(), 1.0f, Time::DeltaTime() * kTimeEase));
            Time::SetFixedDeltaTime(kNormalStep);
        }
    }
    // The fade sits outside the pause test and ends at 0; Blood only sets the starting alpha.
    if (Image* img = blood.Get())
        img->color.a = MoveTowards(img->color.a, 0.0f, Time::DeltaTime() * kBloodFade);
}

// ---- zoom ----------------------------------------------------------------------------------

void FollowCam::FovZoomIn() {
    Zoom(false);
}

void FollowCam::FovZoomOut() {
    Zoom(true);
}

void FollowCam::Zoom(bool out) {
    // One call covers only one frame's share of the zoom, so the caller has to repeat it every
    // frame until the view is where it should be.
    const float t = Clamp01(Time::DeltaTime() * kZoomRate);
    for (size_t i = 0; i < cams.size() && i < 3; ++i) {
        Camera* c = cams[i].Get();
        // Disabled cameras are passed over and the return below ends the loop, so just the first
        // enabled one of the first three is zoomed.
        if (!c || !c->IsEnabled()) continue;
        if (i == 1) {
            c->orthographicSize = Lerp(c->orthographicSize, out ? kOrthoOut : kOrthoIn, t);
        } else {
            c->fieldOfView = Lerp(c->fieldOfView, out ? kFovOut : kFovIn, t);
        }
        return;
    }
}

// ---- slow motion and sounds ----------------------------------------------------------------

void FollowCam::SlowMO(float dur) {
    // Only the flag is set here; OnFrame applies the time scale, and not while the game is paused.
    isSlowMo = true;
    Invoke(&FollowCam::EndSlowMo, dur);
    for (const Ref<AudioSource>& r : auds) {
        AudioSource* s = r.Get();
        // Sources on the object tagged as the player keep their normal pitch.
        if (s && !s->gameObject().CompareTag(tags::kPlayer)) s->pitch = kSlowPitch;
    }
}

void FollowCam::EndSlowMo() {
    isSlowMo = false;
    for (const Ref<AudioSource>& r : auds) {
        // Resets every source in the list, the player's too, so a pitch set by FastMO or
        // PunchSound on one of them is also lost.
        if (AudioSource* s = r.Get()) s->pitch = 1.0f;
    }
}

void FollowCam::FastMO(float audSpeed) {
    // Searches from the back and stops at the first source that still exists, so one source
    // changes, not all.
    for (auto it = auds.rbegin(); it != auds.rend(); ++it) {
        if (AudioSource* s = it->Get()) {
            s->pitch = audSpeed;
            return;
        }
    }
}

void FollowCam::Blood() {
    if (Image* img = blood.Get()) img->color.a = kBloodAlpha;
}

void FollowCam::PunchSound() {
    AudioSource* s = punchAudS.Get();
    if (!s) return;
    // The pitch belongs to the source, so it is drawn before the clip starts; repeated punches
    // then sound different.
    s->pitch = Random::Range(kPunchPitchMin, kPunchPitchMax);
    if (punch) s->PlayOneShot(punch);
}

void FollowCam::PlayerSpeak() {
    const int r = Random::Range(1, 100);
    // 1 to 24 picks the first clip, 25 to 49 the second, 50 to 74 the third, and the rest the
    // fourth. If the chosen clip is not set, nothing plays.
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
    // Turning the shot's yaw by 180 degrees points the effect back where the shot came from: yaw
    // 90 becomes -90.
    fx->transform().SetPositionAndRotation(pos_, EulerToQuat({ang.x, ang.y - 180.0f, ang.z}));
    fx->Play();
}

void FollowCam::DogPs(const Vec3& pos) {
    if (ParticleSystem* fx = DogDiePs.Get()) {
        // Only x and z come from the dog; the height is fixed.
        fx->transform().SetPosition({pos.x, kDogFxHeight, pos.z});
        fx->Play();
    }
    // The kill is counted even when no effect is assigned, so a dog's death must call this exactly
    // once.
    if (GameLogic* l = logic.Get()) l->KillCounter();
}

void FollowCam::DronePS(const Vec3& pos) {
    if (ParticleSystem* fx = DroneDiePs.Get()) {
        fx->transform().SetPosition(pos);
        fx->Play();
    }
    if (aud && blast) aud->PlayOneShot(blast);
}

void FollowCam::PlayCoinPS() {
    if (ParticleSystem* fx = coinPs.Get()) fx->Play();
}

void FollowCam::CarHitPS(const Vec3& pos) {
    if (ParticleSystem* fx = carHitPs.Get()) {
        fx->transform().SetPosition(pos + kCarHitLift);
        fx->Play();
    }
}

void FollowCam::Expolde(const Vec3& pos, int damage, bool kill, float radius) {
    // The explosion object is optional; damage, sound and shake follow without it.
    if (xpl) world().Instantiate(xpl, pos, EulerToQuat({90, 0, 0}));

    // Damage dealt below may set off another blast before this one ends. Each nesting level has
    // its own list, so an inner call fills list 1 while the outer loop still reads list 0.
    if (static_cast<int>(overlaps_.size()) <= explosionDepth_) overlaps_.emplace_back();
    std::vector<Collider*>& hits = overlaps_[static_cast<size_t>(explosionDepth_)];
    ++explosionDepth_;
    Physics::OverlapSphere(pos, radius, hits);
    int zombies = 0;
    for (Collider* c : hits) {
        GameObject& o = c->gameObject();
        if (o.CompareTag(tags::kZombie)) {
            // Counted before the isDead test, so dead zombies also help to reach the slow-motion
            // threshold.
            ++zombies;
            RagZomControl* z = o.GetComponent<RagZomControl>();
            if (z && !z->isDead)
                z->TakeDamage(damage, pos, static_cast<float>(Random::Range(50, 99)), 2.0f, true);
        } else if (kill) {
            // A deadly blast hurts the hero once; nothing else listed before the hero is touched.
            if (o.CompareTag(tags::kPlayer)) {
                if (PlayerScript* hero = o.GetComponent<PlayerScript>())
                    hero->TakeDamage(kHeroBlastDamage, false);
                // Clearing the flag keeps a second hero collider in the list from hurting the hero
                // again.
                kill = false;
            }
        } else if (o.CompareTag(tags::kDog)) {
            if (Dog* d = o.GetComponent<Dog>()) d->TakeDamage(damage);
        } else if (o.CompareTag(tags::kDrone)) {
            if (DroneControl* d = o.GetComponent<DroneControl>()) d->TakeDamage(damage);
        }
    }
    // Must match the increment above on every path; an early return in between would leave later
    // blasts one level too deep.
    --explosionDepth_;

    // The count is local to this call, so zombies caught by a nested blast don't add to it.
    if (zombies >= kSlowMoZombies) SlowMO(kExplosionSlowMo);
    if (aud && blast) aud->PlayOneShot(blast);
    // Explosions shake whatever the shake setting says.
    if (CamShake* s = shaker.Get()) {
        // Overwrites the time and strength of a shake already running; CamShake's own OnFrame then
        // runs it down.
        s->shakeDuration = kBlastShakeTime;
        s->shakeAmount = kBlastShakeAmount;
    }
}

}  // namespace dw
