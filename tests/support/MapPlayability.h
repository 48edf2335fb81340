// Checks every map's layout must pass: each spawn point has a path over the navigation mesh to each
// hero start, stands clear of the layout's solids, and borders close or open what they should.
#pragma once

#include <gtest/gtest.h>

#include <span>
#include <vector>

#include "match/GameLogic.h"
#include "match/Tags.h"
#include "platform/core/World.h"
#include "platform/nav/NavMesh.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace dw::test {

inline bool Reachable(const Vec3& from, const Vec3& to, float* length = nullptr) {
    float l = 0;
    const bool ok = NavMesh::FindPath(from, to, 0.5f, l);
    if (length) *length = l;
    return ok;
}

// A point of a layout seen from above: on a solid (higher than the ground) or open ground.
struct GroundCase {
    const char* what;
    Vec2 at;  // x, z
    bool solid;
};

// A ray down at each case finds a solid above `groundY` where one should stand, the ground itself
// where none should.
inline void ExpectSolidsWhereTheyStand(std::span<const GroundCase> cases, float groundY) {
    for (const GroundCase& c : cases) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(Vec3(c.at.x, groundY + 20.0f, c.at.y), Vec3(0, -1, 0), hit, 40.0f,
                                     Physics::kAllLayers, false))
            << c.what;
        if (c.solid)
            EXPECT_GT(hit.point.y, groundY + 0.1f) << c.what;
        else
            EXPECT_NEAR(hit.point.y, groundY, 1e-3f) << c.what;
    }
}

// Whether `o` belongs to the object tree under the root named `rootName`.
inline bool UnderRoot(const GameObject& o, const char* rootName) {
    const Transform* t = &o.transform();
    while (t->Parent()) t = t->Parent();
    return t->gameObject().name == rootName;
}

// Every spawn point of the driver reaches every hero start by a path no longer than a detour round
// a prop or two, and no solid of the layout (the tree under `layoutRoot`) stands where a figure
// appears there.
inline void ExpectSpawnPointsReachEveryStartAndStandClear(World& w, const char* layoutRoot) {
    const GameObject* driver = w.FindWithTag(tags::kGameController);
    ASSERT_NE(driver, nullptr);
    const GameLogic* g = driver->GetComponent<GameLogic>();
    ASSERT_GE(g->spawnPos.size(), 3u);
    ASSERT_GE(driver->Children().size(), 8u);
    std::vector<Collider*> hits;
    for (const GameObject* sp : driver->Children()) {
        const Vec3 from = sp->transform().Position();
        for (const Ref<Transform>& start : g->spawnPos) {
            const Vec3 to = start->Position();
            float length = 0;
            ASSERT_TRUE(Reachable(from, to, &length)) << sp->name << " -> " << start->gameObject().name;
            const float straight = glm::length(Vec2(to.x - from.x, to.z - from.z));
            EXPECT_LT(length, 1.5f * straight + 6.0f) << sp->name << ": a long detour";
        }
        // A figure's body: 0.25 round, from a little above the ground to its head.
        for (const float up : {0.3f, 0.6f}) {
            Physics::OverlapSphere(from + Vec3(0, up, 0), 0.25f, hits, Physics::kAllLayers, false);
            for (const Collider* c : hits)
                EXPECT_FALSE(UnderRoot(c->gameObject(), layoutRoot))
                    << sp->name << " stands in " << c->gameObject().name;
        }
    }
}

}  // namespace dw::test
