// Contact and trigger events: who hears them, how often, and what happens when a side goes away.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "PhysicsTestSupport.h"
#include "platform/core/Ref.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"

namespace dw::test {
namespace {

// Sets up boxes that overlap or move through each other, runs frames so that physics steps happen,
// and compares what recording behaviours on the objects heard. Contacts between solids give begin
// and end, while trigger volumes give enter, stay and exit. When a side is switched off or
// destroyed, the remaining side gets its closing event at once instead of at the next step. The
// later tests make a side leave from inside a hook, where creation order decides who hears the
// begin first.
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

    // The hero ends at x = 0.5 and the car starts at x = 4, so nothing may be reported yet.
    w.Frames(3);
    EXPECT_TRUE(heroLog->log.empty());
    auto* carBody = car->GetComponent<Rigidbody>();
    // Forty moves of 0.25 m take the car from x = 5 to about -5. The boxes touch while the centres
    // are less than 1.5 m apart, so the drive holds one begin and one end.
    for (int i = 0; i < 40; ++i) {
        carBody->MovePosition(car->transform().Position() - Vec3(0.25f, 0, 0));
        w.Frame();
    }
    // Asserted and not just expected, because the log entries are read by index below.
    ASSERT_EQ(heroLog->Count("begin"), 1);
    ASSERT_EQ(heroLog->Count("end"), 1) << "the car drove through and out the other side";
    const auto& b = heroLog->log[0];
    EXPECT_EQ(b.other, "Car");
    EXPECT_EQ(b.tag, "Car");
    EXPECT_EQ(b.layer, 9);
    EXPECT_GT(b.points, 0);
    EXPECT_EQ(heroLog->log[1].kind, "end");
    // An end has no contact points, unlike the begin, which carries at least one.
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
    // The body sits on the root, which has no collider; the child's sphere gives it its shape.
    // That makes the object hit and the object owning the body two different listeners.
    root->AddComponent<Rigidbody>()->SetIsKinematic(true);
    GameObject* arm = w.Make("Arm", root);
    arm->AddComponent<SphereCollider>(0.4f);
    auto* rootLog = root->AddComponent<EventRecorder>();
    auto* armLog = arm->AddComponent<EventRecorder>();
    w.Frame();
    // The wall reaches to x = 0.5 and the sphere from 0.8 back to 0.4, so they overlap by 0.1 m.
    // The frame before this had them well apart.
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
        // Walks from -5 to 4.9 in steps of 0.1 m. Zone and walker have half widths 2 and 0.5, so
        // they overlap while |x| is under 2.5.
        walker->transform().SetPosition({-5.0f + 0.1f * static_cast<float>(i), 0, 0});
        w.Frame();  // one physics step per frame
        const float x = walker->transform().Position().x;
        if (x > -2.5f && x < 2.5f) ++stepsInside;
    }
    EXPECT_EQ(zoneLog->Count("enter"), 1);
    EXPECT_EQ(zoneLog->Count("exit"), 1);
    // About 49 positions lie inside and the first of them reports enter instead of stay. The
    // tolerance of 2 covers the steps right at the border.
    EXPECT_NEAR(zoneLog->Count("stay"), stepsInside - 1, 2) << "stay once per step after the enter step";
    EXPECT_EQ(walkerLog->Count("enter"), 1) << "both sides hear trigger events";
    EXPECT_EQ(zoneLog->log.front().tag, "Zombie");
    // With two steps per frame, stays come twice per frame.
    w.SetFrameTime(0.04f);
    walker->transform().SetPosition({0, 0, 0});
    w.Frame();
    // Counted after the frame in which the walker enters again, so the difference covers one full
    // frame of plain stays.
    const int before = zoneLog->Count("stay");
    w.Frame();
    EXPECT_EQ(zoneLog->Count("stay") - before, 2);
}

TEST(ContactEvents, DeactivatingOneSideEndsItsPairsForTheOtherSideOnly) {
    PhysicsWorld w;
    GameObject* hero = w.BodyBox("Hero", {0, 0, 0}, {1, 2, 1}, true);
    // Besides its solid box the hero gets a trigger sphere, so the same zombie produces a contact
    // pair and a trigger pair, and both have to be closed.
    auto* heroTrigger = hero->AddComponent<SphereCollider>(1.5f);
    heroTrigger->SetIsTrigger(true);
    auto* heroLog = hero->AddComponent<EventRecorder>();
    GameObject* zombie = w.BodyBox("Zombie", {0.9f, 0, 0}, {1, 2, 1}, true);
    auto* zombieLog = zombie->AddComponent<EventRecorder>();
    w.Frames(2);
    ASSERT_EQ(heroLog->Count("begin"), 1);
    ASSERT_EQ(heroLog->Count("enter"), 1);

    // No frame runs between this and the expectations: the closing events are delivered from
    // within SetActive.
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
    // Again without a frame in between. The zombie stays active; just its collider has left.
    EXPECT_EQ(heroLog->Count("end"), 2);
}

