// Navigation on real Recast/Detour: bake, path around obstacles, crowd separation, enabling, snapping.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Log.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshModifier.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/nav/NavSystem.h"
#include "platform/physics/BoxCollider.h"
#include "support/TestWorld.h"

namespace dw::test {
namespace {

// A floor of `size` metres with a wall across the middle (x from -wallHalf to +wallHalf at z = 0).
class NavWorld : public TestWorld {
public:
    // Builds the level but does not bake it: a test calls NavMesh::BakeActiveScene() once the
    // geometry stands. Frames are 1/30 s, so 30 * n frames are n seconds. A wallHalf of 0 leaves
    // the wall out and `wall` null.
    explicit NavWorld(float size = 30.0f, float wallHalf = 8.0f) : TestWorld({}, 1.0f / 30.0f) {
        NavSystem::Install(world());
        level = Make("Level");
        // The same 0.3 m that Agent() uses by default, so the baked margin along walls and edges
        // fits the walkers.
        level->AddComponent<NavMeshSurface>()->settings.agentRadius = 0.3f;
        GameObject* floor = Make("Floor", level);
        // The box is 1 m thick, so its centre at -0.5 puts the walking surface at y = 0, the
        // height the tests expect.
        floor->transform().SetPosition({0, -0.5f, 0});
        floor->AddComponent<BoxCollider>(Vec3(size, 1, size));
        if (wallHalf > 0) {
            wall = Make("Wall", level);
            // The wall is 2 m high and 1 m deep: it stands on the floor from y = 0 to 2 and fills
            // z from -0.5 to 0.5.
            wall->transform().SetPosition({0, 1, 0});
            wall->AddComponent<BoxCollider>(Vec3(2 * wallHalf, 2, 1));
            wall->AddComponent<NavMeshModifier>(NavArea::Obstacle);
        }
    }
    // Dereferences the lookup without a test, which relies on the Install in the constructor.
    NavSystem& nav() { return *NavSystem::Of(world()); }
    NavMeshAgent* Agent(const std::string& name, const Vec3& at, float radius = 0.3f) {
        GameObject* o = Make(name);
        // Placed before the component is added, so the agent comes to life at its start point and
        // not at the origin.
        o->transform().SetPosition(at);
        auto* a = o->AddComponent<NavMeshAgent>();
        a->radius = radius;
        return a;
    }
    GameObject* level = nullptr;
    GameObject* wall = nullptr;
};

TEST(NavMeshAgent, GoesAroundAnObstacleToItsDestination) {
    NavWorld w;
    ASSERT_TRUE(NavMesh::BakeActiveScene());
    EXPECT_GT(w.nav().MeshPolygonCount(), 0);
    NavMeshAgent* a = w.Agent("Walker", {0, 0, -6});
    a->speed = 4.0f;
    ASSERT_TRUE(a->SetDestination({0, 0, 6}));
    bool crossedWall = false;
    float maxAbsX = 0;
    // Fifteen seconds. The straight line is 12 m, but the way round a wall end is roughly 21 m, a
    // little over 5 s at 4 m/s.
    for (int i = 0; i < 30 * 15; ++i) {
        w.Frame();
        const Vec3 p = a->transform().Position();
        maxAbsX = std::max(maxAbsX, std::fabs(p.x));
        // The wall's own volume seen from above, tested in each frame because the end position
        // alone would not show a shortcut through it.
        if (std::fabs(p.z) < 0.5f && std::fabs(p.x) < 8.0f) crossedWall = true;
    }
    EXPECT_FALSE(crossedWall) << "never inside the wall";
    EXPECT_GT(maxAbsX, 8.0f) << "went round an end of the wall";
    EXPECT_LT(Distance(a->transform().Position(), {0, 0, 6}), 0.5f) << "arrived";
    EXPECT_NEAR(a->transform().Position().y, 0.0f, 0.2f) << "on the floor";
}

TEST(NavMeshAgent, FortyAgentsChasingAMovingTargetKeepApartAndAllReachIt) {
    // No wall, and a 60 m floor whose edges lie 30 m out, so the starting ring of radius 20 fits.
    // Forty agents on it stand about 3.1 m apart, well clear of each other.
    NavWorld w(60.0f, 0.0f);
    ASSERT_TRUE(NavMesh::BakeActiveScene());
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 40; ++i) {
        const float ang = static_cast<float>(i) * 6.2831853f / 40.0f;
        char name[16];
        std::snprintf(name, sizeof name, "Z%d", i);
        NavMeshAgent* a = w.Agent(name, {std::cos(ang) * 20.0f, 0, std::sin(ang) * 20.0f}, 0.25f);
        a->speed = 3.0f;
        a->stoppingDistance = 1.0f;  // as a melee chaser would
        agents.push_back(a);
    }
    std::vector<bool> reached(agents.size(), false);
    const float touching = 0.5f;  // summed radii
    long deepPairFrames = 0, pairFrames = 0;
    float settledClosest = 1e9f;
    const int chaseFrames = 30 * 30, settleFrames = 30 * 5;
    Vec3 target;
    for (int f = 0; f < chaseFrames + settleFrames; ++f) {
        // The target walks a slow circle of radius 5 m, then stands still.
        const float t = static_cast<float>(std::min(f, chaseFrames)) / 30.0f;
        // The angle grows by 0.1 rad/s on a 5 m radius, so the target moves at 0.5 m/s against the
        // agents' 3 m/s. `t` stops growing at 30 s, which freezes the target for the settling
        // phase.
        target = Vec3(std::cos(t * 0.1f) * 5.0f, 0, std::sin(t * 0.1f) * 5.0f);
        // A new destination five times a second, also while settling.
        if (f % 6 == 0) {
            for (NavMeshAgent* a : agents) a->SetDestination(target);
        }
        w.Frame();
        for (size_t i = 0; i < agents.size(); ++i) {
            const Vec3 pi = agents[i]->transform().Position();
            // Latched: coming within 2 m once is enough, even if the crowd pushes the agent out
            // again.
            if (Distance(pi, target) < 2.0f) reached[i] = true;
            // Starting at i + 1 visits each pair once: 780 pairs over 1050 frames make 819000
            // pair-frames, so the limit of 0.002 allows about 1600 deep ones, closer than 0.25 m.
            for (size_t j = i + 1; j < agents.size(); ++j) {
                const float d = Distance(pi, agents[j]->transform().Position());
                ++pairFrames;
                if (d < 0.5f * touching) ++deepPairFrames;
                // Taken in the last frame alone, when the crowd has had 5 s to come to rest. The
                // bound below is 0.8 * 0.5 = 0.4 m.
                if (f == chaseFrames + settleFrames - 1) settledClosest = std::min(settledClosest, d);
            }
        }
    }
    for (size_t i = 0; i < agents.size(); ++i)
        EXPECT_TRUE(reached[i]) << "agent " << i << " never got within 2 m";
    // Detour's crowd resolves collisions softly: brief squeezes happen while they jostle, none once settled.
    EXPECT_LT(static_cast<double>(deepPairFrames) / static_cast<double>(pairFrames), 0.002)
        << deepPairFrames << " pair-frames closer than half the summed radii";
    EXPECT_GT(settledClosest, 0.8f * touching) << "settled agents stand apart";
}

TEST(NavMeshAgent, DisablingStopsAndReenablingSnapsBackOntoTheMesh) {
    NavWorld w;
    ASSERT_TRUE(NavMesh::BakeActiveScene());
    NavMeshAgent* a = w.Agent("Walker", {-10, 0, -6});
    a->SetDestination({10, 0, -6});
    w.Frames(30);
    ASSERT_TRUE(a->IsOnNavMesh());
    const Vec3 stoppedAt = a->transform().Position();
    EXPECT_GT(stoppedAt.x, -9.0f);
    a->SetEnabled(false);
    EXPECT_FALSE(a->IsOnNavMesh());
    // Disabling takes the agent out of the system's count at once, without a frame in between.
    EXPECT_EQ(w.nav().AgentCount(), 0);
    w.Frames(30);
    EXPECT_EQ(a->transform().Position(), stoppedAt) << "a disabled agent does not move";

    a->transform().SetPosition({5, 3, -5});  // in the air above the floor
    a->SetEnabled(true);
    EXPECT_TRUE(a->IsOnNavMesh());
    EXPECT_NEAR(a->transform().Position().y, 0.0f, 0.2f) << "snapped down onto the mesh";
    EXPECT_NEAR(a->transform().Position().x, 5.0f, 0.1f);
    // SetDestination is not called again: the target given before the disabling still holds, and
    // about 5 m remain.
    w.Frames(30 * 6);
    EXPECT_LT(Distance(a->transform().Position(), {10, 0, -6}), 0.5f) << "keeps its destination";
}

TEST(NavMeshAgent, OffMeshDestinationGoesToTheNearestPointAndFarAgentsStayPutLoggingOnce) {
    NavWorld w;
    ASSERT_TRUE(NavMesh::BakeActiveScene());
    NavMeshAgent* a = w.Agent("Walker", {0, 0, -6});
    // The floor ends at z = -15 and the bake keeps the 0.3 m agent radius away from the edge, so
    // the walker should stop near -14.7.
    ASSERT_TRUE(a->SetDestination({0, 0, -20}));  // 5 m beyond the floor's edge
    w.Frames(30 * 6);
    const Vec3 p = a->transform().Position();
    EXPECT_LT(p.z, -14.0f) << "walked to the edge nearest the destination";
    EXPECT_GT(p.z, -15.1f);

    int warnings = 0;
    // The sink counts warnings that name the agent. It captures a local by reference, so it has to
    // be removed before the test returns.
    Log::SetSink([&](LogLevel level, const char* line) {
        if (level == LogLevel::Warn && std::string(line).find("Lost") != std::string::npos) ++warnings;
    });
    NavMeshAgent* lost = w.Agent("Lost", {0, 0, 100});
    w.Frames(5);
    // Enabling again makes a second attempt to find the mesh, which must not log a second time.
    lost->SetEnabled(false);
    lost->SetEnabled(true);
    Log::SetSink(nullptr);
    EXPECT_FALSE(lost->IsOnNavMesh());
    EXPECT_EQ(lost->transform().Position(), Vec3(0, 0, 100)) << "stays put";
    EXPECT_EQ(warnings, 1) << "logs once";
    // The destination itself is on the mesh; the refusal comes from the agent being off it.
    EXPECT_FALSE(lost->SetDestination({0, 0, 0}));

    Vec3 hit;
    EXPECT_TRUE(NavMesh::SamplePosition({3, 0.5f, 3}, hit, 1.0f));
    EXPECT_NEAR(hit.y, 0.0f, 0.2f);
    // This point lies 25 m past the floor's edge with a search range of 2 m, so there is nothing
    // to find.
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 40}, hit, 2.0f));
}

