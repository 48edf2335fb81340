// The pickup preview: the hero takes the three power-ups underfoot and their bars stack in order.
#include <gtest/gtest.h>

#include "content/scenes/PickupPreviewScene.h"
#include "match/PowUI.h"
#include "match/Tags.h"
#include "platform/ui/RectTransform.h"
#include "support/CatalogScene.h"
#include "support/TestWorld.h"

namespace dw::test {
namespace {

TEST(PickupPreviewScene, ThreeBarsStackOnceTheSecondIsUp) {
    TestWorld tw;
    CatalogScene scene(tw.world(), PickupPreviewScene::kBuildIndex);
    PowUI* pow = tw->FindWithTag(tags::kUI)->GetComponent<PowUI>();
    tw.Seconds(0.9);
    EXPECT_EQ(pow->activatedPows, 0) << "not collectable in the first second";
    tw.Seconds(1.5);
    ASSERT_EQ(pow->activatedPows, 3);
    EXPECT_NEAR(pow->fastRect->anchoredPosition.y, -70, 1.0f);
    EXPECT_NEAR(pow->shieldRect->anchoredPosition.y, -110, 1.0f);
    EXPECT_NEAR(pow->slowRect->anchoredPosition.y, -150, 1.0f);
}

}  // namespace
}  // namespace dw::test
