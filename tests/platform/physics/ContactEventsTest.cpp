// Contact and trigger events: who hears them, how often, and what happens when a side goes away.
#include <gtest/gtest.h>

#include <vector>

#include "PhysicsTestSupport.h"
#include "platform/core/Ref.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"

namespace dw::test {
namespace {

TEST(ContactEvents, KinematicAgainstKinematicBeginsAndEndsWithTheOtherTagAndLayer) {
    PhysicsWorld w;
    GameObject* hero = w.BodyBox("Hero", {0, 0, 0}, {1, 2, 1}, true);
    hero->tag = "Player";
    hero->layer = 8;
    GameObject* car = w.BodyBox("Car", {5, 0, 0}, {2, 1, 1}, true);
    car->tag = "Car";
    car->layer = 9;
    auto* heroLog = hero->AddComponent<EventRecorder>();
    auto* carLog = car->AddComponent<EventRecorder>();

    w.Frames(3);
    EXPECT_TRUE(heroLog->log.empty());
    auto* carBody = car->GetComponent<Rigidbody>();
    for (int i = 0; i < 40; ++i) {
        carBody->MovePosition(car->transform().Position() - Vec3(0.25f, 0, 0));
        w.Frame();
    }
    ASSERT_EQ(heroLog->Count("begin"), 1);
    ASSERT_EQ(heroLog->Count("end"), 1) << "the car drove through and out the other side";
    const auto& b = heroLog->log[0];
    EXPECT_EQ(b.other, "Car");
    EXPECT_EQ(b.tag, "Car");
    EXPECT_EQ(b.layer, 9);
    EXPECT_GT(b.points, 0);
    EXPECT_EQ(heroLog->log[1].kind, "end");
    EXPECT_EQ(heroLog->log[1].points, 0);
    ASSERT_EQ(carLog->Count("begin"), 1);
    EXPECT_EQ(carLog->log[0].tag, "Player");
    EXPECT_EQ(carLog->log[0].layer, 8);
}

TEST(ContactEvents, KinematicAgainstStaticAndDeliveryToTheBodyObject) {
    PhysicsWorld w;
    w.StaticBox("Wall", {0, 0, 0}, {1, 3, 3});
    GameObject* root = w.Make("Zombie");
    root->transform().SetPosition({3, 0, 0});
    root->AddComponent<Rigidbody>()->SetIsKinematic(true);
    GameObject* arm = w.Make("Arm", root);
    arm->AddComponent<SphereCollider>(0.4f);
    auto* rootLog = root->AddComponent<EventRecorder>();
    auto* armLog = arm->AddComponent<EventRecorder>();
    w.Frame();
    root->transform().SetPosition({0.8f, 0, 0});
    w.Frame();
    EXPECT_EQ(rootLog->Count("begin"), 1) << "the body's object hears its child collider's contact";
    EXPECT_EQ(armLog->Count("begin"), 1) << "so does the collider's own object";
    ASSERT_FALSE(armLog->log.empty());
    EXPECT_EQ(armLog->log[0].other, "Wall");
}

TEST(ContactEvents, TriggerEnterStayOncePerStepAndExit) {
    PhysicsWorld w;
    GameObject* zone = w.Make("Zone");
    zone->AddComponent<BoxCollider>(Vec3(4, 4, 4))->SetIsTrigger(true);
    auto* zoneLog = zone->AddComponent<EventRecorder>();
    GameObject* walker = w.BodyBox("Walker", {-5, 0, 0}, {1, 1, 1}, true);
    walker->tag = "Zombie";
    auto* walkerLog = walker->AddComponent<EventRecorder>();

    int stepsInside = 0;
    for (int i = 0; i < 100; ++i) {
        walker->transform().SetPosition({-5.0f + 0.1f * static_cast<float>(i), 0, 0});
        w.Frame();  // one physics step per frame
        const float x = walker->transform().Position().x;
        if (x > -2.5f && x < 2.5f) ++stepsInside;
    }
    EXPECT_EQ(zoneLog->Count("enter"), 1);
    EXPECT_EQ(zoneLog->Count("exit"), 1);
    EXPECT_NEAR(zoneLog->Count("stay"), stepsInside - 1, 2) << "stay once per step after the enter step";
    EXPECT_EQ(walkerLog->Count("enter"), 1) << "both sides hear trigger events";
    EXPECT_EQ(zoneLog->log.front().tag, "Zombie");
    // With two steps per frame, stays come twice per frame.
    w.SetFrameTime(0.04f);
    walker->transform().SetPosition({0, 0, 0});
    w.Frame();
    const int before = zoneLog->Count("stay");
    w.Frame();
    EXPECT_EQ(zoneLog->Count("stay") - before, 2);
}

TEST(ContactEvents, DeactivatingOneSideEndsItsPairsForTheOtherSideOnly) {
    PhysicsWorld w;
    GameObject* hero = w.BodyBox("Hero", {0, 0, 0}, {1, 2, 1}, true);
    auto* heroTrigger = hero->AddComponent<SphereCollider>(1.5f);
    heroTrigger->SetIsTrigger(true);
    auto* heroLog = hero->AddComponent<EventRecorder>();
    GameObject* zombie = w.BodyBox("Zombie", {0.9f, 0, 0}, {1, 2, 1}, true);
    auto* zombieLog = zombie->AddComponent<EventRecorder>();
    w.Frames(2);
    ASSERT_EQ(heroLog->Count("begin"), 1);
    ASSERT_EQ(heroLog->Count("enter"), 1);

    zombie->SetActive(false);
    EXPECT_EQ(heroLog->Count("end"), 1) << "solid contact ended at once";
    EXPECT_EQ(heroLog->Count("exit"), 1) << "trigger overlap ended at once";
    EXPECT_EQ(zombieLog->Count("end") + zombieLog->Count("exit"), 0) << "the leaving side hears nothing";
    w.Frames(3);
    EXPECT_EQ(heroLog->Count("end"), 1) << "no second end from the next step";

    zombie->SetActive(true);
    w.Frames(2);
    EXPECT_EQ(heroLog->Count("begin"), 2) << "contacts begin again after reactivation";

    // Disabling only the collider behaves like deactivation.
    zombie->GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_EQ(heroLog->Count("end"), 2);
}

TEST(ContactEvents, DestroyedObjectsNeverReceiveEventsAndAreNeverPassedAsTheOtherSide) {
    PhysicsWorld w;
    GameObject* a = w.BodyBox("A", {0, 0, 0}, {1, 1, 1}, true);
    auto* aLog = a->AddComponent<EventRecorder>();
    GameObject* b = w.BodyBox("B", {0.5f, 0, 0}, {1, 1, 1}, true);
    b->AddComponent<EventRecorder>();
    // A witness touching B only: it must hear B go exactly once and never hear of A or B again.
    GameObject* witness = w.BodyBox("Witness", {1.3f, 0, 0}, {1, 1, 1}, true);
    auto* witnessLog = witness->AddComponent<EventRecorder>();
    w.Frames(2);
    ASSERT_EQ(aLog->Count("begin"), 1);
    ASSERT_EQ(witnessLog->Count("begin"), 1);
    w->Destroy(b);  // outside a frame: at once
    EXPECT_EQ(aLog->Count("end"), 1);
    w->Destroy(a);
    w.Frames(3);
    ASSERT_EQ(witnessLog->log.size(), 2u) << "one begin and one end, nothing after the destruction";
    EXPECT_EQ(witnessLog->log[1].kind, "end");
    EXPECT_EQ(witnessLog->log[1].other, "B");
    std::vector<Collider*> found;
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 0.45f, found), 0) << "the destroyed colliders left the world";
    EXPECT_EQ(Physics::OverlapSphere({1.3f, 0, 0}, 0.1f, found), 1) << "the witness is still there";
}

