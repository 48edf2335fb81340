// The zombie's life: reset on activation, chase, visibility, hits, death, ragdoll and return to its pool.
#include "enemies/RagZomControl.h"

#include "match/GameLogic.h"
#include "match/MyObjectPool.h"
#include "match/Tags.h"
#include "menu/SettingsOptions.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Contact.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Image.h"
#include "player/Bull.h"
#include "player/FollowCam.h"

namespace dw {

// ---- creation ----------------------------------------------------------------------------

void RagZomControl::OnCreate() {
    // Has to come first: MakeHealthBar takes the bar's prefab and the canvas from the driver.
    if (GameObject* gc = world().FindWithTag(tags::kGameController)) logic = gc->GetComponent<GameLogic>();
    colourSafeBars = SettingsOptions::Read().colourSafe;
    MakeHealthBar();
    if (mesh) {
        rend = mesh->gameObject().GetComponentInChildren<MeshRenderer>(true);
        // Kept so that ResetTexture can put the body's look back after a hit flash.
        if (rend) myTexture = rend->material.mainTexture;
        std::vector<MeshRenderer*> all;
        mesh->gameObject().GetComponentsInChildren<MeshRenderer>(all, true);
        // Only renderers that share the body's texture join the flash, since ResetTexture gives
        // them all this one texture back. Parts with another texture are left out and keep it.
        for (MeshRenderer* r : all)
            if (r->material.mainTexture == myTexture) bodyRenderers.push_back(r);
    }
    // The order found matters: the first effect is played for a hit, the last one for the death,
    // and it is the last one that ResetPs moves to the spine.
    gameObject().GetComponentsInChildren<ParticleSystem>(blood, true);
    capsules.clear();
    // Collects the capsules on this object itself, not those of its children. The first two are
    // switched on at activation and off at death; cp below covers the whole tree.
    for (const auto& c : gameObject().Components())
        if (auto* cap = dynamic_cast<CapsuleCollider*>(c.get())) capsules.push_back(cap);
    anim = GetComponent<Animator>();
    agent = GetComponent<NavMeshAgent>();
    // The base speed for the catch-up rule, which triples it and later restores it.
    if (agent) iniSpeed = agent->speed;
    // GetMeshPos must follow this, because it stores one rest position per body under the same
    // index.
    gameObject().GetComponentsInChildren<Rigidbody>(rb, true);
    GetMeshPos();
    gameObject().GetComponentsInChildren<CapsuleCollider>(cp, true);
    gameObject().GetComponentsInChildren<BoxCollider>(bx, true);
    if (GameObject* p = world().FindWithTag(tags::kPlayer)) player = &p->transform();
    // Drawn once at creation, so a reused zombie rises with the same strength at each of its
    // deaths.
    flySpeed = Random::Range(10000, 14999);
}

// The bar is made under the driver's canvas and not under the zombie, so its position, showing and
// hiding are handled separately. Without a driver or a prefab healthBar stays empty, and the code
// that uses it skips its part.
void RagZomControl::MakeHealthBar() {
    GameLogic* l = logic.Get();
    if (!l || !l->enemyHealthBar) return;
    GameObject* canvas = l->EnemyWorldCanvas.Get();
    GameObject* bar = world().Instantiate(l->enemyHealthBar, canvas);
    if (!bar) return;
    bar->transform().SetLocalScale(kBarScale);
    bar->transform().SetLocalRotation(Quat(1, 0, 0, 0));
    healthBar = &bar->transform();
    if (GameObject* fill = bar->FindChild("HealthFill")) healthFill = fill->GetComponent<Image>();
}

void RagZomControl::GetMeshPos() {
    // Entry 0 is only a filler that keeps the indexes of ps and rb equal. The first body is left
    // out of the recording and of SetMeshPos.
    ps.assign(rb.size(), Vec3(0));
    for (size_t i = 1; i < rb.size(); ++i) ps[i] = rb[i]->transform().LocalPosition();
}

// ---- activation --------------------------------------------------------------------------

void RagZomControl::OnActivate() {
    // A death by damage switched the bar off, so a reused zombie has to show it again.
    if (Transform* bar = healthBar.Get()) bar->gameObject().SetActive(true);
    if (ragdollRoot) {
        if (!handy) ragdollRoot->gameObject().SetActive(false);
        // Brings the ragdoll back to its parent, as the last death may have thrown it elsewhere.
        ragdollRoot->SetLocalPosition(Vec3(0));
    }
    if (mesh) mesh->gameObject().SetActive(true);
    GameLogic* l = logic.Get();
    health = startHealth;
    // Endless mode never ends, so its zombies come at half strength.
    if (l && l->IsEndless) health = startHealth - 0.5f * startHealth;
    Invoke(&RagZomControl::UnKinametic, 0.5f);
    // Bodies become kinematic before SetMeshPos moves them to their rest positions, so the
    // simulation does not pull them away again. UnKinametic releases the first one half a second
    // later; the others wait for Die.
    for (Rigidbody* b : rb) b->SetIsKinematic(true);
    SetMeshPos();
    if (agent) agent->SetEnabled(true);
    if (anim) anim->SetEnabled(true);
    // Ends this run of the animator after 0.2 s; OnVisible can start it again.
    Invoke(&RagZomControl::DisableAnim, 0.2f);
    for (size_t i = 0; i < capsules.size() && i < 2; ++i) capsules[i]->SetEnabled(true);
    isDead = false;
    // Left set, this would make OnPhysicsStep go on lifting the zombie in its new life.
    flyNow = false;
    ResetPs();
    InvokeRepeating(&RagZomControl::UpdateAgent, 0.0f, 0.2f);
    if (IsShooter) {
        // The random start of 1, 2 or 3 s keeps shooters that appear together from firing in step.
        InvokeRepeating(&RagZomControl::Shoot, static_cast<float>(Random::Range(1, 3)), 1.0f);
    } else if (IsBomber) {
        InvokeRepeating(&RagZomControl::Bomb, 0.0f, 1.0f);
        // BombNow hides the charge, so a reused bomber needs it shown again.
        if (Tnt) Tnt->gameObject().SetActive(true);
    }
    // The last three zombies of a wave hurry at triple speed until they are seen, so the hero need
    // not wait long for them.
    if (CatchUp() && agent) {
        agent->speed = 3.0f * iniSpeed;
        Log::Debug("Fix");
    }
}

void RagZomControl::OnDeactivate() {
    // Drops whatever is still scheduled, so a call from this life, such as a late StartFly, cannot
    // strike after the zombie has been reused.
    CancelInvoke();
}

void RagZomControl::UnKinametic() {
    if (!rb.empty()) rb[0]->SetIsKinematic(false);
}

void RagZomControl::DisableAnim() {
    if (anim) anim->SetEnabled(false);
}

void RagZomControl::SetMeshPos() {
    for (size_t i = 1; i < rb.size() && i < ps.size(); ++i) rb[i]->transform().SetLocalPosition(ps[i]);
}

void RagZomControl::ResetPs() {
    if (blood.empty() || !spine) return;
    Transform& fx = blood.back()->transform();
    // Hangs the death effect on the spine, so that it follows the falling body and not the
    // object's root, which stays behind.
    fx.SetParent(spine, false);
    fx.SetLocalPosition(Vec3(0));
}

void RagZomControl::UnChildPs() {
    if (blood.empty()) return;
    // Moves the effect back under the zombie's root, so that it does not depend on the ragdoll,
    // which DeactivateRag switches off 1.5 s later.
    blood.back()->transform().SetParent(&transform(), true);
}

bool RagZomControl::CatchUp() const {
    const GameLogic* l = logic.Get();
    return l && !l->IsEndless && l->EnemiesLeftInWave() <= 3;
}

float RagZomControl::DistanceToPlayer() const {
    const Transform* p = player.Get();
    // With no hero the distance is larger than any reach tested here, so giants, shooters and
    // bombers do not attack.
    return p ? Distance(transform().Position(), p->Position()) : 1e9f;
}

// ---- chasing and visibility --------------------------------------------------------------

void RagZomControl::UpdateAgent() {
    const Transform* p = player.Get();
    // The repeating call runs on after death; the disabled agent is what makes it do nothing then.
    if (agent && agent->IsEnabled() && p) agent->SetDestination(p->Position());
}

void RagZomControl::OnVisible() {
    // After death the ragdoll has to stay shown and the animator off, whether or not the camera
    // sees the body.
    if (isDead) return;
    if (anim) anim->SetEnabled(true);
    if (ragdollRoot && (IsShooter || handy)) ragdollRoot->gameObject().SetActive(true);
    const GameLogic* l = logic.Get();
    // Once seen, the zombie drops from catch-up speed to its base speed. In endless mode CatchUp
    // is false, so there is nothing to undo.
    if (agent && l && !l->IsEndless && agent->speed != iniSpeed) agent->speed = iniSpeed;
}

void RagZomControl::OnInvisible() {
    if (isDead) return;
    if (anim) anim->SetEnabled(false);
    // Out of sight the ragdoll is hidden, except for a handy zombie that is not a shooter.
    if (ragdollRoot && (IsShooter || !handy)) ragdollRoot->gameObject().SetActive(false);
    // Checked again here because the wave may have shrunk to three or fewer since activation.
    if (agent && CatchUp()) agent->speed = 3.0f * iniSpeed;
}

// ---- each frame and physics step ---------------------------------------------------------

void RagZomControl::OnFrame() {
    Jump();
    HealthFader();
    if (Transform* bar = healthBar.Get())
        bar->SetPosition(transform().Position() + Vec3(0, IsGiant ? kGiantBarHeight : kBarHeight, 0));
}

void RagZomControl::Jump() {
    // Giants strike by distance, checked each frame; OnContactBegin leaves them out for that
    // reason.
    if (isDead || !IsGiant || DistanceToPlayer() >= 1.0f) return;
    if (anim) anim->SetBool("Attack", true);
    // The swing ends a second after the last frame in reach: an older reset would end it while the
    // hero is still beside the giant.
    CancelInvoke(&RagZomControl::ResetJump);
    Invoke(&RagZomControl::ResetJump, 1.0f);
}

void RagZomControl::ResetJump() {
    if (anim) anim->SetBool("Attack", false);
}

void RagZomControl::HealthFader() {
    Transform* bar = healthBar.Get();
    if (!bar) return;
    const Vec3 target = ShowHealth ? kBarScale : Vec3(0);
    // Covers a share of the gap each frame: on a 0.02 s frame the share is 0.4, so the bar appears
    // or vanishes within a few frames.
    bar->SetLocalScale(Lerp(bar->LocalScale(), target, 20.0f * Time::DeltaTime()));
}

void RagZomControl::OnPhysicsStep() {
    if (flyNow) Fly();
}

void RagZomControl::Fly() {
    // With a 0.02 s physics step, a flySpeed of 10000 gives an upward force of 200 on the spine.
    if (spine1)
        spine1->AddForce(kUp * (static_cast<float>(flySpeed) * Time::FixedDeltaTime()), ForceMode::Force);
}

// ---- contacts ----------------------------------------------------------------------------

void RagZomControl::OnContactBegin(const Contact& c) {
    const GameObject* other = c.gameObject;
    if (!other) return;
    if (other->CompareTag(tags::kBullet)) {
        if (const Bull* b = other->GetComponent<Bull>())
            TakeDamage(b->bullDamage, c.FirstPoint(), b->hitForce, b->jumper, true);
    } else if (other->CompareTag(tags::kPlayer)) {
        if (!IsShooter && !IsGiant && anim) anim->SetBool("Attack", true);
    } else if (other->CompareTag(tags::kCar)) {
        // A car kills at once, whatever health is left. The false sends the death to RemainCounter
        // instead of KillCounter.
        if (!isDead) Die(c.FirstPoint(), 50.0f, 2.0f, false);
    } else if (other->CompareTag(tags::kSniper)) {
        // This hit does a fixed 120 damage without reading a Bull, and uses the zombie's own
        // position as its centre.
        TakeDamage(120, transform().Position(), static_cast<float>(Random::Range(30, 59)), 2.0f, true);
    }
}

void RagZomControl::OnContactEnd(const Contact& c) {
    if (c.gameObject && c.gameObject->CompareTag(tags::kPlayer) && !IsShooter && anim)
        anim->SetBool("Attack", false);
}

// ---- shooter and bomber ------------------------------------------------------------------

void RagZomControl::Shoot() {
    // Runs once a second and does nothing until the hero is within 3 units, so the first shot can
    // come up to a second after the hero steps into reach.
    if (isDead || DistanceToPlayer() >= 3.0f) return;
    if (anim) anim->SetTrigger("Shoot");
    Invoke(&RagZomControl::ShootNow, 0.3f);
}

void RagZomControl::ShootNow() {
    // No look at isDead: a shot already in the arm goes off even if its shooter just died.
    MyObjectPool* pool = MyObjectPool::myPool.Get();
    GameObject* bullet = pool ? pool->GetEnemyBullet() : nullptr;
    if (!bullet) return;
    const Transform& from = shootLoc ? *shootLoc : transform();
    bullet->transform().SetPositionAndRotation(from.Position(), from.Rotation());
    bullet->SetActive(true);
}

void RagZomControl::Bomb() {
    // Setting isDead below also makes this check stop the later repeats, so one bomber arms itself
    // once.
    if (isDead || DistanceToPlayer() >= 1.0f) return;
    Invoke(&RagZomControl::BombNow, 0.8f);
    if (anim) anim->SetBool("Attack", true);
    isDead = true;  // committed: hits, cars and visibility leave it alone now
}

void RagZomControl::BombNow() {
    // Die does not test isDead, and this call depends on that: Bomb set the flag 0.8 s earlier.
    // The death counts as a kill.
    Die(transform().Position(), 50.0f, 2.0f, true);
    if (Tnt) Tnt->gameObject().SetActive(false);
    CancelInvoke(&RagZomControl::Bomb);
}

// ---- hits and death ----------------------------------------------------------------------

Color RagZomControl::BarColor(float fill, bool colourSafe) {
    return SettingsOptions::EnemyBarColor(colourSafe, fill);
}

void RagZomControl::TakeDamage(int damage_, const Vec3& point, float force_, float up_, bool countKill) {
    if (!isDead) {
        health -= static_cast<float>(damage_);
        // The fill is measured against the full startHealth. In endless mode a startHealth of 100
        // means 50 health, and a first hit of 10 shows 40 / 100 = 0.4.
        const float fill = startHealth > 0.0f ? health / startHealth : 0.0f;
        if (Image* img = healthFill.Get()) {
            img->fillAmount = fill;
            img->color = BarColor(fill, colourSafeBars);
        }
        // Health is fractional, so a rest below 1, such as 0.5, already counts as dead.
        if (health < 1.0f) {
            if (Transform* bar = healthBar.Get()) bar->gameObject().SetActive(false);
            Die(point, force_, up_, countKill);
        } else {
            if (!blood.empty()) blood.front()->Play();
            if (GameLogic* l = logic.Get()) SetFlash(l->whiteTexture);
            Invoke(&RagZomControl::ResetTexture, 0.05f);
            ShowHealth = true;
            // Restarts the 2 s countdown: after hits at 0 and 1.5 s the bar begins to fade at 3.5
            // s, not at 2 s.
            CancelInvoke(&RagZomControl::SwitchFader);
            Invoke(&RagZomControl::SwitchFader, 2.0f);
        }
    }
    // Stands outside the isDead check, so a hit on a dying zombie still gives this response though
    // it costs no health.
    if (FollowCam* cam = FollowCam::folCam.Get()) cam->Squish();
}

void RagZomControl::SetFlash(const TextureRef& texture) {
    for (MeshRenderer* r : bodyRenderers) r->material.mainTexture = texture;
}

void RagZomControl::ResetTexture() {
    SetFlash(myTexture);
}

void RagZomControl::SwitchFader() {
    ShowHealth = false;
}

// Callers do the isDead check, since a bomber arrives here with the flag already set. A death that
// came through twice would be counted and rewarded twice.
void RagZomControl::Die(const Vec3& p, float force_, float jump_, bool countKill_) {
    if (agent) agent->SetEnabled(false);
    if (anim) anim->SetEnabled(false);
    for (size_t i = 0; i < capsules.size() && i < 2; ++i) capsules[i]->SetEnabled(false);
    // With agent and animator off, nothing else steers the body, and the released bones can fall
    // under physics.
    for (Rigidbody* b : rb) b->SetIsKinematic(false);
    // OnInvisible may have hidden the ragdoll. It must be active before Explosion pushes it.
    if (ragdollRoot) ragdollRoot->gameObject().SetActive(true);
    Explosion(p, force_, jump_);
    isDead = true;
    if (!blood.empty()) blood.back()->Play();
    // Timeline of a death: at 3 s the body starts to rise, at 4.5 s ragdoll and mesh are hidden,
    // and at 25 s the object is deactivated and can be used again.
    Invoke(&RagZomControl::DeactivateZombie, 25.0f);
    Invoke(&RagZomControl::StartFly, 3.0f);

    const Vec3 pos = transform().Position();
    FollowCam* cam = FollowCam::folCam.Get();
    if (GameLogic* l = logic.Get()) {
        // Both counters count the wave death, which the chest check then looks at.
        if (countKill_) {
            l->KillCounter();
        } else {
            l->RemainCounter();
        }
        l->SpawnChest(pos);
        // One roll serves two purposes: DropLoot decides by it, and the hero speaks on 1 to 99,
        // that is in 99 of 100 deaths.
        const int r = Random::Range(1, 100);
        l->DropLoot(r, pos);
        if (r <= 99 && cam) cam->PlayerSpeak();
    }
    // A bomber goes off however it dies, whether by its own charge, a bullet or a car.
    if (IsBomber && cam) cam->Expolde(pos, 20, true, 0.75f);
}

void RagZomControl::Explosion(const Vec3& point_, float /*force_*/, float up_) {
    // The impulse is the same for every death; only the centre and the lift vary.
    if (spine1) spine1->AddExplosionForce(kDeathImpulse, point_, radius, up_);
}

void RagZomControl::StartFly() {
    flyNow = true;
    UnChildPs();
    // Gives the body 1.5 s of rising before it is hidden.
    Invoke(&RagZomControl::DeactivateRag, 1.5f);
}

void RagZomControl::DeactivateRag() {
    if (ragdollRoot) ragdollRoot->gameObject().SetActive(false);
    if (mesh) mesh->gameObject().SetActive(false);
}

void RagZomControl::DeactivateZombie() {
    // Deactivated and not destroyed, so the pool can hand it out again; OnActivate then resets its
    // state.
    gameObject().SetActive(false);
}

// ---- not called by the game's own behaviours ---------------------------------------------

void RagZomControl::EnableAgent() {
    // A dead zombie's agent stays off, or it would drag the fallen body after the hero.
    if (!isDead && agent) agent->SetEnabled(true);
}

void RagZomControl::Sink() {
    for (CapsuleCollider* c : cp) c->SetEnabled(false);
    for (BoxCollider* b : bx) b->SetEnabled(false);
    for (GameObject* child : gameObject().Children()) {
        // Searches child by child and stops after the first sphere collider found, so at most one
        // is switched off.
        if (auto* s = child->GetComponentInChildren<SphereCollider>(true)) {
            s->SetEnabled(false);
            break;
        }
    }
    UnChildPs();
}

}  // namespace dw
