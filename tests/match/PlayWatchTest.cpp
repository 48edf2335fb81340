// The match's fault watch: a chasing agent that gets nowhere for 10 s is reported stuck, and the
// frames the hero stands off the walkable ground are counted.
#include <gtest/gtest.h>

#include "match/PlayWatch.h"
#include "match/Tags.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshModifier.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/nav/NavSystem.h"
#include "platform/physics/BoxCollider.h"
#include "support/TestWorld.h"

namespace dw {
namespace {

// A 20 x 20 floor centred on the origin, baked, with the watch on its own object.
struct Yard {
    // Order matters: the nav system is installed and the floor placed before the bake, which works
    // on the active scene as it stands at that moment. The floor is 1 thick and centred at y =
    // -0.5, so its top lies at y = 0, the height at which the tests place agents and hero.
    Yard() : tw({}, 0.05f) {
        NavSystem::Install(tw.world());
        GameObject* level = tw.Make("Level");
        level->AddComponent<NavMeshSurface>()->settings.agentRadius = 0.3f;
        GameObject* floor = tw.Make("Floor", level);
        floor->transform().SetPosition({0, -0.5f, 0});
        floor->AddComponent<BoxCollider>(Vec3(20, 1, 20));
        baked = NavMesh::BakeActiveScene();
        watch = tw.MakeWith<PlayWatch>("Watch");
    }
    // Returns an agent already heading for its target. One frame runs between adding the component
    // and setting the destination, so each call also advances the world by one step.
    NavMeshAgent* Chaser(const Vec3& at, float speed, const Vec3& target) {
        GameObject* o = tw.Make("Chaser");
        o->transform().SetPosition(at);
        auto* a = o->AddComponent<NavMeshAgent>();
        a->speed = speed;
        a->radius = 0.3f;
        tw.Frame();
        a->SetDestination(target);
        return a;
    }
    test::TestWorld tw;
    bool baked = false;
    PlayWatch* watch = nullptr;
};

TEST(PlayWatch, AChaserThatCannotMoveIsStuckAfterTenSecondsNotBefore) {
    Yard y;
    ASSERT_TRUE(y.baked);
    // Speed 0 with a target 16 units away gives an agent that wants to move but makes no progress.
    // It is checked at about 9 s and 11 s, on either side of the limit. The further 20 s would
    // hold two more 10 s spells, yet the count stays at 1.
    y.Chaser({-8, 0, 0}, 0.0f, {8, 0, 0});
    y.tw.Seconds(9.0);
    EXPECT_EQ(y.watch->stuckAgents, 0);
    y.tw.Seconds(2.0);
    EXPECT_EQ(y.watch->stuckAgents, 1);
    y.tw.Seconds(20.0);
    EXPECT_EQ(y.watch->stuckAgents, 1) << "one stuck spell counts once";
}

TEST(PlayWatch, WalkingArrivedOrIdleAgentsAreNeverStuck) {
    struct Case {
        const char* what;
        float speed;
        Vec3 start, target;
        bool chase;
    };
    // Each row lacks one part of being stuck. The walker has about 22.6 units to cover at 1.5 per
    // second, roughly 15.1 s, so it is still under way when the 15 s end. The second agent is only
    // 0.5 from its target, and the third never gets one.
    const Case cases[] = {
        {"walking to a far point", 1.5f, {-8, 0, -8}, {8, 0, 8}, true},
        {"standing at its destination", 0.0f, {2, 0, 2}, {2.5f, 0, 2}, true},
        {"standing without a destination", 0.0f, {2, 0, 2}, {0, 0, 0}, false},
    };
    for (const Case& c : cases) {
        // A new yard for each row keeps one row's stuck count out of the next.
        Yard y;
        ASSERT_TRUE(y.baked);
        if (c.chase) {
            y.Chaser(c.start, c.speed, c.target);
        } else {
            GameObject* o = y.tw.Make("Idle");
            o->transform().SetPosition(c.start);
            o->AddComponent<NavMeshAgent>();
        }
        y.tw.Seconds(15.0);
        EXPECT_EQ(y.watch->stuckAgents, 0) << c.what;
    }
}

TEST(PlayWatch, CountsTheFramesTheHeroStandsOffTheGround) {
    Yard y;
    ASSERT_TRUE(y.baked);
    GameObject* hero = y.tw.Make("Hero");
    // This tag is the only link the test makes between the hero and the watch.
    hero->tag = tags::kPlayer;
    hero->transform().SetPosition({0, 0, 0});
    y.tw.Frames(20);
    EXPECT_EQ(y.watch->heroOutOfBounds, 0);
    // x = 30 is far past the floor's edge at 10, and each of the ten frames spent there adds one.
    hero->transform().SetPosition({30, 0, 0});
    y.tw.Frames(10);
    EXPECT_EQ(y.watch->heroOutOfBounds, 10);
    hero->transform().SetPosition({5, 0, -5});
    y.tw.Frames(10);
    EXPECT_EQ(y.watch->heroOutOfBounds, 10) << "back inside, the count stops";
}

TEST(PlayWatch, ThePlayableAreaEndsJustBeyondTheWalkableEdge) {
    Yard y;
    ASSERT_TRUE(y.baked);
    // The floor's edge is at x = 10; the mesh stops one agent radius inside it.
    struct Case {
        Vec3 p;
        bool inside;
    };
    // The mesh ends at 10 - 0.3 = 9.7, so 10.2 lies 0.5 beyond it and still counts as inside,
    // while 11.5, at 1.8 beyond, does not. Height matters too: 3 below the centre is outside.
    const Case cases[] = {
        {{0, 0, 0}, true},         {{9.5f, 0, 0}, true}, {{10.2f, 0, 0}, true},
        {{11.5f, 0, 0}, false},    {{0, 0, -12}, false}, {{0, -3, 0}, false},  // fallen through
        {{-10.2f, 0, 9.5f}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlayWatch::InPlayableArea(c.p), c.inside) << c.p.x << "," << c.p.y << "," << c.p.z;
}

}  // namespace
}  // namespace dw