TEST(ContactEvents, DestroyedObjectsNeverReceiveEventsAndAreNeverPassedAsTheOtherSide) {
    PhysicsWorld w;
    GameObject* a = w.BodyBox("A", {0, 0, 0}, {1, 1, 1}, true);
    auto* aLog = a->AddComponent<EventRecorder>();
    // B overlaps both neighbours, at distances of 0.5 and 0.8 for boxes 1 m wide. A and the
    // witness are 1.3 m apart and do not touch, so whatever the witness hears concerns B.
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
    // A's partner B is already gone, so this closes no pair and the witness must hear nothing.
    w->Destroy(a);
    w.Frames(3);
    ASSERT_EQ(witnessLog->log.size(), 2u) << "one begin and one end, nothing after the destruction";
    EXPECT_EQ(witnessLog->log[1].kind, "end");
    EXPECT_EQ(witnessLog->log[1].other, "B");
    std::vector<Collider*> found;
    // The sphere reaches to x = 0.45 and the witness starts at 0.8, so a hit here could only be a
    // leftover of A or B.
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 0.45f, found), 0) << "the destroyed colliders left the world";
    EXPECT_EQ(Physics::OverlapSphere({1.3f, 0, 0}, 0.1f, found), 1) << "the witness is still there";
}

// Destroys its partner from inside a contact hook: later events of the same step must not reach it.
class Destroyer : public Behaviour {
public:
    int begins = 0;
    void OnContactBegin(const Contact& c) override {
        ++begins;
        // Inside a frame Destroy waits for the end of that frame, so the object is still there for
        // the SetActive call that follows. The deactivation takes it out of the running step at
        // once.
        world().Destroy(c.gameObject);
        c.gameObject->SetActive(false);
    }
};

// Counts into the test's own variable, so the count survives the object's destruction.
class BeginCounter : public Behaviour {
public:
    // Has to be set before the first contact, as the hook writes through it without a null test.
    int* begins = nullptr;
    void OnContactBegin(const Contact&) override { ++*begins; }
};

TEST(ContactEvents, HookThatDestroysTheOtherSideStopsFurtherEventsForThatPair) {
    PhysicsWorld w;
    GameObject* killer = w.BodyBox("Killer", {0, 0, 0}, {1, 1, 1}, true);
    auto* d = killer->AddComponent<Destroyer>();
    GameObject* victim = w.BodyBox("Victim", {0.5f, 0, 0}, {1, 1, 1}, true);
    int victimBegins = 0;
    // Set right after adding, before a step can call the hook.
    victim->AddComponent<BeginCounter>()->begins = &victimBegins;
    // A Ref turns false when its object is destroyed, so it can be asked about the victim
    // afterwards where a raw pointer could not.
    const Ref<GameObject> victimRef(victim);
    w.Frames(3);
    EXPECT_EQ(d->begins, 1);
    EXPECT_EQ(victimBegins, 0) << "deactivated before its turn";
    EXPECT_FALSE(victimRef) << "destroyed at the end of the frame";
}

TEST(ContactEvents, IgnoredLayersProduceNoContacts) {
    PhysicsWorld w;
    Physics::IgnoreLayerCollision(3, 4, true);
    // Set as (3, 4) and read as (4, 3): the order of the layers does not matter.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(4, 3));
    GameObject* a = w.BodyBox("A", {0, 0, 0}, {1, 1, 1}, true);
    a->layer = 3;
    auto* aLog = a->AddComponent<EventRecorder>();
    GameObject* b = w.BodyBox("B", {0.5f, 0, 0}, {1, 1, 1}, true);
    b->layer = 4;
    w.Frames(3);
    EXPECT_EQ(aLog->Count("begin"), 0);
    // The boxes have overlapped all along without moving, so the begin comes from the layer change
    // alone.
    b->layer = 5;  // a layer change is noticed at the next step
    w.Frames(2);
    EXPECT_EQ(aLog->Count("begin"), 1);
    Physics::IgnoreLayerCollision(3, 5, true);
    w.Frames(2);
    EXPECT_EQ(aLog->Count("end"), 1) << "a matrix change ends pairs it now forbids";
}

TEST(ContactEvents, StaticAgainstStaticNeverReports) {
    PhysicsWorld w;
    // The two boxes overlap by half a metre from the start, a pair that would report at once if
    // one of them had a body.
    GameObject* a = w.StaticBox("A", {0, 0, 0}, {1, 1, 1});
    auto* aLog = a->AddComponent<EventRecorder>();
    w.StaticBox("B", {0.5f, 0, 0}, {1, 1, 1});
    w.Frames(3);
    EXPECT_TRUE(aLog->log.empty());
}

