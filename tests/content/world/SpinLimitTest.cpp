// A spin cap holds a fast-spinning body at its rate and leaves a slower one alone.
#include <gtest/gtest.h>

#include "content/world/SpinLimit.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "support/TestWorld.h"

namespace dw::test {
namespace {

// Each case spins a lone body about y, lets a few frames run with SpinLimit attached, and compares
// the resulting rate with the expected one. The pairs lie far above, just above, just below and
// far below the cap of 12 rad/s.
TEST(SpinLimit, HoldsFastSpinsAtTheCapAndKeepsSlowerOnes) {
    const std::pair<float, float> cases[] = {{100.0f, 12.0f}, {12.5f, 12.0f}, {11.5f, 11.5f}, {3.0f, 3.0f}};
    for (const auto& [spun, expected] : cases) {
        SCOPED_TRACE(testing::Message() << "spun at " << spun << " rad/s");
        TestWorld tw({}, 0.02f);
        PhysicsSystem::Install(tw.world());
        GameObject* o = tw.Make("Coin");
        auto* rb = o->AddComponent<Rigidbody>();
        rb->SetUseGravity(false);
        // With no drag and no gravity, only the cap can change the spin; drag would slow the 3 and
        // 11.5 rad/s cases that must keep their rate.
        rb->SetAngularDrag(0.0f);
        o->AddComponent<BoxCollider>(Vec3(0.2f, 0.2f, 0.2f));
        o->AddComponent<SpinLimit>();
        tw.Frame();
        rb->SetAngularVelocity({0, spun, 0});
        tw.Frames(3);
        EXPECT_NEAR(glm::length(rb->AngularVelocity()), expected, 0.05f);
    }
}

}  // namespace
}  // namespace dw::test
