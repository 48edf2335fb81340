// The enemy bullet: launch speed, its two-second life, and the wall hit it leaves.
#include <gtest/gtest.h>

#include "enemies/ZombieFixture.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "player/Bull.h"

namespace dw::test {
namespace {

TEST(Bull, EnemyBulletLaunchesAndRecycles) {
    ZombieWorld zw;
    GameObject* b = MyObjectPool::myPool->GetEnemyBullet();
    ASSERT_NE(b, nullptr);
    b->transform().SetPositionAndRotation({0, 5, 0}, EulerToQuat({0, 90, 0}));
    b->SetActive(true);
    zw.Seconds(0.5);
    EXPECT_NEAR(b->GetComponent<Rigidbody>()->Velocity().x, 6.0f, 0.05f) << "6 units/s along its forward";
    zw.Seconds(1.6);
    EXPECT_FALSE(b->ActiveSelf()) << "recycled 2 s after launch";

    // First contact recycles it; a wall on layer 0 shows the hit effect there.
    GameObject* wall = zw.world().CreateObject("Wall");
    wall->transform().SetPosition({1, 5, 0});
    wall->AddComponent<BoxCollider>(Vec3(0.2f, 2, 2));
    GameObject* fxObj = zw.world().CreateObject("WallFx");
    ParticleSystem* fx = fxObj->AddComponent<ParticleSystem>();
    fx->playOnAwake = false;
    zw.cam->wall = fx;
    b->transform().SetPositionAndRotation({0, 5, 0}, EulerToQuat({0, 90, 0}));
    b->SetActive(true);
    zw.Seconds(0.3);
    EXPECT_FALSE(b->ActiveSelf());
    EXPECT_TRUE(fx->IsPlaying());
    EXPECT_NEAR(fxObj->transform().Position().x, 0.85f, 0.15f);
}

}  // namespace
}  // namespace dw::test
