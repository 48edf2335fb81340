// Every hero template builds a playable hero; the pistol sits in the hand pointing where the hero aims.
#include <gtest/gtest.h>

#include <cstdio>

#include "content/SceneCatalog.h"
#include "match/Tags.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/physics/PhysicsSystem.h"
#include "support/TestWorld.h"

namespace dw::test {
namespace {

TEST(HeroKinds, PistolProbe) {
    TestWorld tw;
    PhysicsSystem::Install(tw.world());
    tw.world().AddSystem(std::make_unique<AnimationSystem>(tw.world()));
    SceneCatalog::RegisterAll(tw.world());
    tw->LoadScene(4);
    tw.Frames(60);
    GameObject* g = tw->FindWithTag(tags::kRealWPN);
    GameObject* h = tw->FindWithTag(tags::kPlayer);
    Vec3 f = g->transform().Forward();
    Vec3 p = g->transform().Position() - h->transform().Position();
    std::printf("fwd %.2f %.2f %.2f pos %.2f %.2f %.2f\n", f.x, f.y, f.z, p.x, p.y, p.z);
    Transform* hand = h->transform().FindDeep("HandR");
    Vec3 d = hand->Rotation() * Vec3(0, -1, 0), z = hand->Rotation() * Vec3(0, 0, 1);
    std::printf("hand -y %.2f %.2f %.2f  +z %.2f %.2f %.2f\n", d.x, d.y, d.z, z.x, z.y, z.z);
}

}  // namespace
}  // namespace dw::test
