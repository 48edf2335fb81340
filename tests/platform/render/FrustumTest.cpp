// Box culling against a view volume, including boxes swept along a light direction for shadow casters.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/Frustum.h"

namespace dw {
namespace {

// A camera at the origin looking down +z with a 90 degree view, 1 to 50 units deep.
Frustum ForwardView() {
    // At 90 degrees and aspect 1 the view reaches as far sideways and up as it is deep: at z = 10
    // it spans -10 to 10 in x and y.
    const Mat4 proj = glm::perspectiveLH_NO(glm::radians(90.0f), 1.0f, 1.0f, 50.0f);
    const Mat4 view = glm::lookAtLH(Vec3(0), Vec3(0, 0, 1), Vec3(0, 1, 0));
    // Including the view matrix lets boxes be tested in world coordinates.
    return Frustum(proj * view);
}

TEST(FrustumTest, SweptBoxesReachTheViewOnlyWhenMovingTowardsIt) {
    struct Case {
        const char* name;
        Vec3 center;
        // The way the light travels, which is the way the box is swept.
        Vec3 dir;
        bool plain, swept;
    };
    const Case cases[] = {
        {"inside", {0, 0, 10}, {0, -1, 0}, true, true},
        {"above the view, light falling into it", {0, 40, 10}, {0, -1, 0}, false, true},
        {"above the view, light going up", {0, 40, 10}, {0, 1, 0}, false, false},
        {"behind the camera, light going back", {0, 0, -10}, {0, 0, -1}, false, false},
        {"beside the view, light going sideways away", {40, 0, 10}, {1, 0, 0}, false, false},
        {"beside the view, light slanting in", {40, 0, 10}, glm::normalize(Vec3(-1, -1, 0)), false, true},
    };
    const Frustum f = ForwardView();
    for (const Case& c : cases) {
        const Bounds b{c.center, Vec3(0.5f)};
        // A box at y = 40, z = 10 is far above the limit of 10, so the plain test rejects it;
        // swept down it passes through the view, swept up it never does.
        EXPECT_EQ(f.Intersects(b), c.plain) << c.name;
        EXPECT_EQ(f.IntersectsSwept(b, c.dir), c.swept) << c.name;
    }
}

TEST(FrustumTest, SweptTestNeverDropsWhatThePlainTestKeeps) {
    const Frustum f = ForwardView();
    const Vec3 dirs[] = {
        {0, -1, 0}, {0, 1, 0}, {1, 0, 0}, {0, 0, -1}, glm::normalize(Vec3(0.3f, -0.8f, 0.5f))};
    for (float x = -30; x <= 30; x += 7.5f)
        for (float z = -10; z <= 60; z += 7.0f)
            for (const Vec3& d : dirs) {
                // The second value holds half sizes, so the box spans y from 0 to 4.
                const Bounds b{{x, 2.0f, z}, Vec3(1.0f, 2.0f, 1.0f)};
                // Checked one way only: the sweep includes the box's starting place, so it may
                // keep more than the plain test but never less. Otherwise a visible object could
                // lose its shadow.
                if (f.Intersects(b)) {
                    EXPECT_TRUE(f.IntersectsSwept(b, d)) << x << "," << z;
                }
            }
}

}  // namespace
}  // namespace dw
