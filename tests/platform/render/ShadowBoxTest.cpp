// The sun's shadow box: holds what the camera sees on the ground within the shadow distance, is
// tighter than a box around the whole distance, and moves by whole texels.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/Camera.h"
#include "platform/render/ShadowBox.h"
#include "support/TestWorld.h"

namespace dw {
namespace {

// Light clip coordinates of a world point.
Vec3 Clip(const Mat4& m, const Vec3& p) {
    const Vec4 c = m * Vec4(p, 1.0f);
    return Vec3(c) / c.w;
}

bool Inside(const Mat4& m, const Vec3& p) {
    const Vec3 c = Clip(m, p);
    return std::fabs(c.x) <= 1.0f && std::fabs(c.y) <= 1.0f && std::fabs(c.z) <= 1.0f;
}

class ShadowBoxTest : public ::testing::Test {
protected:
    ShadowBoxTest() {
        GameObject* o = tw.Make("Camera");
        o->transform().SetPosition({0, 14, -12});
        o->transform().SetEulerAngles({50, 0, 0});  // looking down at the street ahead
        cam = o->AddComponent<Camera>();
    }
    Mat4 Fit(float distance = 40.0f, int size = 1024, float* texel = nullptr) {
        return ShadowBox::Fit(*cam, 16.0f / 9.0f, sunDir, groundY, distance, 80.0f, size, texel);
    }
    test::TestWorld tw;
    Camera* cam = nullptr;
    Vec3 sunDir = glm::normalize(Vec3(0.4f, -1.0f, 0.3f));
    float groundY = 0.0f;
};

TEST_F(ShadowBoxTest, HoldsTheGroundInViewAndTheCastersAboveIt) {
    const Mat4 m = Fit();
    const Mat4 viewProj = cam->ProjectionMatrix(16.0f / 9.0f) * cam->ViewMatrix();
    int seen = 0;
    for (float x = -30; x <= 30; x += 1.0f) {
        for (float z = -20; z <= 40; z += 1.0f) {
            for (float y : {0.0f, 1.8f}) {
                const Vec3 p(x, y, z);
                const Vec4 c = viewProj * Vec4(p, 1.0f);
                const bool inView = c.w > 0 && std::fabs(c.x) <= c.w && std::fabs(c.y) <= c.w;
                if (!inView || Distance(p, cam->transform().Position()) > 40.0f) continue;
                ++seen;
                EXPECT_TRUE(Inside(m, p)) << "seen at " << x << ", " << y << ", " << z;
            }
        }
    }
    ASSERT_GT(seen, 100);
    // A roof 20 m up, toward the sun from a point in view, still casts onto it.
    EXPECT_TRUE(Inside(m, Vec3(0, 0, 8) - sunDir * 20.0f));
    // Ground far outside the view is left out.
    EXPECT_FALSE(Inside(m, {0, 0, -40}));
}

TEST_F(ShadowBoxTest, TighterThanABoxAroundTheWholeDistance) {
    float texel = 0;
    Fit(40.0f, 1024, &texel);
    // A square around the whole 40 m (48 m across) gives 4.7 cm texels; the fitted box does better.
    EXPECT_GT(texel, 0.0f);
    EXPECT_LT(texel, 48.0f / 1024.0f);
    float shorter = 0;
    Fit(15.0f, 1024, &shorter);
    EXPECT_LT(shorter, texel) << "a shorter shadow distance packs the texels tighter";
}

TEST_F(ShadowBoxTest, FollowingTheHeroMovesTheBoxByWholeTexels) {
    float texel = 0;
    const Mat4 before = Fit(40.0f, 1024, &texel);
    for (float step : {0.013f, 0.37f, 2.9f}) {
        cam->transform().SetPosition(cam->transform().Position() + Vec3(step, 0, step * 0.5f));
        float t2 = 0;
        const Mat4 after = Fit(40.0f, 1024, &t2);
        EXPECT_FLOAT_EQ(t2, texel) << "the box keeps its size while the view only moves";
        // A fixed world point lands on the same spot within its texel: its offset in texels is whole.
        const Vec3 a = Clip(before, {3, 0, 5}), b = Clip(after, {3, 0, 5});
        const float dx = (b.x - a.x) * 0.5f * 1024.0f, dy = (b.y - a.y) * 0.5f * 1024.0f;
        EXPECT_NEAR(dx, std::round(dx), 0.02f) << step;
        EXPECT_NEAR(dy, std::round(dy), 0.02f) << step;
    }
}

TEST_F(ShadowBoxTest, GroundBelowTheOriginIsHeldToo) {
    groundY = -7.0f;  // a map built below the origin, the camera low above it
    cam->transform().SetPosition({0, 4, -12});
    const Mat4 m = Fit();
    for (const Vec3& p : {Vec3(0, -7, 0), Vec3(0, -5.2f, 0), Vec3(-4, -7, 6)})
        EXPECT_TRUE(Inside(m, p)) << p.y;
    EXPECT_FALSE(Inside(m, {0, -7, -40}));
}

// The renderer keeps a box grown by a tenth while the view's needs stay inside it (the map of what stands
// still is kept with it) and fits a new one when the view has moved out, zoomed in or the sun turned.
TEST_F(ShadowBoxTest, AHeldBoxServesTheViewUntilItMovesOutZoomsInOrTheSunTurns) {
    const auto region = [&](float slack) {
        return ShadowBox::FitRegion(*cam, 16.0f / 9.0f, sunDir, groundY, 40.0f, 80.0f, 1024, slack);
    };
    const ShadowBox::Region held = region(0.1f);
    const ShadowBox::Region exact = region(0.0f);
    EXPECT_TRUE(ShadowBox::Covers(held, exact, 1.35f));
    EXPECT_GT(held.half, exact.half) << "the held box has room to move in";
    // What the held box's matrix holds: the view's ground, as the exact fit does.
    EXPECT_TRUE(Inside(ShadowBox::Matrix(held), {0, 0, 8}));
    EXPECT_FLOAT_EQ(held.texel * 1024.0f, held.half * 2.0f);

    const Vec3 start = cam->transform().Position();
    // A slack of a tenth of the box on each side: a step well inside it is served, one beyond it is not.
    const float room = (held.half - exact.half) * 0.5f;
    const struct {
        float along;
        bool covered;
    } steps[] = {{0.2f, true}, {room * 0.8f, true}, {room * 2.5f + 1.0f, false}, {20.0f, false}};
    for (const auto& c : steps) {
        cam->transform().SetPosition(start + Vec3(c.along, 0, 0));
        EXPECT_EQ(ShadowBox::Covers(held, region(0.0f), 1.35f), c.covered) << c.along;
    }
    cam->transform().SetPosition(start);

    // Zoomed in to half the distance: the needed box shrinks and the loose held one is given up.
    const ShadowBox::Region near =
        ShadowBox::FitRegion(*cam, 16.0f / 9.0f, sunDir, groundY, 15.0f, 80.0f, 1024, 0.0f);
    EXPECT_FALSE(ShadowBox::Covers(held, near, 1.35f));
    EXPECT_TRUE(ShadowBox::Covers(held, near, 100.0f)) << "it still holds the smaller box";

    sunDir = glm::normalize(Vec3(0.45f, -1.0f, 0.3f));
    EXPECT_FALSE(ShadowBox::Covers(held, region(0.0f), 1.35f)) << "the sun turned";
}

TEST_F(ShadowBoxTest, LookingAtTheSkyStillGivesAFiniteBox) {
    cam->transform().SetEulerAngles({-80, 0, 0});
    const Mat4 m = Fit();
    for (int i = 0; i < 16; ++i) EXPECT_TRUE(std::isfinite(m[i / 4][i % 4]));
}

}  // namespace
}  // namespace dw
