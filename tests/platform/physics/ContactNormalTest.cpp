// Each side of a solid contact is told a normal pointing away from the other side, so the two
// sides of one touch hear opposite normals, whichever collider was made first.
#include <gtest/gtest.h>

#include <string>

#include "PhysicsTestSupport.h"
#include "platform/physics/SphereCollider.h"

namespace dw::test {
namespace {

// Keeps the first contact normal it is told.
class NormalProbe : public Behaviour {
public:
    bool heard = false;
    Vec3 normal{0, 0, 0};
    void OnContactBegin(const Contact& c) override {
        if (heard || c.pointCount == 0) return;
        heard = true;
        normal = c.points[0].normal;
    }
};

TEST(ContactNormal, EachSidePointsAwayFromTheOther) {
    const struct {
        const char* label;
        Vec3 wallAt, wallSize, ballFrom, ballVelocity;
        Vec3 ballNormal;  // what the ball hears; the wall hears the opposite
    } touches[] = {
        {"falling onto a floor", {0, -0.5f, 0}, {10, 1, 10}, {0, 1, 0}, {0, -4, 0}, {0, 1, 0}},
        {"rolling into a wall on its right", {2, 0, 0}, {1, 4, 4}, {0, 0, 0}, {5, 0, 0}, {-1, 0, 0}},
        {"thrown at a wall behind it", {0, 0, -2}, {4, 4, 1}, {0, 0, 0}, {0, 0, -5}, {0, 0, 1}},
    };
    for (const auto& t : touches) {
        // The order colliders and bodies are made in decides which side the engine lists first.
        enum Order { WallFirst, BallFirst, BallColliderBeforeItsBody };
        for (Order order : {WallFirst, BallFirst, BallColliderBeforeItsBody}) {
            PhysicsWorld w;
            GameObject* wall = nullptr;
            auto makeWall = [&] {
                wall = w.Make("Wall");
                wall->transform().SetPosition(t.wallAt);
                wall->AddComponent<Rigidbody>()->SetIsKinematic(true);
                wall->AddComponent<BoxCollider>(t.wallSize);
            };
            if (order == WallFirst) makeWall();
            GameObject* ball = w.Make("Ball");
            ball->transform().SetPosition(t.ballFrom);
            if (order == BallColliderBeforeItsBody) {
                ball->AddComponent<SphereCollider>(0.25f);
                makeWall();
                w.Frame();  // the static sphere and the wall exist before the ball gets its body
            }
            auto* body = ball->AddComponent<Rigidbody>();
            body->SetUseGravity(false);
            if (order != BallColliderBeforeItsBody) ball->AddComponent<SphereCollider>(0.25f);
            if (order == BallFirst) makeWall();
            auto* ballProbe = ball->AddComponent<NormalProbe>();
            auto* wallProbe = wall->AddComponent<NormalProbe>();
            w.Frame();
            body->SetVelocity(t.ballVelocity);
            for (int i = 0; i < 60 && !ballProbe->heard; ++i) w.Frame();
            const char* orders[] = {", wall made first", ", ball made first",
                                    ", ball's collider before its body"};
            const std::string label = std::string(t.label) + orders[order];
            ASSERT_TRUE(ballProbe->heard && wallProbe->heard) << label;
            EXPECT_GT(glm::dot(ballProbe->normal, t.ballNormal), 0.95f) << label;
            EXPECT_GT(glm::dot(wallProbe->normal, -t.ballNormal), 0.95f) << label;
        }
    }
}

}  // namespace
}  // namespace dw::test
