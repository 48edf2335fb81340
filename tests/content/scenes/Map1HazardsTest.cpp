// The first map's street props react to shots: each parked car in the block has an alarm and each
// hydrant a spray, and nothing beyond the walls is fitted.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "content/scenes/Map1Layout.h"
#include "match/Tags.h"
#include "platform/physics/Contact.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleSystem.h"
#include "support/CatalogScene.h"
#include "support/TestWorld.h"
#include "world/FireHydrant.h"
#include "world/MapCarCont.h"

namespace dw {
namespace {

// Collects the car alarms and hydrants of scene 4 and calls their contact handlers directly with a
// bullet-tagged object, so no shot has to be fired or simulated. Frames are then run to see lights
// and sprays start, and the alarms go quiet again.
constexpr int kMap1 = 4;

// A point exactly on the boundary counts as outside, and height is ignored.
bool Inside(const Vec3& p) {
    return std::fabs(p.x) < Map1Layout::kHalfSize && std::fabs(p.z) < Map1Layout::kHalfSize;
}

TEST(Map1Hazards, ParkedCarsInTheBlockBlinkWhenShotAndHydrantsSpray) {
    test::TestWorld tw;
    test::CatalogScene scene(tw.world(), kMap1);
    tw.Frames(2);
    std::vector<MapCarCont*> alarms;
    std::vector<FireHydrant*> hydrants;
    tw->FindObjectsOfType(alarms);
    tw->FindObjectsOfType(hydrants);
    ASSERT_GE(alarms.size(), 3u);
    ASSERT_GE(hydrants.size(), 2u);
    GameObject* bullet = tw.Make("Bullet");
    bullet->tag = tags::kBullet;
    Contact c;
    // The object is the one field filled in; the rest of the contact keeps its defaults.
    c.gameObject = bullet;
    for (MapCarCont* a : alarms) {
        EXPECT_TRUE(Inside(a->transform().Position()));
        ASSERT_GE(a->lights.size(), 2u);
        EXPECT_FALSE(a->lights[0]->IsEnabled());
        a->OnContactBegin(c);
    }
    for (FireHydrant* h : hydrants) {
        EXPECT_TRUE(Inside(h->transform().Position()));
        h->OnContactBegin(c);
    }
    tw.Frames(20);
    // The lights blink, and this looks at a single instant 20 frames after the hit, so a change to
    // the blink timing can fail it.
    for (MapCarCont* a : alarms) EXPECT_TRUE(a->lights[0]->IsEnabled() && a->lights[0]->intensity > 0.0f);
    for (FireHydrant* h : hydrants) EXPECT_TRUE(h->ps && h->ps->IsPlaying());
    tw.Seconds(2.5);
    for (MapCarCont* a : alarms) EXPECT_FALSE(a->lights[0]->IsEnabled()) << "quiet again";
}

}  // namespace
}  // namespace dw
