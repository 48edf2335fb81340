// The gun's set-up, fire loop, shot patterns, projectile pool, reload, hurt pause and aim.
#include "player/WeaponControl.h"

#include <charconv>

#include "match/Tags.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "player/CamShake.h"
#include "player/FireTouch.h"
#include "player/IKHandler.h"
#include "player/WeaponRecord.h"

namespace dw {

namespace {
// Runs a gun from trigger to projectile, once per frame. OnFirstFrame fills the pool and looks up
// the HUD, hero and camera parts that later steps reach through null-checked references. OnFrame
// runs Shoot first: holding the fire button builds up the wind-up timer, then the shot timer, and
// each elapsed interval goes through ShootBullet to a pattern that takes inactive projectiles from
// the pool. An empty magazine leads to Reload, which closes canShoot until a scheduled call opens
// it again. After Shoot, the gun turns part of the way toward the aim direction unless it is
// reloading, hurt or dead.
template <class T>
T* OnTagged(World& w, const char* tag) {
    GameObject* o = w.FindWithTag(tag);
    return o ? o->GetComponent<T>() : nullptr;
}
}  // namespace

// ---- set-up ----------------------------------------------------------------------------------

void WeaponControl::OnFirstFrame() {
    World& w = world();
    // 1. The gun's own pool, unless it fires no projectiles.
    if (!IsSniper && !IsRainBow && bullet) {
        pooledBullets.clear();
        // A negative amount must not reach the cast, where it would become a huge unsigned size;
        // the loop below simply makes no projectiles for it.
        pooledBullets.reserve(static_cast<size_t>(pooledAmount > 0 ? pooledAmount : 0));
        const Vec3 at = spawnLoc ? spawnLoc->Position() : transform().Position();
        for (int i = 0; i < pooledAmount; ++i) {
            GameObject* b = w.Instantiate(bullet, at, Quat(1, 0, 0, 0));
            b->SetActive(false);
            pooledBullets.emplace_back(b);
        }
    }
    // 2. The counter, or the unlimited mark and no manual reload.
    bulletCounterText = OnTagged<Text>(w, tags::kBulletCountText);
    reloadButton = w.FindWithTag(tags::kReload);
    ShowMagazine();
    // 3. The collaborators.
    if (Camera* c = Camera::Main()) cam = c->GetComponent<CamShake>();
    GameObject* hero = w.FindWithTag(tags::kPlayer);
    anim = hero ? hero->GetComponent<Animator>() : nullptr;
    handIK = hero ? hero->GetComponent<IKHandler>() : nullptr;
    aud = GetComponent<AudioSource>();
    fireButton = OnTagged<FireTouch>(w, tags::kFireJ);
    bulletLoader = fireButton ? fireButton->gameObject().GetComponentInChildren<Slider>() : nullptr;
    GameObject* aimer = w.FindWithTag(tags::kAimer);
    aimDir = aimer ? &aimer->transform() : nullptr;
    if (IsSniper && sniper) sniperRay = sniper->gameObject().GetComponent<SpriteRenderer>();
}

void WeaponControl::OnActivate() {
    // Until OnFirstFrame has found the counter text this does nothing, and that method shows the
    // magazine itself.
    if (bulletCounterText) ShowMagazine();  // set up before: this is a gun taken up again
}

void WeaponControl::ShowMagazine() {
    // A special gun with unlimited shots must not leave its mark (and the hidden reload button)
    // behind for the normal weapon that follows it, so every gun sets both for itself.
    Text* t = bulletCounterText.Get();
    if (t && t->transform().ChildCount() > 0) t->transform().GetChild(0)->gameObject().SetActive(Unlimited());
    if (GameObject* r = reloadButton.Get()) r->SetActive(!Unlimited());
    // The HUD shows shots left, not shots fired: with maxCount 5 and bullCount 2 it reads 3.
    if (!Unlimited()) SetCounter(maxCount - bullCount);
}

// ---- each frame ------------------------------------------------------------------------------

void WeaponControl::OnFrame() {
    Shoot();
    // Tested after Shoot, so a reload started in this very frame already stops the turn; the gun
    // then keeps its present rotation.
    if (!canShoot || isHurt || playerIsDead) return;
    const Transform* aim = aimDir.Get();
    if (!aim) return;
    const Quat target = EulerToQuat(aim->EulerAngles() + offset);
    // The step scales with frame time: a 0.02 s frame covers 0.2 of the way, and one of 0.1 s or
    // longer lands on the target.
    const float t = Clamp01(Time::DeltaTime() * kAimRate);
    // Linear interpolation of the quaternions, normalised, along the shorter way.
    Quat from = transform().Rotation();
    // A quaternion and its negative are the same rotation. Flipping the sign keeps the dot product
    // from being negative, so the blend cannot shrink to near zero length before it is normalised.
    if (glm::dot(from, target) < 0.0f) from = -from;
    transform().SetRotation(glm::normalize(glm::lerp(from, target, t)));
}

bool WeaponControl::Held() const {
    const FireTouch* f = fireButton.Get();
    return (f && f->touched) || Input::GetAction(InputAction::Fire);
}

void WeaponControl::Shoot() {
    // During a reload neither the held nor the released part runs. That is why the reload step
    // below hides the aiming line and the flash itself instead of leaving it to the release part.
    if (!canShoot) return;
    const float dt = Time::DeltaTime();
    if (Held()) {
        if (Slider* s = bulletLoader.Get())
            s->SetValue(rateOfFire > 0.0f ? timer / rateOfFire * 100.0f : 100.0f);
        // ContSound also marks a press not yet handled: it is cleared on the first held frame, so
        // Play is not restarted every frame, and set again on release.
        if (IsNyan && ContSound) {
            if (aud) aud->Play();
            ContSound = false;
            if (nyanAud) nyanAud->Stop();
        }
        if (IsSniper) {
            if (sniperRay) sniperRay->SetEnabled(true);
        } else if (IsRainBow) {
            if (shootPS) shootPS->SetEmission(true);
            if (sniper) sniper->SetEnabled(true);
        }
        iniTimer += dt;
        // A frame with zero delta time does not start the burst. The two flags then swap, so the
        // start sound plays once per burst and the end sound becomes due.
        if (iniTimer != 0.0f && xtraSoundS) {
            if (aud && startSound) aud->PlayOneShot(startSound);
            xtraSoundS = false;
            xtraSoundE = true;
        }
        if (hasEmPs) {
            if (shootPS) shootPS->SetEmission(true);
        } else if (hasRotater) {
            SpinBarrel(kSpinTarget);
            if (rotaterPs) rotaterPs->SetEmission(true);
        }
        // Both limits add up, as timer starts only after the wind-up: with initialTime 0.5 and
        // rateOfFire 0.1 the first shot comes after about 0.6 s. The beam stays out of this block
        // and so never reaches ShootBullet.
        if (iniTimer > initialTime && !IsRainBow) {
            timer += dt;
            if (timer > rateOfFire && bullCount < maxCount) {
                ShootBullet();
                if (rLauncher && rocketAnim) rocketAnim->SetTrigger("Shot");
                if (hasPS && shootPS) shootPS->Play();
                // The excess is dropped, not carried over, so there is at most one shot per frame
                // and the interval rounds up to whole frames: at 0.03 s frames a rate of 0.1 fires
                // every 0.12 s.
                timer = 0.0f;
                if (hasMuzzle) {
                    if (flashLight) flashLight->SetEnabled(true);
                    if (flashMuzzle) flashMuzzle->SetLocalScale(muzzleSize);
                    Invoke(&WeaponControl::LightOff, kLightTime);
                }
                if (!ContSound && aud && shotSound) aud->PlayOneShot(shotSound);
            }
            // The last shot has just set timer to 0, so the reload waits one more interval: with
            // maxCount 5 it starts one rateOfFire after the fifth shot.
            if (timer > rateOfFire && bullCount >= maxCount) {
                // With the button still held after the reload, the wind-up has to be completed
                // again.
                iniTimer = 0.0f;
                timer = 0.0f;
                Reload();
                if (xtraSoundE) {
                    if (aud && endSound) aud->PlayOneShot(endSound);
                    rotationSpeed += (0.0f - rotationSpeed) * Clamp01(dt);
                    xtraSoundS = true;
                    xtraSoundE = false;
                }
                if (IsSniper && sniperRay) sniperRay->SetEnabled(false);
                if (hasMuzzle && flashMuzzle) flashMuzzle->SetLocalScale(Vec3(0));
            }
            if (timer <= rateOfFire && hasMuzzle) ShrinkFlash(10.0f);
        }
        return;
    }
    // Released.
    if (IsNyan && !ContSound) {
        if (aud) aud->Stop();
        ContSound = true;
        if (nyanAud) nyanAud->Play();
    }
    // Everything from here repeats on each frame with the button up, so it must be harmless when
    // repeated; the end sound relies on its flag for that. Clearing both timers means that a press
    // shorter than wind-up plus interval fires nothing.
    if (Slider* s = bulletLoader.Get()) s->SetValue(0.0f);
    iniTimer = 0.0f;
    timer = 0.0f;
    if (xtraSoundE) {
        if (aud && endSound) aud->PlayOneShot(endSound);
        xtraSoundS = true;
        xtraSoundE = false;
    }
    if (IsSniper) {
        if (sniperRay) sniperRay->SetEnabled(false);
    } else if (IsRainBow) {
        if (shootPS) shootPS->SetEmission(false);
        if (sniper) sniper->SetEnabled(false);
    }
    if (Animator* a = anim.Get()) {
        if (Rapid) {
            a->SetBool("RapidFire", false);
        } else {
            // Drops a trigger the animator has not consumed yet, so no shot animation starts after
            // the release.
            a->ResetTrigger("Boom");
        }
    }
    if (hasMuzzle) ShrinkFlash(20.0f);
    if (hasEmPs) {
        if (shootPS) shootPS->SetEmission(false);
    } else if (hasRotater) {
        SpinBarrel(0.0f);
        if (rotaterPs) rotaterPs->SetEmission(false);
    }
}

void WeaponControl::SpinBarrel(float target) {
    // Closes a fraction of the gap equal to the frame time: from 0 toward 60 at 0.02 s frames the
    // spin goes 1.2, then 2.376. With target 0 the same formula lets the barrel run down
    // gradually.
    rotationSpeed += (target - rotationSpeed) * Clamp01(Time::DeltaTime());
    if (rotater) rotater->Rotate({rotationSpeed, 0, 0});
}

void WeaponControl::ShrinkFlash(float rate) {
    if (!flashMuzzle) return;
    const Vec3 s = flashMuzzle->LocalScale();
    if (s == Vec3(0)) return;
    flashMuzzle->SetLocalScale(Lerp(s, Vec3(0), Clamp01(Time::DeltaTime() * rate)));
}

// ---- one shot and its patterns -----------------------------------------------------------------

void WeaponControl::ShootBullet() {
    // Counted before the test below, so shots that use no magazine are reported too. A fan of
    // several projectiles is one shot, both here and in the magazine.
    WeaponRecord::Shot();
    if (!IsGrenadeL && !IsRainBow) {
        ++bullCount;
        SetCounter(maxCount - bullCount);
    }
    // The order decides when several flags are set: a gun with both hasRotater and IsTwoBullet
    // fires from its two muzzles, not as a fan.
    if (IsMultiBullet) {
        MultiBull();
    } else if (IsSniper) {
        if (sniper) sniper->SetEnabled(true);
        Invoke(&WeaponControl::ResetSniper, kSniperTime);
    } else if (hasRotater) {
        DoubleBullet();
    } else if (IsTwoBullet) {
        TwoBull();
    } else {
        SingleBull();
    }
    if (Animator* a = anim.Get()) {
        if (Rapid) {
            a->SetBool("RapidFire", true);
        } else if (!noAnim) {
            a->SetTrigger("Boom");
            // Halfway to the next possible shot an unused trigger is cleared, so it cannot carry
            // over into that shot.
            Invoke(&WeaponControl::ResetShoot, rateOfFire * 0.5f);
        }
    }
    if (CanShake) {
        if (CamShake* c = cam.Get()) c->ShakeCamera(shakeAmount, shakeDuration);
    }
}

void WeaponControl::SingleBull() {
    const Transform& s = spawnLoc ? *spawnLoc : transform();
    const Vec3 e = s.EulerAngles();
    // Only the yaw is kept, so a tilted muzzle still gives a level projectile: (12, 90, 5) becomes
    // (0, 90, 0).
    GetBullet(s.Position(), {0, e.y, 0});
}

void WeaponControl::TwoBull() {
    const Transform& s = spawnLoc ? *spawnLoc : transform();
    const Vec3 e = s.EulerAngles();
    const Vec3 p = s.Position();
    GetBullet(p, {e.x, e.y - kTwoFan, e.z});
    GetBullet(p, {e.x, e.y + kTwoFan, e.z});
}

void WeaponControl::MultiBull() {
    const Transform& s = spawnLoc ? *spawnLoc : transform();
    const Vec3 e = s.EulerAngles();
    const Vec3 p = s.Position();
    // A muzzle yaw of 90 gives 60, 80, 100 and 120. Each takes its own pool entry, so with fewer
    // than four free the last angles get none.
    for (float d : kMultiFan) GetBullet(p, {e.x, e.y + d, e.z});
}

void WeaponControl::DoubleBullet() {
    const Transform& s = spawnLoc ? *spawnLoc : transform();
    GetBullet(s.Position(), {0, s.EulerAngles().y, 0});
    // Without a second muzzle both projectiles leave from the first.
    const Transform& s2 = spawnLoc2 ? *spawnLoc2 : s;
    GetBullet(s2.Position(), {0, s2.EulerAngles().y, 0});
}

GameObject* WeaponControl::GetBullet(const Vec3& pos, const Vec3& angle_) {
    for (const Ref<GameObject>& r : pooledBullets) {
        GameObject* b = r.Get();
        // Inactive means free, so a projectile returns to the pool by being deactivated. The pool
        // never grows here.
        if (!b || b->ActiveInHierarchy()) continue;
        // Placed before activation, so whatever runs on activation already sees the new position
        // and rotation.
        b->transform().SetPositionAndRotation(pos, EulerToQuat(angle_));
        b->SetActive(true);
        return b;
    }
    return nullptr;
}

// ---- reload, hurt and scheduled resets ---------------------------------------------------------

void WeaponControl::Reload() {
    // A full magazine needs no reload. As bullCount is zeroed below and no shot can raise it while
    // canShoot is false, this also turns away a second call during a reload.
    if (bullCount == 0) return;
    if (Animator* a = anim.Get()) a->SetTrigger("Reload");
    if (IKHandler* ik = handIK.Get()) ik->FreeIK(kReloadTime);
    canShoot = false;
    bullCount = 0;
    Invoke(&WeaponControl::ResetCanShoot, kReloadTime);
    if (aud && reload) aud->PlayOneShot(reload);
}

void WeaponControl::ResetCanShoot() {
    canShoot = true;
    // The HUD keeps the old number for the whole reload and jumps to full only here, although
    // bullCount was cleared at the start.
    SetCounter(maxCount);
}

void WeaponControl::SetCounter(int n) {
    Text* t = bulletCounterText.Get();
    if (!t) return;
    // Sixteen characters hold any 32-bit int, sign included. to_chars writes no terminator, hence
    // the explicit length.
    char buf[16];
    const auto res = std::to_chars(buf, buf + sizeof buf, n);
    t->SetText(std::string_view(buf, static_cast<size_t>(res.ptr - buf)));
}

void WeaponControl::Hurting() {
    // Pauses only the turn toward the aim in OnFrame; Shoot does not test it, so firing goes on.
    isHurt = true;
    Invoke(&WeaponControl::ResetHurt, kHurtTime);
}

void WeaponControl::ResetHurt() {
    isHurt = false;
}

void WeaponControl::ResetSniper() {
    if (sniper) sniper->SetEnabled(false);
}

void WeaponControl::ResetShoot() {
    if (Animator* a = anim.Get()) a->ResetTrigger("Boom");
}

void WeaponControl::LightOff() {
    if (flashLight) flashLight->SetEnabled(false);
}

void WeaponControl::PlayPS() {
    if (shootPS) shootPS->Play();
}

}  // namespace dw
