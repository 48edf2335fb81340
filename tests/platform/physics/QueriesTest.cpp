// Overlap and ray queries, the camera ray, and the hero's swept move.
#include <gtest/gtest.h>

#include "PhysicsTestSupport.h"
#include "platform/app/Application.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"

namespace dw::test {
namespace {

std::vector<std::string> OverlapNames(bool reversedPlacement) {
    PhysicsWorld w;
    // Created in name order; placed so the spatial order differs between the two runs.
    const char* names[] = {"a", "b", "c", "d", "e", "f"};
    for (int i = 0; i < 6; ++i) {
        // The six boxes sit 0.5 m apart from x = -1.25 to 1.25, all within the 2 m query. Box "a"
        // is leftmost normally and rightmost when reversed.
        const float x = static_cast<float>(reversedPlacement ? 5 - i : i) * 0.5f - 1.25f;
        // Odd indices get a dynamic body and even ones stay static, so the expected order also has
        // to hold across both kinds.
        GameObject* o = i % 2 ? w.BodyBox(names[i], {x, 0, 0}, {0.3f, 0.3f, 0.3f}, false)
                              : w.StaticBox(names[i], {x, 0, 0}, {0.3f, 0.3f, 0.3f});
        // Makes "e" a trigger; it is still expected in the result because the query includes
        // triggers by default.
        if (i == 4) o->GetComponent<Collider>()->SetIsTrigger(true);
    }
    w.StaticBox("far", {20, 0, 0}, {1, 1, 1});
    w.Frame();
    std::vector<Collider*> hits;
    Physics::OverlapSphere({0, 0, 0}, 2.0f, hits);
    std::vector<std::string> out;
    // Names are copied out because the colliders die with the world when this function returns.
    for (Collider* c : hits) out.push_back(c->gameObject().name);
    return out;
}

TEST(Queries, OverlapSphereListsCollidersInCreationOrderWhateverTheirPlacement) {
    const std::vector<std::string> expected = {"a", "b", "c", "d", "e", "f"};
    EXPECT_EQ(OverlapNames(false), expected);
    EXPECT_EQ(OverlapNames(true), expected);
    // Two fresh worlds with equal contents must agree, which an order based on memory addresses
    // would not guarantee.
    EXPECT_EQ(OverlapNames(false), OverlapNames(false));
}

TEST(Queries, OverlapSphereRespectsMaskTriggersAndRadius) {
    PhysicsWorld w;
    GameObject* a = w.StaticBox("a", {1, 0, 0}, {0.5f, 0.5f, 0.5f});
    a->layer = 2;
    GameObject* t = w.StaticBox("t", {-1, 0, 0}, {0.5f, 0.5f, 0.5f});
    t->GetComponent<Collider>()->SetIsTrigger(true);
    w.StaticBox("edge", {0, 0, 2.3f}, {0.5f, 0.5f, 0.5f});  // nearest face 2.05 m away
    std::vector<Collider*> hits;
    // The near faces of "a" and "t" are 0.75 m away and "edge" is just out of reach, so two are
    // found.
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 2.0f, hits), 2);
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 2.0f, hits, Physics::LayerBit(2)), 1);
    EXPECT_EQ(hits[0]->gameObject().name, "a");
    // The last argument leaves triggers out, so "t" drops away and only "a" remains.
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 2.0f, hits, Physics::kAllLayers, false), 1);
    // Widening the radius to 2.1 m passes the face at 2.05 m and brings in "edge".
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 2.1f, hits), 3);
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, -1.0f, hits), 0) << "a bad radius finds nothing";
}

TEST(Queries, CameraRayThroughScreenCentreHitsTheBoxInFront) {
    PhysicsWorld w;
    // Fixes the screen size so that pixel (640, 360) is the exact centre and its ray runs straight
    // along the camera's view.
    Application::SetResolution(1280, 720, false);
    GameObject* cam = w.Make("Camera");
    cam->transform().SetPosition({0, 2, -10});
    auto* camera = cam->AddComponent<Camera>();
    GameObject* target = w.StaticBox("Target", {0, 2, 0}, {1, 1, 1});
    target->tag = "WPN";
    w.StaticBox("Behind", {0, 2, 5}, {3, 3, 1});
    w.Frame();

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(camera->ScreenPointToRay({640, 360}), hit, 100.0f));
    EXPECT_EQ(hit.gameObject, target);
    EXPECT_NEAR(hit.point.z, -0.5f, 1e-3f) << "on the box's near face";
    // The distance counts from the ray's own origin, which need not be the camera's position.
    EXPECT_NEAR(hit.distance, Distance(hit.point, camera->ScreenPointToRay({640, 360}).origin), 1e-4f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
    // The near face is 9.5 m in front of the camera, so a 9 m ray ends before it.
    EXPECT_FALSE(Physics::Raycast(camera->ScreenPointToRay({640, 360}), hit, 9.0f)) << "beyond max distance";
    EXPECT_FALSE(Physics::Raycast(camera->ScreenPointToRay({20, 20}), hit, 100.0f))
        << "the corner ray misses";
    ASSERT_TRUE(Physics::Raycast(Vec3(0, 2, -10), Vec3(0, 0, 1), hit, 100.0f, Physics::kAllLayers));
    target->layer = 6;
    // The layer changes on a collider already in the world, and a frame passes before the masked
    // ray is cast.
    w.Frame();
    // The mask holds every layer but 6, so the ray passes through the target and reaches the box
    // behind it.
    ASSERT_TRUE(Physics::Raycast(Vec3(0, 2, -10), Vec3(0, 0, 1), hit, 100.0f, ~Physics::LayerBit(6)));
    EXPECT_EQ(hit.gameObject->name, "Behind");
}

