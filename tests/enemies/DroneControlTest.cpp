// The placed drone: hits and death, bullets that hit it, cars, the hit tilt, hover, aim and shots.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/enemies/DroneTemplate.h"
#include "enemies/DroneControl.h"
#include "enemies/ZombieFixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/ParticleSystem.h"
#include "player/Bull.h"

namespace dw::test {
namespace {

// Exercises a placed drone through its damage, contact and trigger hooks and through simulated
// time. Random draws are queued in advance, so the body scale and the hit tilts have known values.
// Bullets and cars are created at kFarAway, which leaves Touch as their only way to reach the
// drone. Results are read from the drone's moving body, its audio source, the camera's effect and
// sound, and the shared pool of enemy bullets.
constexpr Vec3 kFarAway{200, 0, 200};

// A map with one of the game's drones placed at the origin, heading 0.
class DroneWorld : public ZombieWorld {
public:
    // `size` is the body-scale draw of the drone's first frame.
    explicit DroneWorld(double size = 0.45) {
        // Shared by every DroneWorld in the process, so the factory takes its world as a parameter
        // and captures nothing that dies with one test.
        static const Template kDrone("Drone", [](World& w) {
            return DroneTemplate::Build(w, {0, 0, 0}, 0.0f);
        });
        drone = world().Instantiate(&kDrone)->GetComponent<DroneControl>();
        // Queued after the drone exists and before the first frame, so the scale draw made in that
        // frame receives this value. Later draws need their own Queue call.
        Queue({size});
        Frame();
    }
    GameObject* Bullet(int damage) {
        GameObject* o = world().CreateObject("HeroBullet");
        o->transform().SetPosition(kFarAway);  // only the touches the test makes reach the drone
        o->tag = tags::kBullet;
        o->AddComponent<Bull>()->bullDamage = damage;
        return o;
    }
    GameObject* Car() {
        GameObject* o = world().CreateObject("Car");
        o->transform().SetPosition(kFarAway);
        o->tag = tags::kCar;
        return o;
    }
    // `other` touches the drone: a solid contact or an entry into its trigger volume.
    void Touch(GameObject* other, bool trigger) {
        if (trigger) {
            // The trigger hook names the entering collider; a bare one on the object stands in.
            Collider* c = other->GetComponent<Collider>();
            // A collider is added only when the object has none, so touching with the same object
            // again does not pile up colliders.
            if (!c) c = other->AddComponent<SphereCollider>(0.05f);
            drone->OnTriggerEnter(*c);
        } else {
            Contact c;
            c.gameObject = other;
            drone->OnContactBegin(c);
        }
    }
    // Hover and tilt are measured on this inner transform, not on the drone's root object.
    Transform& Body() { return *drone->droneBody; }
    DroneControl* drone = nullptr;
};

TEST(DroneControl, SurvivesExactlyItsHealthDiesOnePointBeyondAndEveryHittingBulletGoes) {
    struct Case {
        std::vector<int> hits;
        bool dies;
    } cases[] = {{{100}, false}, {{101}, true}, {{50, 50}, false}, {{50, 51}, true}, {{99}, false}};
    // A solid contact and a trigger entry are separate hooks that must give the same result, so
    // each damage row runs through both.
    for (bool trigger : {false, true}) {
        for (const Case& c : cases) {
            DroneWorld dw;
            std::string label = trigger ? "trigger, hits" : "contact, hits";
            std::vector<GameObject*> bullets;
            for (int h : c.hits) {
                bullets.push_back(dw.Bullet(h));
                dw.Touch(bullets.back(), trigger);
                label.append(1, ' ').append(std::to_string(h));
            }
            // No frame runs between the hit and this check, so the drone must deactivate inside
            // the hit itself; 50 + 51 = 101 does it, 50 + 50 leaves 0 and does not.
            EXPECT_EQ(dw.drone->gameObject().ActiveSelf(), !c.dies) << label;
            for (GameObject* b : bullets) EXPECT_FALSE(b->ActiveSelf()) << label << ": the bullet is gone";
            EXPECT_EQ(dw.logic->killCount, 0) << label << ": a drone is no kill";
        }
    }
}

TEST(DroneControl, ACarKillsItWhateverItsHealth) {
    for (bool trigger : {false, true}) {
        DroneWorld dw;
        // A car carries no damage value, so this death cannot come from subtracting health.
        dw.Touch(dw.Car(), trigger);
        EXPECT_FALSE(dw.drone->gameObject().ActiveSelf()) << trigger;
        EXPECT_EQ(dw.drone->health, 100) << "untouched health, dead all the same";
        EXPECT_EQ(dw.camAudio->lastOneShot, dw.cam->blast) << "the death blast";
        EXPECT_EQ(dw.logic->killCount, 0);
    }
}

TEST(DroneControl, DeathEffectShowsWhereTheBodyWas) {
    DroneWorld dw;
    ParticleSystem* fx = dw.world().CreateObject("DroneDie")->AddComponent<ParticleSystem>();
    fx->playOnAwake = false;
    dw.cam->DroneDiePs = fx;
    // Lets the body sink for a while, so the effect is compared with where the body is now and not
    // with where it started.
    dw.Seconds(0.5);
    // Copied before the lethal hit, while the drone is still active and its body is where the
    // effect should appear.
    const Vec3 body = dw.Body().Position();
    dw.drone->TakeDamage(500);
    EXPECT_TRUE(fx->IsPlaying());
    EXPECT_LT(Distance(fx->transform().Position(), body), 1e-4f);
    EXPECT_EQ(dw.camAudio->oneShotRequests, 1u);
    // Well beyond the first shot at 3 s; all three pooled bullets still being free shows that
    // death stopped the firing.
    dw.Seconds(5);
    EXPECT_EQ(MyObjectPool::FreeCount(dw.pool->pooledEnemyBullets), 3) << "a dead drone never shoots";
}

TEST(DroneControl, TwoHitsWithinTheTiltTimeTakeTheNewerTiltAndReturnAfterTheFirst) {
    DroneWorld dw;
    // The two tilts have opposite signs on each axis, so turning toward one clearly means turning
    // away from the other.
    const Quat first = EulerToQuat({-20, -30, -50}), second = EulerToQuat({19, 29, 49});
    // The hit takes these three draws as its x, y and z angles, so they must be queued just before
    // TakeDamage and match `first`.
    dw.Queue({-20, -30, -50});
    dw.drone->TakeDamage(10);
    dw.Seconds(0.3);
    EXPECT_LT(AngleBetween(dw.Body().Rotation(), first), AngleBetween(Quat(1, 0, 0, 0), first))
        << "turning toward the first tilt";
    dw.Queue({19, 29, 49});
    dw.drone->TakeDamage(10);
    // 0.3 + 0.38 puts the clock at 0.68 s after the first hit, just before the return at 0.7 s, so
    // the second tilt still holds.
    dw.Seconds(0.38);
    EXPECT_LT(AngleBetween(dw.Body().Rotation(), second), AngleBetween(dw.Body().Rotation(), first))
        << "the newer tilt wins";
    dw.Seconds(0.02);  // 0.7 s after the first hit
    const float atReset = AngleBetween(dw.Body().Rotation(), Quat(1, 0, 0, 0));
    // Now 0.85 s after the first hit but only 0.55 s after the second. A timer restarted by the
    // second hit would not fire before 1.0 s, and the body would not yet be turning back.
    dw.Seconds(0.15);
    EXPECT_LT(AngleBetween(dw.Body().Rotation(), Quat(1, 0, 0, 0)), atReset)
        << "swinging back 0.7 s after the first hit, not the second";
    // Enough time for the smooth return to settle within one degree of upright.
    dw.Seconds(1.5);
    EXPECT_LT(AngleBetween(dw.Body().Rotation(), Quat(1, 0, 0, 0)), 1.0f) << "back upright";
    EXPECT_EQ(dw.drone->health, 80);
}

TEST(DroneControl, ItsBodyIsScaledByTheDrawAndSinksFromFourUnitsUpToTheHoverHeight) {
    for (double size : {0.3, 0.6}) {
        DroneWorld dw(size);
        EXPECT_NEAR(dw.Body().LocalScale().x, size, 1e-5) << size;
        // The tolerance is loose because the constructor has already run one frame, in which the
        // body may begin to sink.
        EXPECT_NEAR(dw.Body().LocalPosition().y, DroneControl::kStartHeight, 0.1f) << "starts high";
        const Vec3 start = dw.Body().Position();
        dw.Seconds(1.0);
        const float mid = dw.Body().Position().y;
        EXPECT_LT(mid, start.y);
        // After one second it must still be well above the target, which rules out a jump straight
        // to the hover height.
        EXPECT_GT(mid, dw.drone->hoverTarget->Position().y + 0.5f) << "sinks smoothly";
        dw.Seconds(8.0);
        EXPECT_NEAR(dw.Body().Position().y, dw.drone->hoverTarget->Position().y, 0.01f);
        EXPECT_NEAR(dw.Body().Position().x, start.x, 1e-4f) << "only the height changes";
        EXPECT_NEAR(dw.Body().Position().z, start.z, 1e-4f);
    }
}

TEST(DroneControl, ShootsFromTheGunEveryROFSecondsFromThreeSecondsOn) {
    DroneWorld dw;
    // Counts the bullets missing from a pool of three. This equals the number of shots only while
    // none has returned to the pool and no more than three were needed.
    auto fired = [&] { return 3 - MyObjectPool::FreeCount(dw.pool->pooledEnemyBullets); };
    dw.Seconds(2.9);
    EXPECT_EQ(fired(), 0);
    EXPECT_EQ(dw.drone->aud->oneShotRequests, 0u);
    // 2.9 + 0.15 = 3.05 s, just past the first shot.
    dw.Seconds(0.15);
    ASSERT_EQ(fired(), 1);
    EXPECT_EQ(dw.drone->aud->lastOneShot, dw.drone->shot);
    // One full period on from 3.05 s, which takes in the second shot but not a third.
    dw.Seconds(dw.drone->ROF);
    EXPECT_EQ(fired(), 2);
}

TEST(DroneControl, AnEmptyBulletPoolMeansNoShotAndNoSound) {
    DroneWorld dw;
    // Destroying the bullets leaves the pool's references with nothing to hand out. The 3.5 s that
    // follow include the time of the first shot, so the silence is not merely an early check.
    for (const Ref<GameObject>& b : dw.pool->pooledEnemyBullets) dw.world().Destroy(b.Get());
    dw.Seconds(3.5);
    EXPECT_EQ(dw.drone->aud->oneShotRequests, 0u);
}

TEST(DroneControl, TheGunTurnsTowardTheHeroAndFollowsItOnTheNavMesh) {
    DroneWorld dw;
    Transform& hero = dw.heroObject->transform();
    // Off to the side of the starting heading, so the gun has to turn to pass.
    hero.SetPosition({6, 0, -4});
    dw.Seconds(4.0);
    const Vec3 toHero = glm::normalize(hero.Position() - dw.drone->gun->Position());
    // A dot product above 0.99 between unit vectors allows an error of about 8 degrees.
    EXPECT_GT(glm::dot(dw.drone->gun->Forward(), toHero), 0.99f);
    EXPECT_LT(Distance(dw.drone->agent->Destination(), hero.Position()), 1e-4f);
}

TEST(DroneControl, ActivatedAgainItHasFullHealthAndStartsHighAgain) {
    DroneWorld dw;
    dw.drone->TakeDamage(101);
    ASSERT_FALSE(dw.drone->gameObject().ActiveSelf());
    dw.drone->gameObject().SetActive(true);
    EXPECT_EQ(dw.drone->health, 100);
    // The tolerance is tight because no frame runs after the activation; the start height has to
    // be set by the activation itself.
    EXPECT_NEAR(dw.Body().LocalPosition().y, DroneControl::kStartHeight, 1e-4f);
    // Damage equal to full health leaves 0, which the drone survives, so any health missing after
    // reuse would show up as a death.
    dw.drone->TakeDamage(100);
    EXPECT_TRUE(dw.drone->gameObject().ActiveSelf());
}

}  // namespace
}  // namespace dw::test
