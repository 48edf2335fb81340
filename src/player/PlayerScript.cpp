// The hero's set-up, movement and turning, damage, contact and pickup rules, boosts, special guns,
// death sequence and the match record it leaves in the progress record.
#include "player/PlayerScript.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "enemies/Dog.h"
#include "enemies/RagZomControl.h"
#include "match/GameLogic.h"
#include "match/InGameProgress.h"
#include "match/PowUI.h"
#include "match/Tags.h"
#include "menu/SettingsOptions.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Contact.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "player/Bull.h"
#include "player/FireTouch.h"
#include "player/FollowCam.h"
#include "player/HeroRecord.h"
#include "player/PlayerMaker.h"
#include "player/WeaponControl.h"
#include "world/CoinScript.h"
#include "world/PickupRecord.h"

namespace dw {

namespace {
// Gives null both when no object has the tag and when the object lacks the component. Each
// reference looked up this way may therefore stay empty, and the code tests it before use.
template <class T>
T* OnTagged(World& w, const char* tag) {
    GameObject* o = w.FindWithTag(tag);
    return o ? o->GetComponent<T>() : nullptr;
}

// Drops the height and scales the rest to length 1: (3, 7, 4) gives (0.6, 0, 0.8). A vector with
// almost no level part gives zero instead of a division by nearly zero.
Vec3 FlatNormalized(Vec3 v) {
    v.y = 0.0f;
    const float len = glm::length(v);
    return len > 0.00001f ? v / len : Vec3(0);
}

// Every rigid body under `o` in hierarchy order (own first), inactive parts included.
void CollectBodies(GameObject& o, std::vector<Rigidbody*>& out) {
    // Adding the object's own body before its children's is what puts the hero's body at index 0;
    // set-up relies on that order when it picks the ragdoll root.
    if (Rigidbody* r = o.GetComponent<Rigidbody>()) out.push_back(r);
    for (GameObject* c : o.Children()) CollectBodies(*c, out);
}
}  // namespace

// ---- set-up --------------------------------------------------------------------------------

void PlayerScript::OnFirstFrame() {
    World& w = world();
    // 1. The weapon and the progress record.
    wpn = OnTagged<WeaponControl>(w, tags::kRealWPN);
    progress = OnTagged<InGameProgress>(w, tags::kProgress);
    // The shake setting is copied once, so it needs both the weapon and the progress record to
    // have been found above.
    if (WeaponControl* wc = wpn.Get(); wc && progress) wc->CanShake = progress->IsShakeOn;
    // 2. The driver.
    logic = OnTagged<GameLogic>(w, tags::kGameController);
    if (GameLogic* l = logic.Get()) {
        l->weaponCont = wpn;
        if (InGameProgress* p = progress.Get()) p->wasEndless = l->IsEndless;
    }
    if (InGameProgress* p = progress.Get()) p->gameScene = w.ActiveSceneIndex();
    // 3. Time runs at normal speed.
    Time::SetTimeScale(1.0f);
    // 4. Bodies and colliders; the ragdoll root goes to the driver.
    rig = GetComponent<Rigidbody>();
    // CollectBodies appends, so the list must start empty.
    rigids.clear();
    CollectBodies(gameObject(), rigids);
    capsule = GetComponent<CapsuleCollider>();
    sphere = GetComponent<SphereCollider>();
    // With the hero's own body at index 0, index 1 is the first body below it; a hero with fewer
    // than two bodies has no ragdoll root to hand over.
    if (GameLogic* l = logic.Get(); l && rigids.size() > 1) l->playerRoot = &rigids[1]->transform();
    // 5. Own sound and animator, the camera and its rig, the shield.
    aud = GetComponent<AudioSource>();
    anim = GetComponent<Animator>();
    if (Camera* c = Camera::Main()) {
        // The transform gives movement its screen directions; the camera itself is kept for
        // projecting the hero's position.
        cam = &c->transform();
        mainCamera_ = c;
    }
    if (GameObject* rigObject = w.Find(names::kCamBox)) fcam = rigObject->GetComponent<FollowCam>();
    shield = transform().Find(names::kShield);
    // 6. The HUD.
    fireButton = OnTagged<FireTouch>(w, tags::kFireJ);
    moveButton = OnTagged<FireTouch>(w, tags::kMoveJ);
    healthBar = OnTagged<Slider>(w, tags::kHealthSlider);
    healthtext = OnTagged<Text>(w, tags::kHealthText);
    uiAnim = OnTagged<Animator>(w, tags::kUI);
    powUIManager = OnTagged<PowUI>(w, tags::kUI);
    coinCount = OnTagged<Text>(w, tags::kCoinCounter);
    // 7. The player's aim assist; the pools the assist reuses.
    aimAssist = static_cast<float>(SettingsOptions::Read().aimAssist);
    // Room for 64 entries up front, so that the vectors, reused on each aimed frame, seldom have
    // to grow.
    assistHits_.reserve(64);
    assistTargets_.reserve(64);
    HeroRecord::Enter(health);
    PickupRecord::Enter();
}

bool PlayerScript::FireHeld() const {
    const FireTouch* f = fireButton.Get();
    return f && f->touched;
}

bool PlayerScript::MoveHeld() const {
    const FireTouch* m = moveButton.Get();
    return m && m->touched;
}

// ---- each frame: animation and turning -----------------------------------------------------

void PlayerScript::OnFrame() {
    // PlayerDie sets health to 0, so this test ends turning and animation, and the same test in
    // OnPhysicsStep ends movement.
    if (health <= 0.0f) return;
    // The mouse aims from the hero's place on screen, as the drawing camera shows it.
    Camera* c = mainCamera_.Get();
    // When the main camera is missing or switched off, the driver's active camera is the one that
    // shows the hero.
    if (const GameLogic* l = logic.Get(); (!c || !c->IsEnabled()) && l) c = l->activeCamera.Get();
    if (c) {
        const Vec3 p = c->WorldToScreenPoint(transform().Position() + Vec3(0, 0.4f, 0));
        // A depth of zero or less means the point is not in front of the camera, so the previous
        // aim origin stays.
        if (p.z > 0.0f) Input::SetAimOrigin({p.x, p.y});
    }
    // Animate comes first, so the movement is measured against the facing from before this frame's
    // turn.
    Animate();
    Rotate();
}

void PlayerScript::Animate() {
    const float h = Input::GetAxis("Horizontal"), v = Input::GetAxis("Vertical");
    // World axes serve as the directions when there is no camera.
    Vec3 forward{0, 0, 1}, right{1, 0, 0};
    if (const Transform* c = cam.Get()) {
        // The camera's up, not its forward: a camera looking down still has a level "up the screen".
        camForward = FlatNormalized(c->Up());
        forward = camForward;
        right = c->Right();
    }
    move = v * forward + h * right;
    // Only lengths above 1 are cut: a full diagonal of (1, 1) has length 1.41 and becomes 1, while
    // a half push stays at a half and gives a weaker blend.
    if (glm::length(move) > 1.0f) move = glm::normalize(move);
    Move(move);
}

void PlayerScript::Move(const Vec3& move_) {
    moveInput = move_;
    ConvertMoveInput();
    UpdateAnimator();
}

// Turns the world direction into the hero's own frame. A hero facing world +x and moving along +x
// gets forward 1 and turn 0; moving along +z it gets forward 0 and turn -1, a sidestep.
void PlayerScript::ConvertMoveInput() {
    const Vec3 local = transform().InverseTransformDirection(moveInput);
    forwardAmount = local.z;
    turnAmount = local.x;
}

// Firing wins over moving. While firing, the hero faces the aim and may walk any way, so the blend
// uses its local direction and the run bonus is dropped. While just moving, Rotate turns it toward
// the stick, so full forward fits.
void PlayerScript::UpdateAnimator() {
    float forward = 0.0f, turn = 0.0f;
    if (FireHeld()) {
        forward = forwardAmount;
        turn = turnAmount;
        runSpeed = 0.0f;
    } else if (MoveHeld()) {
        forward = 1.0f;
        runSpeed = kRunExtra;
    }
    // Tested after runSpeed is set, because Run needs that speed even for a hero without an
    // animator.
    if (!anim) return;
    anim->SetFloat("Forward", forward, kDampTime, Time::DeltaTime());
    anim->SetFloat("Turn", turn, kDampTime, Time::DeltaTime());
}

void PlayerScript::Rotate() {
    float a, b;
    // While fire is held, the second pair of axes aims and the zoom goes out; otherwise the hero
    // turns where it moves and the zoom comes in.
    if (FireHeld()) {
        a = Input::GetAxis("HorizontalR");
        b = Input::GetAxis("VerticalR");
        if (FollowCam* f = fcam.Get()) f->FovZoomOut();
    } else {
        a = Input::GetAxis("Horizontal");
        b = Input::GetAxis("Vertical");
        if (FollowCam* f = fcam.Get()) f->FovZoomIn();
    }
    // The sideways axis goes first, so yaw counts from straight up toward the right: (1, 0) gives
    // 90 degrees and (0, -1) gives 180.
    float yaw = std::atan2(a, b) * kRadToDeg;
    if (yaw == 0.0f) return;  // at rest, and exactly straight up: the rotation stays
    // The assist bends the yaw only while firing, and a setting of 0 skips the search for targets
    // altogether.
    if (FireHeld() && aimAssist > 0.0f) {
        const Vec3 from = transform().Position();
        AimAssist::Gather(from, assistHits_, assistTargets_);
        yaw = AimAssist::Yaw(from, yaw, aimAssist, assistTargets_.data(), assistTargets_.size());
    }
    const Vec3 e = transform().EulerAngles();
    // Pitch and roll are kept; only the yaw gets a new goal.
    const Quat target = EulerToQuat({e.x, yaw, e.z});
    // Covers a share of the remaining angle each frame: at 0.02 s and a turnSpeed of 10, a fifth
    // of it. The clamp keeps a long frame from turning past the goal.
    transform().SetRotation(
        glm::slerp(transform().Rotation(), target, Clamp01(Time::DeltaTime() * turnSpeed)));
}

// ---- each physics step: displacement and footsteps -----------------------------------------

void PlayerScript::OnPhysicsStep() {
    if (health <= 0.0f) return;
    Run();
    FootSteps();
}

void PlayerScript::Run() {
    const float h = Input::GetAxis("Horizontal"), v = Input::GetAxis("Vertical");
    // World axes, and full speed however far the stick is pushed.
    const Vec3 dir = FlatNormalized({h, 0, v});
    // Speed is per second, so the step length turns it into a distance per step. When slow motion
    // shortens the step from 0.02 to 0.008 s, each step shrinks with it. A speed boost doubles
    // xSpeed.
    movement = dir * (moveSpeed + runSpeed) * xSpeed * Time::FixedDeltaTime();
    if (rig && movement != Vec3(0)) rig->MovePosition(transform().Position() + movement);
}

void PlayerScript::FootSteps() {
    if (!MoveHeld()) {
        // Letting go makes the next walk begin with the first sound; the timer keeps what it has
        // gathered.
        footId = 0;
        return;
    }
    footTimer += Time::FixedDeltaTime();
    // Speed2x halves footDelay, so during a boost the steps sound twice as often.
    if (footTimer <= footDelay) return;
    if (aud && footStep[footId]) aud->PlayOneShot(footStep[footId]);
    footTimer = 0.0f;
    // Swaps between 0 and 1, also when the current slot has no sound.
    footId = 1 - footId;
}

// ---- damage and death ----------------------------------------------------------------------

void PlayerScript::TakeDamage(float damage_, bool punch) {
    // The shield stops everything here: health, animation, overlay and sounds. Cars and meteors
    // call PlayerDie directly and so pass it by.
    if (shieldActive) return;
    health -= damage_;
    if (anim) {
        char name[8] = "Hurt0";
        // Replaces just the digit, so a draw of 2 gives the trigger name Hurt2.
        name[4] = static_cast<char>('0' + Random::Range(1, 3));
        anim->SetTrigger(name);
    }
    UpdateHealthBar();
    if (WeaponControl* w = wpn.Get()) w->Hurting();
    // Less than one point left counts as dead, so 0.5 kills. PlayerDie returns here, and the
    // overlay, blood and hit sound still follow for the fatal hit.
    if (health < 1.0f) PlayerDie();
    if (FollowCam* f = fcam.Get()) f->Blood();
    if (bloodHit) bloodHit->Play();
    if (aud && hit1) aud->PlayOneShot(hit1, 1.0f);
    if (punch) {
        if (FollowCam* f = FollowCam::folCam.Get()) f->PunchSound();
    }
}

// The record and the slider take each new value, while the text is rebuilt and compared first, so
// SetText runs only when the shown string changes.
void PlayerScript::UpdateHealthBar() {
    HeroRecord::Health(health);
    if (Slider* s = healthBar.Get()) s->SetValue(health);
    Text* t = healthtext.Get();
    if (!t) return;
    char buf[sizeof healthBuf_];
    // Holds back five bytes for the ending and its terminator; 87.5 becomes 87.5/100.
    const auto res = std::to_chars(buf, buf + sizeof buf - 5, health);  // shortest form
    // If the number doesn't fit, the text starts at the ending and shows no figure.
    char* end = res.ec == std::errc() ? res.ptr : buf;
    // The fifth byte is the terminating zero, which strcmp below needs.
    std::memcpy(end, "/100", 5);
    if (std::strcmp(buf, healthBuf_) == 0) return;
    std::memcpy(healthBuf_, buf, sizeof buf);
    t->SetText(healthBuf_);
}

void PlayerScript::PlayerDie() {
    // 1. Colliders and animator off; the HUD's death animation.
    if (capsule) capsule->SetEnabled(false);
    if (sphere) sphere->SetEnabled(false);
    if (anim) anim->SetEnabled(false);
    if (Animator* u = uiAnim.Get()) u->SetBool("Died", true);
    // 2. The ragdoll falls.
    for (Rigidbody* r : rigids) r->SetIsKinematic(false);
    // 3. Health shows 0.
    health = 0.0f;
    // Called after health was set to 0, so a remainder such as -12 is not what the bar and the
    // record end with.
    UpdateHealthBar();
    // 4. The death cry and the blood.
    if (aud) aud->Play();
    if (bloodFlow) bloodFlow->Play();
    // 5. Slow motion; the camera follows the blood.
    if (FollowCam* f = fcam.Get()) {
        f->isDead = true;
        f->SlowMO(kDeathSlowMo);
        // Without a blood effect the camera keeps its present target.
        if (bloodFlow) f->target = &bloodFlow->transform();
    }
    // 6. The match goes into the progress record; 7. the results follow.
    SaveProgress();
    Invoke(&PlayerScript::SceneChange, kResultsDelay);
    // 8. The weapon drops.
    WeaponControl* w = wpn.Get();
    // Everything left concerns the weapon, so a missing one can end the method here with the match
    // already saved.
    if (!w) return;
    w->playerIsDead = true;
    Transform& wt = w->transform();
    // Keeps the world pose, so the weapon falls from where the hand held it; it must leave the
    // hand before its body starts to move.
    wt.SetParent(nullptr, true);
    if (BoxCollider* box = w->GetComponent<BoxCollider>()) box->SetEnabled(true);
    if (Rigidbody* body = w->GetComponent<Rigidbody>()) {
        body->SetIsKinematic(false);
        body->AddForce(wt.Position() * kWeaponDropImpulse, ForceMode::Impulse);
    }
    // A zero scale hides a muzzle flash that was showing at the moment of death.
    if (w->flashMuzzle) w->flashMuzzle->SetLocalScale(Vec3(0));
    // Switches off the component, not the object, so the dropped weapon stays in the scene.
    w->SetEnabled(false);
}

void PlayerScript::SaveProgress() {
    InGameProgress* p = progress.Get();
    GameLogic* l = logic.Get();
    // The match figures need both the record and the driver; the steps after this block each need
    // just one object and run without the other.
    if (p && l) {
        p->coinsCollected = l->collectedCoins;
        p->zomsKilled = l->killCount;
        p->wavesSurvived = l->waveNum;
        p->survTime = l->niceTime;
    }
    if (l) l->SaveStats();
    // The cast drops the fraction: 83.9 seconds are stored as 83.
    if (p) p->endlessTime = static_cast<int>(Time::TimeSinceSceneLoad());
    // PickUp adds coins to the balance in memory; this writes the balance out.
    if (PlayerMaker* m = PlayerMaker::maker.Get()) m->SaveCoins();
}

void PlayerScript::SceneChange() {
    // The time scale is global, and the slow motion of the death may still hold it down, so it is
    // reset before the results load.
    Time::SetTimeScale(1.0f);
    world().LoadScene(kResultsScene);
}

void PlayerScript::Restart() {
    world().LoadScene(world().ActiveSceneIndex());
}

void PlayerScript::back() {
    world().LoadScene(kMenuScene);
}

void PlayerScript::SetCamTarget() {
    FollowCam* f = fcam.Get();
    WeaponControl* w = wpn.Get();
    // Gives the camera the normal weapon, not a special gun that may be in the hand.
    if (f && w) f->target = &w->transform();
}

// ---- contacts and triggers -----------------------------------------------------------------

void PlayerScript::OnContactBegin(const Contact& c) {
    GameObject* other = c.gameObject;
    if (!other) return;
    if (other->CompareTag(tags::kCar)) {
        if (shieldActive && shield) shield->gameObject().SetActive(false);
        PlayerDie();  // the shield does not protect
        if (FollowCam* f = fcam.Get()) f->CarHitPS(transform().Position());
    } else if (other->CompareTag(tags::kMeteor)) {
        PlayerDie();
    } else if (other->CompareTag(tags::kCoin)) {
        // The object's tag alone is not enough; without a CoinScript the contact does nothing.
        if (CoinScript* coin = other->GetComponent<CoinScript>()) PickUp(*coin);
    }
}

void PlayerScript::OnTriggerEnter(Collider& other) {
    GameObject& o = other.gameObject();
    if (o.CompareTag(tags::kBullet)) {
        // A bullet passes false and so makes no punch sound; a dog's bite passes true. TakeDamage
        // itself checks the shield for both.
        if (const Bull* b = o.GetComponent<Bull>()) TakeDamage(static_cast<float>(b->bullDamage), false);
    } else if (o.CompareTag(tags::kDog)) {
        if (const Dog* d = o.GetComponent<Dog>()) TakeDamage(static_cast<float>(d->damage), true);
    }
}

// A zombie may carry several capsules, each with its own trigger calls. Counting just the first
// keeps one zombie from adding time more than once per step: two capsules would add 0.04 s in a
// 0.02 s step. With no capsule list, any collider counts.
bool PlayerScript::CountsForZombie(const Collider& other) {
    const RagZomControl* z = other.gameObject().GetComponent<RagZomControl>();
    if (!z || z->capsules.empty()) return true;
    return static_cast<const Collider*>(z->capsules[0]) == &other;
}

void PlayerScript::OnTriggerStay(Collider& other) {
    if (shieldActive || !other.gameObject().CompareTag(tags::kZombie) || !CountsForZombie(other)) return;
    // One timer serves all zombies, so two of them touching the hero add 0.04 s in a 0.02 s step
    // and the next bite comes in half the time.
    triggerTime += Time::FixedDeltaTime();
    if (triggerTime <= hitTime) return;
    const RagZomControl* z = other.gameObject().GetComponent<RagZomControl>();
    // A collider tagged as a zombie but without a RagZomControl bites for 20.
    TakeDamage(z ? z->damage : 20.0f, true);
    triggerTime = 0.0f;
    // After a bite, continued touch is timed against kBiteRepeat; OnTriggerExit changes the wait
    // to kBiteAgain.
    hitTime = kBiteRepeat;
}

void PlayerScript::OnTriggerExit(Collider& other) {
    if (shieldActive || !other.gameObject().CompareTag(tags::kZombie) || !CountsForZombie(other)) return;
    // The timer is shared, so one zombie leaving restarts the wait for any others still touching.
    triggerTime = 0.0f;
    hitTime = kBiteAgain;
}

// ---- pickups -------------------------------------------------------------------------------

void PlayerScript::PickUp(CoinScript& coin) {
    // A coin already taken can be touched again; it plays the sound but pays nothing and starts no
    // boost.
    if (coin.picked) {
        if (aud && coinSound) aud->PlayOneShot(coinSound);
        return;
    }
    PowUI* pow = powUIManager.Get();
    FollowCam* f = fcam.Get();
    // The kinds are tested in order and the first flag set decides, so a coin has one effect even
    // if several flags are on.
    if (coin.slowPow) {
        if (f && pow) f->SlowMO(pow->slowTime);
        if (pow) pow->ActivateSlowPow();
    } else if (coin.coinPow) {
        int value = coin.MoneyValue;
        // The doubler applies to values below 5: a 3 pays 6, while a 5 or a chest pays its plain
        // value.
        if (const InGameProgress* p = progress.Get(); p && p->CoinDoubler && coin.MoneyValue < 5)
            value = 2 * coin.MoneyValue;
        // The balance and the match count are separate, so a match without a maker still counts
        // its coins.
        if (PlayerMaker* m = PlayerMaker::maker.Get()) m->MyMoney += value;
        if (GameLogic* l = logic.Get()) {
            l->collectedCoins += value;
            HeroRecord::Coins(l->collectedCoins);
            if (Text* t = coinCount.Get()) {
                char buf[16];
                const auto res = std::to_chars(buf, buf + sizeof buf, l->collectedCoins);
                // to_chars writes no terminating zero, so the length is passed along with the
                // buffer.
                t->SetText(std::string_view(buf, static_cast<size_t>(res.ptr - buf)));
            }
        }
        if (coin.MoneyValue > 5) {  // the chest
            if (FollowCam* hub = FollowCam::folCam.Get()) hub->PlayCoinPS();
            // Comes after the payment: a chest worth 10 with an increase of 5 pays 10 now and
            // holds 15 afterwards.
            coin.MoneyValue += coin.increseValue;
            if (coin.chest) coin.chest->SetLocalScale(coin.chest->LocalScale() + Vec3(kChestGrowth));
        }
    } else if (coin.fastPow) {
        // The length of the boost comes from the PowUI, so without one the boost does not start.
        if (pow) {
            Speed2x(pow->fastTime);
            pow->ActivateFastPow();
        }
    } else if (coin.healthPow) {
        if (health != 100.0f) {
            // Adds ten but stops at 100: 85 becomes 95, and 93 becomes 100.
            health = health < 90.0f ? health + 10.0f : 100.0f;
            UpdateHealthBar();
        }
        coin.Fade();  // at once, before it is marked picked: it shrinks without the swell
    } else if (coin.shieldPow) {
        shieldActive = true;
        if (shield) shield->gameObject().SetActive(true);
        if (pow) {
            Invoke(&PlayerScript::DeactivateShield, pow->shieldTime);
            pow->ActivateShieldPow();
        }
    } else if (coin.blastPow) {
        coin.Blast();
        if (GameLogic* l = logic.Get()) l->BlastSound();
    } else if (coin.specialGun) {
        const WeaponControl* w = wpn.Get();
        // A special gun switches the normal weapon off, so another such pickup during that time
        // changes neither the gun nor the timer already set.
        if (w && w->gameObject().ActiveInHierarchy()) {
            GetSpecialGun(coin.spGunID);
            Invoke(&PlayerScript::GetNormalGun, kSpecialGunTime);
        }
    }
    // All kinds end here; the record is made while picked is still false and, for a chest, after
    // its value has grown.
    PickupRecord::Collected(coin);
    coin.picked = true;
    coin.Fade();
    if (aud && coinSound) aud->PlayOneShot(coinSound);
}

void PlayerScript::DeactivateShield() {
    // Clearing the flag lets TakeDamage and the bite timer work again.
    shieldActive = false;
    if (shield) shield->gameObject().SetActive(false);
}

void PlayerScript::Speed2x(float dur) {
    if (anim) anim->speed = 2.0f;
    xSpeed = 2.0f;
    // Halved here and doubled in Speed1x, as 0.4 to 0.2 and back, so each halving needs its own
    // doubling to restore the pace.
    footDelay *= 0.5f;
    Invoke(&PlayerScript::Speed1x, dur);
    if (FollowCam* f = FollowCam::folCam.Get()) f->FastMO(1.1f);
}

void PlayerScript::Speed1x() {
    if (anim) anim->speed = 1.0f;
    xSpeed = 1.0f;
    footDelay *= 2.0f;
    if (FollowCam* f = FollowCam::folCam.Get()) f->FastMO(1.0f);
}

void PlayerScript::GetSpecialGun(int id) {
    const GameLogic* l = logic.Get();
    GameObject* g = l ? l->GetSpecialWPN(id) : nullptr;
    if (!g) return;  // only 1, 2 and 3 name a gun
    // Remembered so that GetNormalGun can switch off this same gun later.
    gun = g;
    // The parent is set before the pose, which is local to the hand.
    if (hand) g->transform().SetParent(hand, false);
    if (const WeaponControl* gw = g->GetComponent<WeaponControl>()) {
        g->transform().SetLocalPosition(gw->defPos);
        g->transform().SetLocalRotation(EulerToQuat(gw->defRot));
    }
    // Leaves one gun active in the hand, and is also the state PickUp checks before it gives out a
    // special gun.
    if (WeaponControl* w = wpn.Get()) w->gameObject().SetActive(false);
    g->SetActive(true);
}

void PlayerScript::GetNormalGun() {
    if (WeaponControl* w = wpn.Get()) w->gameObject().SetActive(true);
    // The special gun is switched off rather than destroyed, so it stays under the hand.
    if (GameObject* g = gun.Get()) g->SetActive(false);
}

}  // namespace dw
