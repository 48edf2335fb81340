// DW_ASSERT and DW_GUARD where asserts are on (this test build), and the engine entry points that
// refuse a caller's broken precondition.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Assert.h"
#include "platform/core/Time.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "support/TestWorld.h"

namespace dw {
namespace {

// Passes broken arguments to the assert macros and to engine calls, expects each to stop the
// process, then shows that neighbouring good values pass. A death test runs its statement in a
// child process, so the test itself survives and matches the message printed to stderr. The engine
// calls form a table of names and lambdas that one loop runs, each with a fresh world. The two
// constants are the non-finite inputs shared by that table; infinity would pass a plain check such
// as x >= 0.
const float kNaN = std::nanf("");
const float kInf = INFINITY;

// Gives the delayed-call cases a method to schedule, and counts how often it ran.
class Repeater : public Behaviour {
public:
    int calls = 0;
    void Tick() { ++calls; }
};

// With asserts on, a negative value stops at the guard, so the fallback -1 is not returned in this
// build.
int GuardedHalf(int v) {
    DW_GUARD(v >= 0, "needs a count", -1);
    return v / 2;
}

// One row of the table: the name appears in the failure trace, and the call receives the world it
// should misuse.
struct EntryCase {
    const char* name;
    std::function<void(test::TestWorld&)> call;
};

class AssertDeath : public ::testing::Test {
protected:
    // This style starts the test program afresh for the child instead of only forking, so threads
    // in the parent cannot leave the child with locks held.
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(AssertDeath, FailedAssertStopsWithConditionAndPlace) {
    ASSERT_TRUE(DW_ASSERTS_ON) << "the test build keeps asserts on";
    const int count = 3;
    DW_ASSERT(count == 3, "holds");  // a holding assert lets the caller go on
    // The expected text is a regular expression: the message's parentheses are escaped and the
    // line number is left open.
    EXPECT_DEATH(DW_ASSERT(count == 4, "the count is four"),
                 "AssertTest.cpp:[0-9]+: assertion failed: count == 4 \\(the count is four\\)");
}

TEST_F(AssertDeath, GuardPassesGoodValuesAndStopsAtBadOnes) {
    // Zero is the lowest value the guard lets through.
    EXPECT_EQ(GuardedHalf(0), 0);
    EXPECT_EQ(GuardedHalf(8), 4);
    EXPECT_DEATH(GuardedHalf(-1), "assertion failed: v >= 0 \\(needs a count\\)");
}

// Each entry point refuses its bad value; the neighbouring good value goes through (below).
TEST_F(AssertDeath, EngineEntriesRefuseBrokenPreconditions) {
    const std::vector<EntryCase> cases = {
        {"parent is the object itself",
         [](test::TestWorld& tw) {
             GameObject* a = tw.Make("a");
             a->SetParent(a);
         }},
        {"parent is a grandchild",
         [](test::TestWorld& tw) {
             GameObject* a = tw.Make("a");
             GameObject* b = tw.Make("b", a);
             GameObject* c = tw.Make("c", b);
             // With c under b and b under a, this would close a loop, so checking the direct
             // parent alone is not enough.
             a->SetParent(c);
         }},
        {"NaN position",
         [](test::TestWorld& tw) {
             // A single bad component is enough for refusal; the other two are ordinary numbers.
             tw.Make("a")->transform().SetPosition({0, kNaN, 0});
         }},
        {"infinite scale",
         [](test::TestWorld& tw) {
             tw.Make("a")->transform().SetLocalScale({kInf, 1, 1});
         }},
        {"NaN rotation",
         [](test::TestWorld& tw) { tw.Make("a")->transform().SetRotation(Quat(kNaN, 0, 0, 0)); }},
        {"NaN call delay",
         [](test::TestWorld& tw) { tw.MakeWith<Repeater>("r")->Invoke(&Repeater::Tick, kNaN); }},
        {"infinite call delay",
         [](test::TestWorld& tw) { tw.MakeWith<Repeater>("r")->Invoke(&Repeater::Tick, kInf); }},
        {"NaN repeat rate",
         [](test::TestWorld& tw) {
             // The delay of 0 is valid, so the repeat rate is the sole cause of the stop.
             tw.MakeWith<Repeater>("r")->InvokeRepeating(&Repeater::Tick, 0.0f, kNaN);
         }},
        {"NaN force",
         [](test::TestWorld& tw) {
             tw.MakeWith<Rigidbody>("b")->AddForce({kNaN, 0, 0});
         }},
        {"infinite torque",
         [](test::TestWorld& tw) {
             tw.MakeWith<Rigidbody>("b")->AddTorque({0, kInf, 0});
         }},
        {"NaN velocity",
         [](test::TestWorld& tw) {
             tw.MakeWith<Rigidbody>("b")->SetVelocity({0, 0, kNaN});
         }},
        {"NaN mass", [](test::TestWorld& tw) { tw.MakeWith<Rigidbody>("b")->SetMass(kNaN); }},
        {"NaN explosion radius",
         [](test::TestWorld& tw) {
             // Force and centre are finite here, which leaves the radius as the bad argument.
             tw.MakeWith<Rigidbody>("b")->AddExplosionForce(10.0f, {0, 0, 0}, kNaN);
         }},
        {"infinite move target",
         [](test::TestWorld& tw) {
             tw.MakeWith<Rigidbody>("b")->MovePosition({kInf, 0, 0});
         }},
        {"NaN time scale", [](test::TestWorld&) { Time::SetTimeScale(kNaN); }},
        {"NaN agent destination",
         [](test::TestWorld& tw) {
             tw.MakeWith<NavMeshAgent>("n")->SetDestination({kNaN, 0, 0});
         }},
        {"NaN ray direction",
         [](test::TestWorld&) {
             RaycastHit hit;
             // The origin is valid and hit is only an output, so the direction is what gets
             // refused.
             Physics::Raycast(Ray{{0, 0, 0}, {kNaN, 0, 0}}, hit);
         }},
        {"null template", [](test::TestWorld& tw) { tw->Instantiate(nullptr); }},
        {"parent from another world",
         [](test::TestWorld& tw) {
             // The second world is alive during the call, so the parent is a valid object that
             // merely belongs elsewhere.
             test::TestWorld other;
             tw->CreateObject("child", other.Make("parent"));
         }},
        {"scene without a builder", [](test::TestWorld& tw) { tw->RegisterScene(7, "empty", nullptr); }},
    };
    for (const EntryCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The world is built inside the statement, so a half-changed hierarchy or time scale stays
        // in the child process. The pattern is the part common to the assertion messages, so rows
        // need no text of their own.
        EXPECT_DEATH(
            {
                test::TestWorld tw;
                c.call(tw);
            },
            "assertion failed");
    }
}

TEST(AssertGoodValues, NeighbouringGoodValuesGoThrough) {
    test::TestWorld tw({}, 0.1f);
    GameObject* a = tw.Make("a");
    GameObject* b = tw.Make("b", a);
    GameObject* c = tw.Make("c");
    b->SetParent(c);  // a sibling tree is no cycle
    EXPECT_EQ(b->Parent(), c);
    // The result is the chain a, c, b from top to bottom; b left a first, so no loop arises.
    c->SetParent(a);  // nor is the old parent of a child that moved away
    EXPECT_EQ(c->Parent(), a);

    auto* r = tw.MakeWith<Repeater>("r");
    r->Invoke(&Repeater::Tick, 0.0f);
    r->InvokeRepeating(&Repeater::Tick, 0.0f, 0.0f);
    tw.Frame();
    // One call comes from Invoke and one from InvokeRepeating: a repeat rate of 0 is accepted and
    // does not fire over and over within one frame.
    EXPECT_EQ(r->calls, 2);

    // Zero is a valid scale. The setting is static and outlives this world, so the test ends by
    // putting it back to 1.
    Time::SetTimeScale(0.0f);
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    Time::SetTimeScale(1.0f);
    EXPECT_EQ(Time::TimeScale(), 1.0f);
}

}  // namespace
}  // namespace dw
