// Zombies on a real navigation mesh: the catch-up speed reaches the walking crowd, and a zombie
// moved by code stays where it was put.
#include <gtest/gtest.h>

#include <string>

#include "enemies/ZombieFixture.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/nav/NavSystem.h"

namespace dw::test {
namespace {

// The zombie fixture on a 40 m floor with a baked mesh, the hero 12 m down +x.
class ChaseWorld : public ZombieWorld {
public:
    explicit ChaseWorld(bool endless = false) : ZombieWorld(endless) {
        NavSystem::Install(world());
        GameObject* floor = world().CreateObject("Floor");
        floor->AddComponent<NavMeshSurface>();
        floor->transform().SetPosition({0, -0.5f, 0});
        floor->AddComponent<BoxCollider>(Vec3(40, 1, 40));
        baked = NavMesh::BakeActiveScene();
        hero->transform().SetPosition({12, 0, 0});
    }
    bool baked = false;
};

// Ground speed over one second, after half a second to get going.
float WalkingSpeed(ChaseWorld& cw, RagZomControl* z) {
    cw.Seconds(0.5);
    const Vec3 from = z->transform().Position();
    cw.Seconds(1.0);
    const Vec3 to = z->transform().Position();
    return glm::length(Vec3(to.x - from.x, 0, to.z - from.z));
}

TEST(ZombieChase, WithThreeLeftTheCrowdWalksAtThreeTimesTheKindsSpeed) {
    const struct {
        bool endless;
        int waveLength, died;
        float times;
    } cases[] = {{false, 20, 16, 1.0f}, {false, 20, 17, 3.0f}, {false, 20, 19, 3.0f}, {true, 20, 17, 1.0f}};
    for (const auto& c : cases) {
        ChaseWorld cw(c.endless);
        ASSERT_TRUE(cw.baked);
        // Pooled at the start of the wave, sent in when only a few are left.
        GameObject* pooled = cw.world().Instantiate(ZombieKinds::TemplateFor("simple"));
        pooled->SetActive(false);
        cw.logic->waveLength = c.waveLength;
        cw.logic->diedZoms = c.died;
        pooled->SetActive(true);
        RagZomControl* z = pooled->GetComponent<RagZomControl>();
        ASSERT_TRUE(z->agent->IsOnNavMesh());
        const float expected = c.times * z->iniSpeed;
        const std::string label =
            std::to_string(c.waveLength - c.died) + " left" + (c.endless ? ", endless" : "");
        EXPECT_NEAR(WalkingSpeed(cw, z), expected, 0.12f * expected) << label;
    }
}

TEST(ZombieChase, ZombieMovedByCodeStaysWhereItWasPut) {
    const struct {
        Vec3 offset;  // from where it walked to
        const char* label;
    } cases[] = {
        {{0, 0, -1}, "a metre aside"}, {{-6, 0, 6}, "across the street"}, {{0, 0, 0.2f}, "a step aside"}};
    for (const auto& c : cases) {
        ChaseWorld cw;
        RagZomControl* z = cw.Spawn("simple", {0, 0, 0});
        cw.Seconds(1.0);
        const Vec3 put = z->transform().Position() + c.offset;
        z->transform().SetPosition(put);
        cw.Seconds(0.3);
        // It walks on from there toward the hero: no further than its speed allows, never back.
        const float walked = Distance(z->transform().Position(), put);
        EXPECT_LT(walked, 0.3f * z->iniSpeed + 0.05f) << c.label;
        EXPECT_GT(z->transform().Position().x, put.x) << c.label << ": still heads for the hero";
    }
}

}  // namespace
}  // namespace dw::test