// ---- a side leaving in its own begin hook ------------------------------------------------------

enum class Leave { Itself, TheOther, DestroyTheOther };

// Opening and closing events heard by one side, kept by the test so they outlive the object.
struct Heard {
    int opened = 0, closed = 0;
    std::vector<std::string> order;  // "open" / "close"
};

// Counts what its object hears; the acting one also makes a side leave on its first opening event,
// as a projectile recycles itself on its first hit.
class Leaver : public Behaviour {
public:
    // Points at a record owned by the test and must be set before the first event, for both sides.
    Heard* heard = nullptr;
    // Marks the side that leaves or makes the other leave. Open() clears it, so this happens once.
    bool acts = false;
    Leave leave = Leave::Itself;
    GameObject* otherSide = nullptr;

    // Contact and trigger hooks end in the same two functions, so one table can state the same
    // counts for both kinds of pair.
    void OnContactBegin(const Contact&) override { Open(); }
    void OnTriggerEnter(Collider&) override { Open(); }
    void OnContactEnd(const Contact&) override { Close(); }
    void OnTriggerExit(Collider&) override { Close(); }

private:
    // Records the event first, so the opening that causes the leaving is counted as well.
    void Open() {
        ++heard->opened;
        heard->order.push_back("open");
        if (!acts) return;
        // Cleared before anything leaves, because switching a side off delivers closing events at
        // once and may come back into this object.
        acts = false;
        if (leave == Leave::Itself) gameObject().SetActive(false);
        if (leave == Leave::TheOther) otherSide->SetActive(false);
        // Just Destroy, with no SetActive(false). The table expects the same counts as for
        // switching off, so a destroyed side must fall silent within the step although the object
        // lives until the frame ends.
        if (leave == Leave::DestroyTheOther) world().Destroy(otherSide);
    }
    void Close() {
        ++heard->closed;
        heard->order.push_back("close");
    }
};

// One row gives the setup and the counts both sides must end with. In
// ContactActorSecondSwitchesOffTheOther the other side has its turn first and hears the begin (1),
// then is switched off and misses the end (0), while the actor hears both (1, 1).
struct LeaveCase {
    const char* name;
    bool actorFirst;  // the acting side's collider was created before the other's
    Leave leave;
    bool trigger;  // the acting side is a trigger volume
    // What each side has heard once the frame is over and two more have run.
    int actorOpened, actorClosed, otherOpened, otherClosed;
};

// GoogleTest finds this function through the namespace of LeaveCase and prints the row's name on a
// failure instead of its raw bytes.
void PrintTo(const LeaveCase& c, std::ostream* os) {
    *os << c.name;
}

class LeaveInOwnHook : public ::testing::TestWithParam<LeaveCase> {};

TEST_P(LeaveInOwnHook, EverySideStillInTheWorldHearsTheBeginThenThePairEnds) {
    const LeaveCase& c = GetParam();
    PhysicsWorld w;
    Heard actorHeard, otherHeard;
    auto makeActor = [&] {
        GameObject* o = w.BodyBox("Actor", {0, 0, 0}, {1, 1, 1}, true);
        o->GetComponent<BoxCollider>()->SetIsTrigger(c.trigger);
        return o;
    };
    auto makeOther = [&] { return w.BodyBox("Other", {0.5f, 0, 0}, {1, 1, 1}, true); };
    // Made first or second as the row demands; a null pointer means that it is still to come after
    // the other.
    GameObject* actor = c.actorFirst ? makeActor() : nullptr;
    GameObject* other = makeOther();
    if (!actor) actor = makeActor();
    // Makes sure that the serials really follow the wanted order. Without this a row could pass
    // while testing the opposite order.
    ASSERT_EQ(actor->GetComponent<BoxCollider>()->Serial() < other->GetComponent<BoxCollider>()->Serial(),
              c.actorFirst);
    auto* a = actor->AddComponent<Leaver>();
    a->heard = &actorHeard;
    a->acts = true;
    a->leave = c.leave;
    a->otherSide = other;
    // `acts` stays false here, so this side just listens.
    other->AddComponent<Leaver>()->heard = &otherHeard;
    const Ref<GameObject> otherRef(other);

    // The events come in the first step. The further frames would reveal a repeated begin or a
    // late second end.
    w.Frames(3);
    EXPECT_EQ(actorHeard.opened, c.actorOpened);
    EXPECT_EQ(actorHeard.closed, c.actorClosed);
    EXPECT_EQ(otherHeard.opened, c.otherOpened);
    EXPECT_EQ(otherHeard.closed, c.otherClosed);
    // An empty order is valid: a side that was removed before its turn has heard nothing.
    for (const Heard* h : {&actorHeard, &otherHeard})
        if (!h->order.empty()) {
            EXPECT_EQ(h->order.front(), "open") << "never an end before its begin";
        }
    // A side that was switched off still exists; just the destroyed one is gone.
    EXPECT_EQ(static_cast<bool>(otherRef), c.leave != Leave::DestroyTheOther);
}

