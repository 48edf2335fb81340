// How the first map's camera shows the hero on a landscape phone and a desktop window: large enough to
// read, near the middle, with room around it, and zooming out while aiming.
#include <gtest/gtest.h>

#include <string>

#include "match/Tags.h"
#include "platform/app/Application.h"
#include "platform/render/Camera.h"
#include "player/FireTouch.h"
#include "support/CatalogScene.h"
#include "support/TestWorld.h"

namespace dw::test {
namespace {

struct Framing {
    float heightFraction;  // the hero's standing height over the screen height
    Vec2 centre;           // the hero's middle, in screen fractions
};

Framing Measure(World& w) {
    const Camera* cam = Camera::Main();
    const Transform& hero = w.FindWithTag(tags::kPlayer)->transform();
    const Vec3 feet = cam->WorldToScreenPoint(hero.Position());
    const Vec3 head = cam->WorldToScreenPoint(hero.Position() + Vec3(0, 0.76f, 0));
    const float h = static_cast<float>(Application::ScreenHeight());
    const float wd = static_cast<float>(Application::ScreenWidth());
    return {(feet.y - head.y) / h, {(feet.x + head.x) * 0.5f / wd, (feet.y + head.y) * 0.5f / h}};
}

TEST(Map1Framing, TheHeroReadsNearTheMiddleAndSmallerWhileAiming) {
    struct Screen {
        int w, h;
    } screens[] = {{1280, 720}, {2340, 1080}, {800, 800}};
    for (const Screen& s : screens) {
        TestWorld tw;
        CatalogScene scene(tw.world(), 4);
        Application::SetScreen(s.w, s.h, false);
        tw.Frames(30);
        const Framing idle = Measure(tw.world());
        const std::string label = std::to_string(s.w) + "x" + std::to_string(s.h);
        EXPECT_GT(idle.heightFraction, 0.12f) << label << ": an eighth of the screen or more";
        EXPECT_LT(idle.heightFraction, 0.22f) << label << ": with room for the street around it";
        EXPECT_NEAR(idle.centre.x, 0.5f, 0.03f) << label;
        EXPECT_GT(idle.centre.y, 0.45f) << label << ": at or a little below the middle";
        EXPECT_LT(idle.centre.y, 0.72f) << label;

        tw->FindWithTag(tags::kFireJ)->GetComponent<FireTouch>()->touched = true;
        tw.Frames(90);
        const Framing aiming = Measure(tw.world());
        EXPECT_LT(aiming.heightFraction, idle.heightFraction * 0.85f) << label << ": the camera zooms out";
        EXPECT_GT(aiming.heightFraction, 0.085f) << label;
        Application::SetScreen(1280, 720, false);
    }
}

}  // namespace
}  // namespace dw::test