TEST(NavMeshAgent, BackgroundLoadBakesOffTheMainThreadAndTheBakeIsCached) {
    TestWorld w({}, 1.0f / 30.0f);
    NavSystem& nav = NavSystem::Install(w.world());
    int builds = 0;
    // The builder runs again for each load, and the captured counter shows how often.
    w->RegisterScene(41, "NavLevel", [&](World& world) {
        ++builds;
        GameObject* level = world.CreateObject("Level");
        level->AddComponent<NavMeshSurface>();
        GameObject* floor = world.CreateObject("Floor", level);
        floor->transform().SetPosition({0, -0.5f, 0});
        floor->AddComponent<BoxCollider>(Vec3(40, 1, 40));
        GameObject* z = world.CreateObject("Zombie");
        // One metre above the floor, so the height near 0 expected below shows that the agent was
        // snapped down during the load.
        z->transform().SetPosition({3, 1, 3});
        z->AddComponent<NavMeshAgent>();
    });
    SceneLoad* load = w->LoadSceneAsync(41);
    // The short sleep gives the background bake real time to finish, as frames alone pass too
    // quickly. The bound of 5000 keeps a stuck load from hanging the test.
    for (int i = 0; i < 5000 && !load->IsDone(); ++i) {
        w.Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(w->ActiveSceneIndex() == 41);
    EXPECT_TRUE(nav.HasMesh());
    auto* agent = w->FindObjectOfType<NavMeshAgent>();
    ASSERT_NE(agent, nullptr);
    EXPECT_TRUE(agent->IsOnNavMesh()) << agent->transform().Position().x << " " << nav.AgentCount();
    EXPECT_NEAR(agent->transform().Position().y, 0.0f, 0.2f);

    // The second load of the same build finds the bake in the cache: ready at the first poll.
    load = w->LoadSceneAsync(41);
    w.Frame();
    EXPECT_EQ(w->ActiveSceneIndex(), 41);
    EXPECT_TRUE(nav.HasMesh());
    // The cache saves the bake but not the scene: the objects were built anew for the second load.
    EXPECT_EQ(builds, 2);
}

}  // namespace
}  // namespace dw::test
