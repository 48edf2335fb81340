// The hazards preview shows every hazard at work within its first seconds.
#include <gtest/gtest.h>

#include <algorithm>

#include "content/scenes/HazardPreviewScene.h"
#include "platform/render/Light.h"
#include "support/CatalogScene.h"
#include "support/TestWorld.h"
#include "world/BlastLighter.h"
#include "world/Meteor.h"
#include "world/TennisMachine.h"

namespace dw::test {
namespace {

// Loads the hazard preview and runs it for 90 frames while watching for things that may be over
// before the loop ends. The train's starting x is read before the first frame, the light's peak
// and the meteor's presence are gathered during the loop, and the train's travel and the
// launcher's ball are checked afterwards.
TEST(HazardPreviewScene, ATrainRunsAMeteorFallsABallFliesAndTheLightFlashesAtOnce) {
    TestWorld tw;
    CatalogScene scene(tw.world(), HazardPreviewScene::kBuildIndex);
    GameObject* train = tw->Find("Train1");
    ASSERT_NE(train, nullptr);
    const float x0 = train->transform().Position().x;
    const BlastLighter* lighter = tw->FindObjectOfType<BlastLighter>(true);
    ASSERT_NE(lighter, nullptr);
    GameObject* blast = &lighter->gameObject();
    float brightest = 0.0f;
    bool falling = false;
    for (int i = 0; i < 90; ++i) {  // 1.5 s
        tw.Frame();
        // Keeps the peak, because the flash may have faded by the last frame.
        brightest = std::max(brightest, blast->GetComponent<Light>()->intensity);
        // Once true it stays true, so a meteor seen in one frame is enough.
        falling = falling || tw->FindObjectOfType<Meteor>() != nullptr;
    }
    EXPECT_GT(train->transform().Position().x - x0, 5.0f) << "the train runs along the line";
    EXPECT_GT(brightest, 6.0f) << "the blast light flashed";
    EXPECT_TRUE(falling) << "a meteor is falling";
    const TennisMachine* launcher = tw->FindObjectOfType<TennisMachine>();
    ASSERT_NE(launcher, nullptr);
    EXPECT_TRUE(launcher->ball[0]->gameObject().ActiveSelf()) << "the first ball is out";
}

}  // namespace
}  // namespace dw::test