// Destroys its partner from inside a contact hook: later events of the same step must not reach it.
class Destroyer : public Behaviour {
public:
    int begins = 0;
    void OnContactBegin(const Contact& c) override {
        ++begins;
        world().Destroy(c.gameObject);
        c.gameObject->SetActive(false);
    }
};

// Counts into the test's own variable, so the count survives the object's destruction.
class BeginCounter : public Behaviour {
public:
    int* begins = nullptr;
    void OnContactBegin(const Contact&) override { ++*begins; }
};

TEST(ContactEvents, HookThatDestroysTheOtherSideStopsFurtherEventsForThatPair) {
    PhysicsWorld w;
    GameObject* killer = w.BodyBox("Killer", {0, 0, 0}, {1, 1, 1}, true);
    auto* d = killer->AddComponent<Destroyer>();
    GameObject* victim = w.BodyBox("Victim", {0.5f, 0, 0}, {1, 1, 1}, true);
    int victimBegins = 0;
    victim->AddComponent<BeginCounter>()->begins = &victimBegins;
    const Ref<GameObject> victimRef(victim);
    w.Frames(3);
    EXPECT_EQ(d->begins, 1);
    EXPECT_EQ(victimBegins, 0) << "deactivated before its turn";
    EXPECT_FALSE(victimRef) << "destroyed at the end of the frame";
}

TEST(ContactEvents, IgnoredLayersProduceNoContacts) {
    PhysicsWorld w;
    Physics::IgnoreLayerCollision(3, 4, true);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(4, 3));
    GameObject* a = w.BodyBox("A", {0, 0, 0}, {1, 1, 1}, true);
    a->layer = 3;
    auto* aLog = a->AddComponent<EventRecorder>();
    GameObject* b = w.BodyBox("B", {0.5f, 0, 0}, {1, 1, 1}, true);
    b->layer = 4;
    w.Frames(3);
    EXPECT_EQ(aLog->Count("begin"), 0);
    b->layer = 5;  // a layer change is noticed at the next step
    w.Frames(2);
    EXPECT_EQ(aLog->Count("begin"), 1);
    Physics::IgnoreLayerCollision(3, 5, true);
    w.Frames(2);
    EXPECT_EQ(aLog->Count("end"), 1) << "a matrix change ends pairs it now forbids";
}

TEST(ContactEvents, StaticAgainstStaticNeverReports) {
    PhysicsWorld w;
    GameObject* a = w.StaticBox("A", {0, 0, 0}, {1, 1, 1});
    auto* aLog = a->AddComponent<EventRecorder>();
    w.StaticBox("B", {0.5f, 0, 0}, {1, 1, 1});
    w.Frames(3);
    EXPECT_TRUE(aLog->log.empty());
}

}  // namespace
}  // namespace dw::test
