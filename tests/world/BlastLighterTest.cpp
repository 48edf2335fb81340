// The blast light: dark for 0.05 s after it is switched on, a flash of 7, then a fade to dark.
#include <gtest/gtest.h>

#include "platform/render/Light.h"
#include "support/TestWorld.h"
#include "world/BlastLighter.h"

namespace dw {
namespace {

TEST(BlastLighter, FlashesAFrameAfterItIsSwitchedOnAndDiesAwayAtElevenAndAHalfASecond) {
    test::TestWorld tw({}, 0.01f);
    GameObject* o = tw.Make("Blast");
    o->SetActive(false);
    Light* light = o->AddComponent<Light>();
    light->intensity = 0.0f;
    o->AddComponent<BlastLighter>();
    tw.Frame();
    for (int round = 0; round < 2; ++round) {
        o->SetActive(true);
        tw.Seconds(0.04);
        EXPECT_FLOAT_EQ(light->intensity, 0.0f) << "round " << round << ": 0.04 s, not yet";
        tw.Seconds(0.02);
        EXPECT_NEAR(light->intensity, 7.0f, 0.12f) << "0.06 s: the flash";
        const float flash = light->intensity;
        tw.Seconds(0.3);
        EXPECT_NEAR(light->intensity, flash - 11.5f * 0.3f, 0.12f) << "fades by 11.5 a second";
        tw.Seconds(0.35);
        EXPECT_FLOAT_EQ(light->intensity, 0.0f) << "dark again, never below 0";
        o->SetActive(false);
        tw.Frame();
    }
}

}  // namespace
}  // namespace dw