// Actor leaving itself: the other side always hears begin then end, whichever was made first.
// Actor switching the other off: the other hears the begin only when its turn came first (then,
// as the leaving side, nothing more); the actor hears begin and end.
constexpr LeaveCase kLeaveCases[] = {
    {"ContactActorFirstLeavesItself", true, Leave::Itself, false, 1, 0, 1, 1},
    {"ContactActorSecondLeavesItself", false, Leave::Itself, false, 1, 0, 1, 1},
    {"ContactActorFirstSwitchesOffTheOther", true, Leave::TheOther, false, 1, 1, 0, 0},
    {"ContactActorSecondSwitchesOffTheOther", false, Leave::TheOther, false, 1, 1, 1, 0},
    {"ContactActorFirstDestroysTheOther", true, Leave::DestroyTheOther, false, 1, 1, 0, 0},
    {"ContactActorSecondDestroysTheOther", false, Leave::DestroyTheOther, false, 1, 1, 1, 0},
    {"TriggerActorFirstLeavesItself", true, Leave::Itself, true, 1, 0, 1, 1},
    {"TriggerActorSecondLeavesItself", false, Leave::Itself, true, 1, 0, 1, 1},
    {"TriggerActorFirstSwitchesOffTheOther", true, Leave::TheOther, true, 1, 1, 0, 0},
    {"TriggerActorSecondSwitchesOffTheOther", false, Leave::TheOther, true, 1, 1, 1, 0},
    {"TriggerActorFirstDestroysTheOther", true, Leave::DestroyTheOther, true, 1, 1, 0, 0},
    {"TriggerActorSecondDestroysTheOther", false, Leave::DestroyTheOther, true, 1, 1, 1, 0},
};
INSTANTIATE_TEST_SUITE_P(CreationOrders, LeaveInOwnHook, ::testing::ValuesIn(kLeaveCases),
                         [](const ::testing::TestParamInfo<LeaveCase>& i) {
                             // GoogleTest builds the test names from this and wants them unique
                             // and free of spaces, which is why the rows are named in one word.
                             return std::string(i.param.name);
                         });

// A projectile made before its target recycles itself on the hit: the target still takes the hit.
class Projectile : public Behaviour {
public:
    // Leaves in the middle of its own hook, before the target has had its turn, as the bullet is
    // made first.
    void OnContactBegin(const Contact&) override { gameObject().SetActive(false); }
};
class Target : public Behaviour {
public:
    int hits = 0;
    // Adds 1 when the other side is the bullet and 0 otherwise.
    void OnContactBegin(const Contact& c) override { hits += c.gameObject->name == "Bullet"; }
};

TEST(ContactEvents, PooledProjectileMadeBeforeItsTargetStillHitsIt) {
    PhysicsWorld w;
    GameObject* bullet = w.BodyBox("Bullet", {-3, 0, 0}, {0.2f, 0.2f, 0.2f}, false, 0.05f);
    // Without gravity the bullet flies level from x = -3 to the zombie and keeps its speed.
    bullet->GetComponent<Rigidbody>()->SetUseGravity(false);
    bullet->AddComponent<Projectile>();
    // Waits switched off, as in a pool, and is reused for the three shots.
    bullet->SetActive(false);
    GameObject* zombie = w.BodyBox("Zombie", {0, 0, 0}, {1, 2, 1}, true);
    auto* target = zombie->AddComponent<Target>();
    w.Frame();
    for (int shot = 1; shot <= 3; ++shot) {
        // Moved back while still inactive, so it enters the world at the start point and not where
        // the last shot ended.
        bullet->transform().SetPosition({-3, 0, 0});
        bullet->SetActive(true);
        // Given anew for each shot. At 30 m/s the 2.4 m gap between the two boxes takes 0.08 s.
        bullet->GetComponent<Rigidbody>()->SetVelocity({30, 0, 0});
        w.Frames(15);
        EXPECT_FALSE(bullet->ActiveSelf()) << "recycled on the hit, shot " << shot;
        // The count runs on over the shots, so each one must add exactly one hit: a missed or a
        // doubled one shows at once.
        EXPECT_EQ(target->hits, shot);
    }
}

}  // namespace
}  // namespace dw::test
