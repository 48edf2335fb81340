// The zombie's rules on real kinds: hits and death, counters, drops, the bar, catch-up speed, the
// after-death timeline and pooling, shooters and bombers.
#include <gtest/gtest.h>

#include <algorithm>

#include "enemies/ZombieFixture.h"
#include "menu/SettingsOptions.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Image.h"
#include "player/Bull.h"

namespace dw::test {
namespace {

// Checks the zombie's rules on real kinds taken from the fixture's Spawn. Tests enter through the
// zombie's own hooks, such as TakeDamage, Die, Touch, Shoot and Bomb, and then advance the clock,
// since much of what follows a hit or a death is delayed. Outcomes show in the zombie and in
// shared state: the driver's kill and wave counters, the pools, and the last sound the camera
// played. Random drops are fixed by queueing the draws before the death.
TEST(RagZomControl, DiesBelowOneHealthNotAtZero) {
    struct Case {
        float startHealth;
        int damage;
        bool dies;
    } cases[] = {{100.5f, 100, true}, {100.0f, 99, false}, {100.0f, 100, true}, {60.0f, 200, true}};
    // The first two rows fix the border: 100.5 - 100 leaves 0.5, which is below 1 and kills, while
    // 100 - 99 leaves exactly 1 and does not.
    for (const Case& c : cases) {
        ZombieWorld zw;
        RagZomControl* z = zw.Spawn("simple", {0, 0, 0});
        // Full and current health are set together, because the bar measures one against the
        // other.
        z->startHealth = c.startHealth;
        z->health = c.startHealth;
        z->TakeDamage(c.damage, {0, 0.4f, 0}, 50, 1, true);
        EXPECT_EQ(z->isDead, c.dies) << c.startHealth << " - " << c.damage;
        EXPECT_EQ(zw.logic->killCount, c.dies ? 1 : 0);
        EXPECT_EQ(z->healthBar->gameObject().ActiveSelf(), !c.dies) << "the lethal hit hides the bar";
    }
}

TEST(RagZomControl, HitsOnDeadOrCommittedZombiesOnlySquish) {
    ZombieWorld zw;
    RagZomControl* dead = zw.Spawn("simple", {0, 0, 0});
    dead->Die({0, 0.4f, 0}, 50, 2, true);
    // A committed bomber: the hero came within reach.
    RagZomControl* bomber = zw.Spawn("punk", {5, 0, 0});
    zw.hero->transform().SetPosition({5.5f, 0, 0});
    // Committing marks the bomber dead at once and leaves BombNow pending, so it counts as dead
    // for hits while it has not yet exploded.
    bomber->Bomb();
    ASSERT_TRUE(bomber->isDead);
    ASSERT_TRUE(bomber->IsInvoking(&RagZomControl::BombNow));

    for (RagZomControl* z : {dead, bomber}) {
        const float before = z->health;
        // Kills and wave deaths are separate counters, and neither may move when an already dead
        // zombie is hit.
        const int kills = zw.logic->killCount, deaths = zw.logic->diedZoms;
        // Cleared so that the squish found below must come from this hit and not from an earlier
        // one.
        zw.camAudio->lastOneShot = nullptr;
        z->TakeDamage(500, z->transform().Position(), 50, 1, true);
        EXPECT_EQ(z->health, before);
        EXPECT_EQ(zw.logic->killCount, kills);
        EXPECT_EQ(zw.logic->diedZoms, deaths);
        EXPECT_EQ(zw.camAudio->lastOneShot, zw.cam->squish) << "the hit sound still plays";
    }
}

TEST(RagZomControl, ContactRulesByTag) {
    ZombieWorld zw;
    RagZomControl* z = zw.Spawn("simple", {0, 0, 0});
    GameObject* car = Tagged(zw.world(), "Car", "Car");
    GameObject* player = Tagged(zw.world(), "Touch", "Player");
    GameObject* bullet = Tagged(zw.world(), "Shot", "Bullet");
    bullet->AddComponent<Bull>()->bullDamage = 30;

    ZombieWorld::Touch(z, bullet, {0, 0.4f, 0});
    // The damage is read from the Bull component on the touching object, 30 here.
    EXPECT_FLOAT_EQ(z->health, z->startHealth - 30);
    EXPECT_TRUE(z->ShowHealth);
    ZombieWorld::Touch(z, player, {0, 0.4f, 0});
    EXPECT_TRUE(z->anim->GetBool("Attack"));
    // The final false reports the end of the contact, which has to clear the attack that its
    // beginning set.
    ZombieWorld::Touch(z, player, {0, 0.4f, 0}, false);
    EXPECT_FALSE(z->anim->GetBool("Attack"));

    // A car kills: a wave death, not the hero's kill, and the bar is left to the fader.
    ZombieWorld::Touch(z, car, {0, 0.4f, 0});
    EXPECT_TRUE(z->isDead);
    EXPECT_EQ(zw.logic->killCount, 0);
    EXPECT_EQ(zw.logic->diedZoms, 1);
    EXPECT_TRUE(z->healthBar->gameObject().ActiveSelf());
    // A second car contact reaches a zombie that is already dead, so the wave counter must stay at
    // 1 or the wave would count one body twice.
    ZombieWorld::Touch(z, car, {0, 0.4f, 0});
    EXPECT_EQ(zw.logic->diedZoms, 1) << "a corpse is not killed twice";

    // Shooters and giants do not start the melee by touch.
    RagZomControl* popo = zw.Spawn("popo", {3, 0, 0});
    ZombieWorld::Touch(popo, player, {3, 0.4f, 0});
    EXPECT_FALSE(popo->anim->GetBool("Attack"));
}

TEST(RagZomControl, DropRollBordersInBothModes) {
    // CryOnly and Nothing both leave no item; only the cry tells them apart.
    enum Drop { Coin, PowerUp, CryOnly, Nothing };
    struct Case {
        bool endless;
        int r;
        Drop drop;
    } cases[] = {{false, 54, Coin},    {false, 55, PowerUp},  {false, 74, PowerUp}, {false, 75, CryOnly},
                 {false, 99, CryOnly}, {false, 100, Nothing}, {true, 79, Coin},     {true, 80, PowerUp},
                 {true, 94, PowerUp},  {true, 95, CryOnly},   {true, 100, Nothing}};
    // Each border is hit from both sides. In normal play 54 is a coin and 55 a power-up, 74 a
    // power-up and 75 a cry alone; in endless play the same changes fall between 79 and 80 and
    // between 94 and 95. A roll of 100 gives nothing in either mode.
    for (const Case& c : cases) {
        ZombieWorld zw(c.endless);
        RagZomControl* z = zw.Spawn("simple", {0, 0, 0});
        // Cleared after Spawn, so CryPlayed judges only the sounds of the death.
        zw.camAudio->lastOneShot = nullptr;
        // The roll, then the coin kind (1: plain) or the power-up row (20: shield), then the cry.
        zw.Queue({static_cast<double>(c.r), c.drop == Coin ? 1.0 : 20.0, 10.0});
        // The draws were queued after Spawn and are used in the order the death asks for them; a
        // draw taken in between would shift the roll to another row.
        z->Die({0, 0.4f, 0}, 50, 2, true);
        const std::string label = std::string(c.endless ? "endless " : "normal ") + std::to_string(c.r);
        EXPECT_EQ(zw.ActiveCoins(), c.drop == Coin ? 1 : 0) << label;
        EXPECT_EQ(zw.ActivePowerUps(), c.drop == PowerUp ? 1 : 0) << label;
        // A cry goes with coins and power-ups too, so only a roll of 100 stays silent.
        EXPECT_EQ(zw.CryPlayed(), c.drop != Nothing) << label;
    }
}

TEST(RagZomControl, BarColourBordersAndHalfHealthInEndless) {
    struct Case {
        float fill;
        Color color;
    } cases[] = {{0.67f, {0, 1, 0, 1}},
                 {0.66f, {1, 0.725f, 0, 1}},
                 {0.36f, {1, 0.725f, 0, 1}},
                 {0.35f, {1, 0, 0, 1}},
                 {0.01f, {1, 0, 0, 1}}};
    // 0.67 is green but 0.66 already amber, and 0.36 is amber but 0.35 already red, so each limit
    // belongs to the lower band.
    for (const Case& c : cases) {
        const Color got = RagZomControl::BarColor(c.fill);
        // Red and green alone tell the three colours apart: (0, 1), (1, 0.725) and (1, 0).
        EXPECT_EQ(got.r, c.color.r) << c.fill;
        EXPECT_EQ(got.g, c.color.g) << c.fill;
    }

    // Through a hit: 34 of 100 leaves exactly 0.66, amber.
    ZombieWorld normal;
    RagZomControl* z = normal.Spawn("simple", {0, 0, 0});
    // A round 100 makes the fill easy to follow: 100 - 34 = 66, and 66 / 100 = 0.66.
    z->startHealth = z->health = 100;
    z->TakeDamage(34, {0, 0.4f, 0}, 50, 1, true);
    EXPECT_FLOAT_EQ(z->healthFill->fillAmount, 0.66f);
    EXPECT_EQ(z->healthFill->color.g, 0.725f);

    ZombieWorld endless(true);
    RagZomControl* e = endless.Spawn("beard", {0, 0, 0});
    // An endless zombie starts with half of its kind's health, while startHealth keeps the full
    // figure.
    EXPECT_FLOAT_EQ(e->health, 0.5f * e->startHealth);
    e->TakeDamage(1, {0, 0.4f, 0}, 50, 1, true);
    // Measured against its own starting health, a hit of 1 would leave the bar almost full;
    // against the kind's full health it stays at or below half.
    EXPECT_LE(e->healthFill->fillAmount, 0.5f) << "the bar measures against the kind's full health";
}

TEST(RagZomControl, TheColourSafePaletteRecoloursTheBarAPlayerSeesAfterAHit) {
    for (const bool safe : {false, true}) {
        SCOPED_TRACE(safe ? "colour-safe" : "usual");
        ZombieWorld zw;
        zw.world().prefs().SetInt(optionkeys::kColourSafe, safe ? 1 : 0);
        RagZomControl* z = zw.Spawn("simple", {0, 0, 0});  // made after the setting: reads it on creation
        z->startHealth = z->health = 100;
        // The three hits visit each colour band in turn: 100 - 10 leaves 0.9, a further 50 leaves
        // 0.4, and a further 30 leaves 0.1.
        z->TakeDamage(10, {0, 0.4f, 0}, 50, 1, true);
        EXPECT_EQ(z->healthFill->color, SettingsOptions::EnemyBarColor(safe, 0.9f));
        z->TakeDamage(50, {0, 0.4f, 0}, 50, 1, true);
        EXPECT_EQ(z->healthFill->color, SettingsOptions::EnemyBarColor(safe, 0.4f));
        z->TakeDamage(30, {0, 0.4f, 0}, 50, 1, true);
        EXPECT_EQ(z->healthFill->color, SettingsOptions::EnemyBarColor(safe, 0.1f));
    }
    EXPECT_EQ(SettingsOptions::EnemyBarColor(false, 0.9f), Color(0, 1, 0, 1)) << "the usual bar is green";
    // Without this the loop would still pass if both palettes were the same, since it compares the
    // bar only with the options' own function.
    EXPECT_FALSE(SettingsOptions::EnemyBarColor(true, 0.9f) == Color(0, 1, 0, 1));
}

TEST(RagZomControl, HitFlashesWhiteAndShowsTheBarForTwoSeconds) {
    ZombieWorld zw;
    RagZomControl* z = zw.Spawn("cool", {0, 0, 0});
    // An empty list would let both texture loops below pass without checking a single renderer.
    ASSERT_FALSE(z->bodyRenderers.empty());
    ASSERT_TRUE(z->myTexture);
    z->TakeDamage(10, {0, 0.4f, 0}, 50, 1, true);
    // Checked before any frame runs, so the white texture must be set by the hit itself; a tenth
    // of a second later the kind's own texture is back.
    for (MeshRenderer* r : z->bodyRenderers) EXPECT_EQ(r->material.mainTexture, zw.logic->whiteTexture);
    zw.Seconds(0.1);
    for (MeshRenderer* r : z->bodyRenderers) EXPECT_EQ(r->material.mainTexture, z->myTexture);
    EXPECT_GT(z->healthBar->LocalScale().x, 0.1f) << "the bar has grown in";
    zw.Seconds(1.0);
    z->TakeDamage(10, {0, 0.4f, 0}, 50, 1, true);  // a second hit restarts the 2 s
    // 1.5 s after the second hit is about 2.6 s after the first, so the bar would be gone by now
    // had the second hit not restarted the count.
    zw.Seconds(1.5);
    EXPECT_TRUE(z->ShowHealth);
    // Brings the second hit to 2.1 s ago, just past its two seconds.
    zw.Seconds(0.6);
    EXPECT_FALSE(z->ShowHealth);
    // ShowHealth only starts the shrinking; the scale needs this extra time to get close to zero.
    zw.Seconds(0.5);
    EXPECT_LT(z->healthBar->LocalScale().x, 0.001f);
    // The bar keeps its place 0.8 above the zombie even when it has shrunk away.
    EXPECT_NEAR(z->healthBar->Position().y, z->transform().Position().y + 0.8f, 1e-4f);
}

TEST(RagZomControl, CatchUpSpeedWithThreeLeft) {
    struct Case {
        int waveLength, died;
        bool fast;
    } cases[] = {{20, 17, true}, {20, 16, false}, {20, 19, true}};
    // Zombies left are waveLength - died: 20 - 17 = 3 is fast, 20 - 16 = 4 is not, and 20 - 19 = 1
    // is fast again.
    for (const Case& c : cases) {
        ZombieWorld zw;
        std::vector<std::string> lines;
        Log::SetLevel(LogLevel::Debug);
        // The sink stores into a local list and is active only around Spawn, where the fast case
        // logs its line. The debug level is needed for the line to be captured.
        Log::SetSink([&](LogLevel, const char* line) { lines.emplace_back(line); });
        // The counters are set before Spawn because the zombie picks its speed while it is being
        // activated.
        zw.logic->waveLength = c.waveLength;
        zw.logic->diedZoms = c.died;
        RagZomControl* z = zw.Spawn("simple", {0, 0, 0});
        // Removed before the list goes out of scope, as the sink holds a reference to it; a later
        // log line would otherwise write into dead memory.
        Log::SetSink(nullptr);
        Log::SetLevel(LogLevel::Info);
        const bool fixLogged = std::find(lines.begin(), lines.end(), "Fix") != lines.end();
        EXPECT_EQ(fixLogged, c.fast);
        EXPECT_FLOAT_EQ(z->agent->speed, (c.fast ? 3.0f : 1.0f) * z->iniSpeed) << c.died;
        z->OnVisible();
        EXPECT_FLOAT_EQ(z->agent->speed, z->iniSpeed) << "back to walking speed in view";
        z->OnInvisible();
        // Losing sight of it restores the fast pace only while few are left; otherwise it keeps
        // walking.
        EXPECT_FLOAT_EQ(z->agent->speed, (c.fast ? 3.0f : 1.0f) * z->iniSpeed);
    }
}

TEST(RagZomControl, VisibilitySwitchesAnimatorAndSkeletonPerKind) {
    ZombieWorld zw;
    RagZomControl* plain = zw.Spawn("simple", {0, 0, 0});
    RagZomControl* handy = zw.Spawn("builder", {3, 0, 0});
    RagZomControl* shooter = zw.Spawn("sheriff", {6, 0, 0});
    // Even before any visibility call the kinds differ: the plain zombie's skeleton is off and the
    // builder's is on.
    EXPECT_FALSE(plain->ragdollRoot->gameObject().ActiveSelf());
    EXPECT_TRUE(handy->ragdollRoot->gameObject().ActiveSelf());
    // Waits out the switch-off at 0.2 s, so that it cannot fall among the visibility calls below
    // and overrule them.
    zw.Seconds(0.3);
    EXPECT_FALSE(plain->anim->IsEnabled()) << "off 0.2 s after activation until seen";
    // One row for each skeleton rule of a living zombie: never active, always active, or active
    // only in view. The animator follows visibility in all three.
    struct Expect {
        RagZomControl* z;
        bool skeletonInView, skeletonOutOfView;
    } rows[] = {{plain, false, false}, {handy, true, true}, {shooter, true, false}};
    for (const Expect& e : rows) {
        e.z->OnVisible();
        EXPECT_TRUE(e.z->anim->IsEnabled());
        EXPECT_EQ(e.z->ragdollRoot->gameObject().ActiveSelf(), e.skeletonInView) << e.z->gameObject().name;
        e.z->OnInvisible();
        EXPECT_FALSE(e.z->anim->IsEnabled());
        EXPECT_EQ(e.z->ragdollRoot->gameObject().ActiveSelf(), e.skeletonOutOfView) << e.z->gameObject().name;
    }
}

TEST(RagZomControl, AfterDeathTimelineAndReturnToThePool) {
    ZombieWorld zw;
    GameObject* ground = zw.world().CreateObject("Ground");
    ground->transform().SetPosition({0, -0.5f, 0});
    // Gives the falling body something to land on, so `low` is the height of a corpse at rest and
    // the later rise can be measured from it.
    ground->AddComponent<BoxCollider>(Vec3(20, 1, 20));
    RagZomControl* z = zw.Spawn("simple", {0, 0, 0});
    // Registered by hand so that FirstFree can report when this zombie may be used again; while it
    // is active it does not count as free.
    zw.pool->pooledSimple.emplace_back(&z->gameObject());
    zw.Seconds(0.6);
    EXPECT_FALSE(z->rb[0]->IsKinematic()) << "the own body is dynamic from 0.5 s";
    // Index 0 is the zombie's own body; the rest belong to the skeleton and stay kinematic until
    // death releases them.
    for (size_t i = 1; i < z->rb.size(); ++i) EXPECT_TRUE(z->rb[i]->IsKinematic());
    // The last entry in the blood list is the death effect. The pointer is kept because the effect
    // changes parent during the timeline.
    ParticleSystem* deathFx = z->blood.back();
    EXPECT_EQ(deathFx->transform().Parent(), z->spine);

    z->Die({0, 0.3f, -0.2f}, 50, 2, true);
    EXPECT_TRUE(z->ragdollRoot->gameObject().ActiveSelf());
    // Death frees each body at once, before any frame, while the agent and the walking capsule go
    // off so that they cannot steer or block the falling corpse.
    for (Rigidbody* b : z->rb) EXPECT_FALSE(b->IsKinematic());
    EXPECT_FALSE(z->agent->IsEnabled());
    EXPECT_FALSE(z->capsules[0]->IsEnabled());
    EXPECT_TRUE(deathFx->IsPlaying());
    // The waits add up from the death: 2.9 s no float yet, 3.1 s floating, 4.3 s still drawn, 4.5
    // s hidden, 24.8 s still active, 25.0 s back in the pool. Changing one wait moves every later
    // check.
    zw.Seconds(2.9);
    EXPECT_FALSE(z->flyNow);
    const float low = z->spine1->Position().y;
    zw.Seconds(0.2);
    EXPECT_TRUE(z->flyNow);
    // Detached from the spine when the float begins; otherwise the effect would rise along with
    // the corpse.
    EXPECT_EQ(deathFx->transform().Parent(), &z->transform()) << "the effect stays behind";
    zw.Seconds(1.2);
    EXPECT_GT(z->spine1->Position().y, low + 1.0f) << "the corpse floats up";
    EXPECT_TRUE(z->mesh->gameObject().ActiveSelf());
    zw.Seconds(0.2);
    EXPECT_FALSE(z->mesh->gameObject().ActiveSelf());
    EXPECT_FALSE(z->ragdollRoot->gameObject().ActiveSelf());
    EXPECT_TRUE(z->gameObject().ActiveSelf());
    // Hidden does not mean free: for about twenty seconds the object stays active, so the pool
    // must not hand it out.
    EXPECT_EQ(MyObjectPool::FirstFree(zw.pool->pooledSimple), nullptr);
    zw.Seconds(20.3);
    EXPECT_TRUE(z->gameObject().ActiveSelf());
    zw.Seconds(0.2);
    EXPECT_FALSE(z->gameObject().ActiveSelf());
    EXPECT_EQ(MyObjectPool::FirstFree(zw.pool->pooledSimple), &z->gameObject());
}

TEST(RagZomControl, DeactivationCancelsEverySoReuseIsClean) {
    ZombieWorld zw;
    RagZomControl* z = zw.Spawn("nerd", {0, 0, 0});
    // The hit comes first so that its own timers, the flash and the bar, are pending together with
    // those of the death.
    z->TakeDamage(10, {0, 0.4f, 0}, 50, 1, true);
    z->Die({0, 0.4f, 0}, 50, 2, true);
    zw.Seconds(1.0);
    // Deactivated 1 s after death, before the float at 3 s and the hiding soon after, so both are
    // still waiting when the zombie goes inactive.
    z->gameObject().SetActive(false);
    // Called without a method it asks about every pending call, so one forgotten timer is enough
    // to fail.
    EXPECT_FALSE(z->IsInvoking());
    zw.Seconds(5.0);  // no float, no vanish while pooled
    EXPECT_FALSE(z->flyNow);
    EXPECT_TRUE(z->mesh->gameObject().ActiveSelf());

    // The same object begins a new life here. The checks that follow cover what death changed: the
    // flags, the health, the agent, both capsules and the skeleton.
    z->gameObject().SetActive(true);
    EXPECT_FALSE(z->isDead);
    EXPECT_FLOAT_EQ(z->health, z->startHealth);
    EXPECT_TRUE(z->agent->IsEnabled());
    EXPECT_TRUE(z->capsules[0]->IsEnabled() && z->capsules[1]->IsEnabled());
    EXPECT_EQ(z->blood.back()->transform().Parent(), z->spine);
    for (size_t i = 1; i < z->rb.size(); ++i) {
        EXPECT_TRUE(z->rb[i]->IsKinematic());
        // Each skeleton part must return exactly to its stored local position in `ps`; a part left
        // where the fall put it would deform the next zombie.
        EXPECT_EQ(z->rb[i]->transform().LocalPosition(), z->ps[i]);
    }
    // Longer than the 3 s from a death to its float, so a timer that had survived into this life
    // would have fired by now.
    zw.Seconds(4.0);
    EXPECT_FALSE(z->flyNow) << "the old life's float does not come back";
    EXPECT_TRUE(z->mesh->gameObject().ActiveSelf());
    EXPECT_TRUE(z->gameObject().ActiveSelf());
}

TEST(RagZomControl, ShooterFiresEvenWhenKilledWhileAiming) {
    ZombieWorld zw;
    RagZomControl* z = zw.Spawn("popo", {0, 0, 0});
    zw.hero->transform().SetPosition({0, 0, 2.5f});
    // Shoot only schedules ShootNow. No bullet is active right after it, and the death in between
    // must not cancel the pending shot.
    z->Shoot();
    z->Die({0, 0.4f, 0}, 50, 2, true);
    EXPECT_EQ(ZombieWorld::ActiveIn(zw.pool->pooledEnemyBullets), 0);
    // Just long enough for the aiming delay to run out, after which one bullet is out although the
    // shooter is dead.
    zw.Seconds(0.32);
    ASSERT_EQ(ZombieWorld::ActiveIn(zw.pool->pooledEnemyBullets), 1);
    // Out of range: no shot.
    RagZomControl* far = zw.Spawn("popo", {0, 0, -3.1f});
    // From z -3.1 to the hero at 2.5 is 5.6 units, so nothing is scheduled, while 2.5 units was
    // close enough above.
    far->Shoot();
    EXPECT_FALSE(far->IsInvoking(&RagZomControl::ShootNow));
}

TEST(RagZomControl, BomberExplodesWhenCommittedOrShot) {
    // The two runs reach the same explosion by different ways, a lethal hit or the bomber's own
    // commitment, and share the checks on damage and kills.
    for (bool byBullet : {false, true}) {
        ZombieWorld zw;
        RagZomControl* bomber = zw.Spawn("punk", {0, 0, 0});
        RagZomControl* near = zw.Spawn("simple", {0.5f, 0, 0});
        // 1.4 units from the bomber, almost twice the blast's reach of 0.75, while the other
        // neighbour at 0.5 is well within it.
        RagZomControl* far = zw.Spawn("simple", {0, 0, 1.4f});
        GameObject* heroBody = &zw.hero->gameObject();
        heroBody->AddComponent<CapsuleCollider>(0.15f, 0.7f, CapsuleCollider::Y, Vec3(0, 0.35f, 0));
        zw.Frame();
        // The hero steps up only now, so the bomber has not committed on its own.
        heroBody->transform().SetPosition({0, 0, 0.6f});
        // Another frame runs before the explosion, so that the hero's new place is known when the
        // blast looks for what it reaches.
        zw.Frame();
        // Read only after the frames have run, so the differences below come from the blast alone.
        const float nearBefore = near->health, farBefore = far->health;
        if (byBullet) {
            // No time passes between this hit and the checks below, so a shot bomber must explode
            // at once instead of waiting out the fuse.
            bomber->TakeDamage(1000, {0, 0.4f, 0}, 50, 1, true);
        } else {
            bomber->Bomb();
            EXPECT_TRUE(bomber->anim->GetBool("Attack"));
            // Just past the fuse of a committed bomber; by then its explosive is hidden and no
            // further Bomb call may be pending.
            zw.Seconds(0.82);
            EXPECT_FALSE(bomber->Tnt->gameObject().ActiveSelf());
            EXPECT_FALSE(bomber->IsInvoking(&RagZomControl::Bomb));
        }
        EXPECT_TRUE(bomber->isDead);
        EXPECT_EQ(zw.logic->killCount, 1) << "a bomber that blows up counts as the hero's kill";
        // 20 for each of the neighbour's two capsules in reach.
        EXPECT_FLOAT_EQ(near->health, nearBefore - 40) << (byBullet ? "shot" : "committed");
        EXPECT_FLOAT_EQ(far->health, farBefore) << "outside 0.75";
        // The hero loses 18 a single time and ends at 82, whereas the zombie beside the bomber
        // pays for each capsule in reach, 20 + 20 = 40.
        EXPECT_FLOAT_EQ(zw.hero->health, 100 - 18) << "once, though the hero has two colliders";
        if (!byBullet) {
            EXPECT_EQ(zw.camAudio->lastOneShot, zw.cam->blast);
        }
    }
}

}  // namespace
}  // namespace dw::test