TEST(Queries, RaycastNamesTheChildColliderOfACompoundBody) {
    PhysicsWorld w;
    GameObject* root = w.Make("Body");
    // The root carries the body but no collider of its own; the two spheres on its children give
    // it its shape.
    root->AddComponent<Rigidbody>()->SetIsKinematic(true);
    GameObject* a = w.Make("A", root);
    a->transform().SetLocalPosition({-2, 0, 0});
    a->AddComponent<SphereCollider>(0.5f);
    GameObject* b = w.Make("B", root);
    b->transform().SetLocalPosition({2, 0, 0});
    b->AddComponent<SphereCollider>(0.5f);
    w.Frame();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vec3(2, 5, 0), Vec3(0, -1, 0), hit));
    EXPECT_EQ(hit.gameObject, b);
    // The hit names the child that owns the collider, yet the body it reports is the one on the
    // parent.
    EXPECT_EQ(hit.rigidbody, root->GetComponent<Rigidbody>());
    ASSERT_TRUE(Physics::Raycast(Vec3(-2, 5, 0), Vec3(0, -1, 0), hit));
    EXPECT_EQ(hit.gameObject, a);
}

TEST(Queries, MeshColliderFromRawTrianglesIsSolidGround) {
    PhysicsWorld w;
    GameObject* ground = w.Make("Ground");
    // Four corners and two triangles form a 20 m square at y = 0. The third triangle uses index 99
    // with only four vertices present, and the good ones must still carry the ball.
    ground->AddComponent<MeshCollider>()->SetTriangles(
        {{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}},
        {0, 2, 1, 0, 3, 2, 0, 99, 1});  // last one is bad
    GameObject* ball = w.Make("Ball");
    // At x = z the ball comes down right on the diagonal edge shared by the two triangles.
    ball->transform().SetPosition({1, 2, 1});
    ball->AddComponent<Rigidbody>();
    ball->AddComponent<SphereCollider>(0.5f);
    w.Seconds(2.0);
    EXPECT_NEAR(ball->transform().Position().y, 0.5f, 0.05f);
}

class CharacterMove : public ::testing::Test {
protected:
    // The fixture is built anew for each test, so no test sees where another left the hero.
    PhysicsWorld w;
    GameObject* hero = nullptr;
    Rigidbody* rb = nullptr;
    void SetUp() override {
        w.StaticBox("Ground", {0, -0.5f, 0}, {40, 1, 40});
        // A wall along z at x = 3 (faces from 2.75 to 3.25).
        w.StaticBox("Wall", {3, 1, 0}, {0.5f, 2, 60});
        hero = w.Make("Hero");
        hero->tag = "Player";
        rb = hero->AddComponent<Rigidbody>();
        rb->SetIsKinematic(true);
        // With this set, a position asked for through MovePosition is swept against the world, so
        // walls can stop a kinematic body.
        rb->SetSweepsMoves(true);
        // Centred at half its height, the capsule puts the hero's position at its feet, level with
        // the ground's top at y = 0.
        hero->AddComponent<CapsuleCollider>(0.4f, 1.8f, CapsuleCollider::Y, Vec3(0, 0.9f, 0));
        w.Frame();
    }
};

TEST_F(CharacterMove, SlidesAlongAWallAndNeverCrossesIt) {
    // Push diagonally into the wall: x is blocked, z keeps going.
    const Vec3 step = glm::normalize(Vec3(1, 0, 1)) * 0.15f;
    float maxX = -1e9f;
    for (int i = 0; i < 120; ++i) {
        // Each step starts from where the hero really is, so the blocked part of earlier steps
        // does not pile up.
        rb->MovePosition(hero->transform().Position() + step);
        w.Frame();
        // Keeps the furthest x of all frames, so a crossing that was later undone would still be
        // caught.
        maxX = std::max(maxX, hero->transform().Position().x);
    }
    EXPECT_LE(maxX, 2.75f - 0.4f + 1e-3f) << "the capsule's surface never enters the wall";
    EXPECT_GT(maxX, 2.75f - 0.4f - 0.05f) << "it does reach the wall";
    // Each step asks for about 0.106 m along z, 12.7 m over 120 frames, so 8 m leaves room for
    // some loss against the wall.
    EXPECT_GT(hero->transform().Position().z, 8.0f) << "slides along it";
    EXPECT_NEAR(hero->transform().Position().y, 0.0f, 1e-4f) << "the floor does not block a level move";
}

TEST_F(CharacterMove, AFastMoveDoesNotTunnel) {
    // The target lies far beyond the 0.5 m thick wall, so a check of the end position alone would
    // find nothing in the way.
    rb->MovePosition(hero->transform().Position() + Vec3(50, 0, 0));
    w.Frame();
    EXPECT_LT(hero->transform().Position().x, 2.75f);
    // The facade gives the same answer without moving anything.
    const Vec3 to = Physics::MoveCharacter(*hero->GetComponent<CapsuleCollider>(), {0, 0, 0}, {50, 0, 0});
    // The capsule should stop about 1 cm short of touching: 2.75 - 0.4 - 0.01 = 2.34.
    EXPECT_NEAR(to.x, 2.75f - 0.4f - 0.01f, 0.02f);
}

}  // namespace
}  // namespace dw::test
