// The focus framing's free rectangle and camera fit on their own: which side of an obstacle stays
// free, a box centred inside the free part, and bad sizes giving a finite pose.
#include <gtest/gtest.h>

#include <cmath>

#include "menu/FocusFraming.h"
#include "platform/core/Math.h"

namespace dw::test {
namespace {

// Rectangles are given as min and max corners in pixels with y growing downwards, so the bottom
// bar has the larger y values.
constexpr UiRect kScreen{{0, 0}, {1000, 600}};

// Each obstacle can be avoided by keeping the part above, below, left or right of it, and the
// largest part wins. For the bottom bar, keeping what is above leaves 1000 x 400, while either
// side leaves a strip of 100 x 600.
TEST(FocusFramingTest, EachObstacleTakesTheSideOfTheFreeRectThatCostsTheLeast) {
    struct Case {
        const char* what;
        UiRect obstacle, free;
    };
    const Case cases[] = {
        {"a bar along the bottom leaves what is above", {{100, 400}, {900, 600}}, {{0, 0}, {1000, 400}}},
        {"a bar along the top leaves what is below", {{300, 0}, {700, 80}}, {{0, 80}, {1000, 600}}},
        {"a button at the left edge leaves the right", {{0, 250}, {100, 350}}, {{100, 0}, {1000, 600}}},
        {"a button at the right edge leaves the left", {{900, 250}, {1000, 350}}, {{0, 0}, {900, 600}}},
        {"a rect touching the edge from outside cuts nothing", {{0, 600}, {1000, 700}}, kScreen},
        {"a rect one pixel inside cuts one pixel", {{0, 599}, {1000, 700}}, {{0, 0}, {1000, 599}}},
    };
    for (const Case& c : cases) {
        const UiRect got = FocusFraming::FreeRect(kScreen, {&c.obstacle, 1});
        EXPECT_EQ(got.min, c.free.min) << c.what;
        EXPECT_EQ(got.max, c.free.max) << c.what;
    }
    // The cuts add up: the bars reduce y to 80 to 400, then the buttons reduce x to 100 to 900.
    // The order of the array does not change this result.
    const UiRect shop[] = {
        {{100, 400}, {900, 600}}, {{300, 0}, {700, 80}}, {{0, 250}, {100, 350}}, {{900, 250}, {1000, 350}}};
    const UiRect all = FocusFraming::FreeRect(kScreen, shop);
    EXPECT_EQ(all.min, Vec2(100, 80));
    EXPECT_EQ(all.max, Vec2(900, 400));
}

// Projects a point for a camera at `cam` looking along +z (x right, y up) onto the screen, in pixels.
Vec2 Project(const Vec3& p, const Vec3& cam, float fov, Vec2 screen) {
    // t is half the visible height at distance 1, since fov is the vertical angle in degrees. The
    // width follows from the screen's aspect ratio.
    const float t = std::tan(fov * kDegToRad * 0.5f), d = p.z - cam.z;
    const float nx = (p.x - cam.x) / (d * t * screen.x / screen.y), ny = (p.y - cam.y) / (d * t);
    // Maps -1 to 1 onto the pixels and flips y, because the screen's y runs down. A point on the
    // camera's axis gives (500, 300) on a 1000 x 600 screen.
    return {(nx + 1) * 0.5f * screen.x, (1 - ny) * 0.5f * screen.y};
}

TEST(FocusFramingTest, TheBoxLandsCentredInsideTheFreeRectNearOrFarther) {
    const Bounds box{{0.3f, 1.2f, 0.0f}, {0.65f, 0.13f, 0.15f}};
    const Vec2 screen{1000, 600};
    struct Case {
        UiRect free;
        float nearest;
        bool atNearest;
    };
    const Case cases[] = {
        {{{100, 80}, {900, 400}}, 2.4f, true},   // room enough at the nearest distance
        {{{400, 80}, {600, 400}}, 2.4f, false},  // too narrow there: the camera backs off
    };
    for (const Case& c : cases) {
        // The rotation is the identity, which Project relies on: it assumes a camera looking along
        // +z.
        const Vec3 cam =
            FocusFraming::FitCamera(box, Quat(1, 0, 0, 0), 50.0f, screen, c.free, c.nearest, 0.3f);
        // Depth is measured to the box's centre, so the front face is 0.15 nearer. At 2.4 the box
        // is about 372 pixels wide, which fits the 800 of the first case but not the 200 of the
        // second.
        const float depth = box.center.z - cam.z;
        if (c.atNearest) {
            EXPECT_NEAR(depth, c.nearest, 1e-4f);
        } else {
            EXPECT_GT(depth, c.nearest + 0.1f);
        }
        // Starts inside out, so the first corner projected replaces both ends.
        UiRect got{{1e9f, 1e9f}, {-1e9f, -1e9f}};
        for (int i = 0; i < 8; ++i) {
            // Each bit of i picks the sign of one axis, which covers the eight corners; i = 5
            // gives +x, -y, +z.
            const Vec3 s{(i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f};
            const Vec2 p = Project(box.center + box.extents * s, cam, 50.0f, screen);
            got.min = glm::min(got.min, p);
            got.max = glm::max(got.max, p);
        }
        EXPECT_GE(got.min.x, c.free.min.x - 0.5f);
        EXPECT_LE(got.max.x, c.free.max.x + 0.5f);
        EXPECT_GE(got.min.y, c.free.min.y - 0.5f);
        EXPECT_LE(got.max.y, c.free.max.y + 0.5f);
        EXPECT_NEAR(got.Center().x, c.free.Center().x, 1.0f);
        EXPECT_NEAR(got.Center().y, c.free.Center().y, 1.0f);
        if (!c.atNearest) {
            EXPECT_NEAR(got.Width(), c.free.Width(), 2.0f) << "backs off no farther than it must";
        }
    }
}

TEST(FocusFramingTest, NoFreeRoomOrNoScreenStillGivesAFinitePose) {
    const Bounds box{{0, 1, 0}, {0.5f, 0.1f, 0.1f}};
    const UiRect none{{500, 300}, {400, 200}};  // inverted: the panels cover everything
    // A screen of 0 by 0 has no aspect ratio, as dividing the two would give NaN. Both sizes must
    // fall back to the nearest distance, 2.4.
    for (Vec2 screen : {Vec2(1000, 600), Vec2(0, 0)}) {
        const Vec3 cam = FocusFraming::FitCamera(box, Quat(1, 0, 0, 0), 50.0f, screen, none, 2.4f, 0.3f);
        EXPECT_TRUE(std::isfinite(cam.x) && std::isfinite(cam.y) && std::isfinite(cam.z));
        EXPECT_NEAR(box.center.z - cam.z, 2.4f, 1e-4f);
    }
}

}  // namespace
}  // namespace dw::test
