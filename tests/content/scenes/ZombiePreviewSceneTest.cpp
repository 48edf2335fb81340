// The zombie preview starts quietly: its agents stand on a navigation mesh of their own and the row
// stays where it was placed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/demo/ZombiePreviewDirector.h"
#include "content/scenes/ZombiePreviewScene.h"
#include "enemies/RagZomControl.h"
#include "platform/core/Log.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavSystem.h"
#include "platform/physics/PhysicsSystem.h"
#include "support/TestWorld.h"

namespace dw::test {
namespace {

// Loads the scene with physics and navigation installed, runs one frame, then checks that a mesh
// was baked and every zombie's agent stands on it. The starting positions are kept, half a second
// passes, and the row is measured again. A log sink gathers agent warnings from the scene load
// until the end of that wait.
TEST(ZombiePreviewScene, AgentsStandOnTheirMeshWithoutWarningsAndStayInTheRow) {
    TestWorld tw;
    PhysicsSystem::Install(tw.world());
    NavSystem::Install(tw.world());
    std::vector<std::string> navWarnings;
    // Set before the scene is registered and loaded, so warnings raised while it builds or in its
    // first frame are caught too.
    Log::SetSink([&](LogLevel level, const char* line) {
        if (level == LogLevel::Warn && std::string(line).find("NavMeshAgent") != std::string::npos)
            navWarnings.emplace_back(line);
    });
    tw->RegisterScene(ZombiePreviewScene::kBuildIndex, "ZombiePreview", ZombiePreviewScene::Build);
    tw->LoadScene(ZombiePreviewScene::kBuildIndex);
    tw.Frame();
    ASSERT_TRUE(NavMesh::IsBaked());
    auto* director = tw->FindObjectOfType<ZombiePreviewDirector>();
    ASSERT_NE(director, nullptr);
    ASSERT_FALSE(director->zombies.empty());
    std::vector<Vec3> placed;
    for (RagZomControl* z : director->zombies) {
        placed.push_back(z->transform().Position());
        const NavMeshAgent* agent = z->GetComponent<NavMeshAgent>();
        ASSERT_NE(agent, nullptr);
        EXPECT_TRUE(agent->IsOnNavMesh()) << z->gameObject().name;
    }
    tw.Seconds(0.5);  // before the scripted hits
    Log::SetSink(nullptr);
    // The streamed front() runs only when the check fails, and then the list has an entry to show.
    EXPECT_TRUE(navWarnings.empty()) << navWarnings.front();
    for (size_t i = 0; i < placed.size(); ++i) {
        const Vec3 p = director->zombies[i]->transform().Position();
        // Only x and z count, so a change in height passes; a drift of 0.03 on both axes is about
        // 0.042 and still passes.
        EXPECT_LT(glm::length(Vec2(p.x - placed[i].x, p.z - placed[i].z)), 0.05f) << i;
    }
}

}  // namespace
}  // namespace dw::test
