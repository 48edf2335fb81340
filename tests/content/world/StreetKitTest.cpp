// The street kit: pieces merge into one renderer per material however many are added, the solid ones
// stand where they are drawn at the kit's scale, and walk-through ones get no collider.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "content/Palette.h"
#include "content/world/StreetKit.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "support/TestWorld.h"

namespace dw::test {
namespace {

int Renderers(const GameObject* o) {
    int n = o->GetComponent<MeshRenderer>() ? 1 : 0;
    for (const GameObject* c : o->Children()) n += Renderers(c);
    return n;
}

TEST(StreetKit, ManyPiecesStillDrawAsOneRendererPerMaterial) {
    for (int copies : {1, 12}) {
        TestWorld tw;
        StreetKit kit(0.5f);
        for (int i = 0; i < copies; ++i) {
            const float x = i * 10.0f;
            StreetKit::Building b;
            b.sign = "BOLT BURGER";
            kit.AddBuilding(b, {x, 0, 5}, 0);
            kit.AddSidewalk({x, 0, 3}, {10, 2});
            kit.AddCrossing({x, 0, 0}, 4, 2, 0);
            kit.AddLamp({x, 0, 2}, 180);
            kit.AddCar({x + 3, 0, 0}, 90, Palette::kCarRed);
            kit.AddTree({x - 3, 0, 3}, 1.0f);
        }
        GameObject* root = tw.Make("Scenery");
        kit.BuildMeshes(tw.world(), root);
        // Facades, trims and props, sidewalks, markings, lamp glass.
        EXPECT_EQ(Renderers(root), 5) << copies << " copies";
    }
}

// A street of `copies` shop blocks 10 units apart, built under a fresh root.
GameObject* BuildStreet(TestWorld& tw, int copies, float cellSize) {
    StreetKit kit(0.5f);
    kit.SetCellSize(cellSize);
    for (int i = 0; i < copies; ++i) {
        const float x = i * 10.0f;
        StreetKit::Building b;
        kit.AddBuilding(b, {x, 0, 5}, 0);
        kit.AddSidewalk({x, 0, 3}, {10, 2});
        kit.AddCar({x + 3, 0, 0}, 90, Palette::kCarRed);
        kit.AddTree({x - 3, 0, 3}, 1.0f);
    }
    GameObject* root = tw.Make("Scenery");
    kit.BuildMeshes(tw.world(), root);
    return root;
}

TEST(StreetKit, CellsCutALongStreetIntoPiecesThatTogetherDrawTheSameTriangles) {
    TestWorld whole, cut;
    const GameObject* one = BuildStreet(whole, 6, 0.0f);
    const GameObject* cells = BuildStreet(cut, 6, 20.0f);
    const auto triangles = [](const GameObject* root) {
        size_t n = 0;
        for (const GameObject* c : root->Children())
            if (const auto* r = c->GetComponent<MeshRenderer>()) n += r->mesh->Data().indices.size() / 3;
        return n;
    };
    EXPECT_EQ(triangles(cells), triangles(one));
    // About 60 x 20 units of street in 20-unit cells: three to four cells along it, one or two across.
    EXPECT_GE(Renderers(cells), 3 * Renderers(one));
    EXPECT_LE(Renderers(cells), 8 * Renderers(one));
    for (const GameObject* c : cells->Children()) {
        // A cell's 20 units, and the 10-unit sidewalk faces reaching over its border.
        const Bounds b = c->GetComponent<MeshRenderer>()->mesh->LocalBounds();
        EXPECT_LE(2.0f * b.extents.x, 20.0f + 10.0f + 0.01f) << c->name;
    }
}

// The sign letters of a shop, as drawn (they are part of the markings mesh).
std::vector<Vec3> SignLetters(const char* sign) {
    TestWorld tw;
    StreetKit kit(0.5f);
    StreetKit::Building b;
    b.sign = sign;
    kit.AddBuilding(b, {0, 0, 0}, 0);
    GameObject* root = tw.Make("Scenery");
    kit.BuildMeshes(tw.world(), root);
    for (const GameObject* c : root->Children())
        if (c->name == "Markings") return c->GetComponent<MeshRenderer>()->mesh->Data().positions;
    return {};
}

TEST(StreetKit, SignsShowLettersAsCapitalsAndLeaveUnknownCharactersBlank) {
    struct Case {
        const char* written;
        const char* shown;
    };
    const Case cases[] = {{"cafe", "CAFE"}, {"Gym 24", "GYM 24"}, {"CA?E", "CA E"}, {"A-B", "A B"}};
    for (const Case& c : cases) {
        const std::vector<Vec3> shown = SignLetters(c.shown);
        ASSERT_FALSE(shown.empty()) << c.shown;
        EXPECT_EQ(SignLetters(c.written), shown) << c.written;
    }
    EXPECT_TRUE(SignLetters("").empty()) << "an empty sign draws no board letters";
    EXPECT_TRUE(SignLetters("   ").empty());
}

TEST(StreetKit, SignReadsLeftToRightFromTheStreet) {
    // A building facing -z is read by someone looking along +z, whose right is +x: the first letter
    // of a sign lies at smaller x than the second.
    const std::vector<Vec3> l = SignLetters("L "), i = SignLetters(" I");
    ASSERT_FALSE(l.empty());
    ASSERT_FALSE(i.empty());
    float lMax = -1e9f, iMin = 1e9f;
    for (const Vec3& p : l) lMax = std::max(lMax, p.x);
    for (const Vec3& p : i) iMin = std::min(iMin, p.x);
    EXPECT_LT(lMax, iMin);
}

TEST(StreetKit, SolidPiecesBlockAtTheirScaledSizeAndConesDoNot) {
    struct Case {
        float scale;
        Vec2 at;     // where a falling ray comes down
        float topY;  // where it stops (0: the floor)
    };
    // A car at the origin heading +z is 1.8 m wide, 4 m long and 1.5 m tall as a collider.
    const Case cases[] = {
        {1.0f, {0, 0}, 1.5f},    {0.5f, {0, 0}, 0.75f},   {1.0f, {0.8f, 1.9f}, 1.5f}, {1.0f, {1.0f, 0}, 0.0f},
        {0.5f, {0.5f, 0}, 0.0f}, {1.0f, {0, 2.1f}, 0.0f}, {1.0f, {-3.0f, 0}, 0.0f},  // the cone
    };
    for (const Case& c : cases) {
        TestWorld tw;
        PhysicsSystem::Install(tw.world());
        tw.Make("Floor")->AddComponent<BoxCollider>(Vec3(20, 1, 20), Vec3(0, -0.5f, 0));
        StreetKit kit(c.scale);
        kit.AddCar({0, 0, 0}, 0, Palette::kCarBlue);
        kit.AddCone({-3.0f * c.scale, 0, 0}, 0, Palette::kShirtOrange);
        kit.BuildColliders(tw.world(), nullptr);
        tw.Frame();
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(Vec3(c.at.x, 10, c.at.y), Vec3(0, -1, 0), hit, 20.0f));
        EXPECT_NEAR(hit.point.y, c.topY, 1e-3f) << "scale " << c.scale << " at " << c.at.x << "," << c.at.y;
    }
}

TEST(StreetKit, TurnedBuildingStandsBehindItsFront) {
    // A 90-degree building faces -x: its body lies on +x of its front, nothing on the street side.
    TestWorld tw;
    PhysicsSystem::Install(tw.world());
    StreetKit kit(1.0f);
    StreetKit::Building b;
    b.width = 6;
    b.depth = 4;
    b.height = 5;
    kit.AddBuilding(b, {10, 0, 0}, 90);
    kit.BuildColliders(tw.world(), nullptr);
    tw.Frame();
    RaycastHit hit;
    EXPECT_TRUE(Physics::Raycast(Vec3(10.2f, 20, 2.9f), Vec3(0, -1, 0), hit, 40.0f));
    EXPECT_NEAR(hit.point.y, 5.0f, 1e-3f);
    EXPECT_TRUE(Physics::Raycast(Vec3(13.8f, 20, -2.9f), Vec3(0, -1, 0), hit, 40.0f));
    EXPECT_FALSE(Physics::Raycast(Vec3(9.8f, 20, 0), Vec3(0, -1, 0), hit, 40.0f)) << "street side";
    EXPECT_FALSE(Physics::Raycast(Vec3(14.2f, 20, 0), Vec3(0, -1, 0), hit, 40.0f)) << "beyond the back";
    EXPECT_FALSE(Physics::Raycast(Vec3(12, 20, 3.1f), Vec3(0, -1, 0), hit, 40.0f)) << "beyond the side";
}

}  // namespace
}  // namespace dw::test
