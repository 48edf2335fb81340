// The bystander: its speech bubble at 1.8 units, its glance at the hero, its coming and going.
#include <gtest/gtest.h>

#include "content/enemies/MinorTemplates.h"
#include "enemies/LookAtMe.h"
#include "enemies/ZombieFixture.h"
#include "platform/render/SpriteRenderer.h"

namespace dw::test {
namespace {

// Exercises the bystander by placing the hero at chosen distances and letting time pass. Being
// near drives both the speech bubble, which grows or shrinks over time, and the turn toward the
// hero. A separate timer hides the figure on the first frame and brings it back later. The
// constructor already runs that first frame, so each test starts with the figure hidden.
class BystanderWorld : public ZombieWorld {
public:
    BystanderWorld() {
        look = MinorTemplates::Bystander(world(), {0, 0, 0}, 0.0f, 0)->GetComponent<LookAtMe>();
        Frame();
    }
    void HeroAt(const Vec3& p) { heroObject->transform().SetPosition(p); }
    float BubbleSize() const { return look->bubble->LocalScale().x; }
    LookAtMe* look = nullptr;
};

TEST(LookAtMe, TheBubbleOpensInsideOnePointEightUnitsAndClosesOutside) {
    struct Case {
        float distance;
        bool open;
    } cases[] = {{1.79f, true}, {1.81f, false}, {0.5f, true}, {4.0f, false}};
    // 1.79 and 1.81 sit on either side of the 1.8 border; the other rows are plainly inside and
    // outside.
    for (const Case& c : cases) {
        BystanderWorld bw;
        bw.HeroAt({c.distance, 0, 0});
        // The bubble changes size gradually, so it gets a second to settle before it is measured.
        bw.Seconds(1.0);
        EXPECT_EQ(bw.look->IsNear, c.open) << c.distance;
        EXPECT_NEAR(bw.BubbleSize(), c.open ? LookAtMe::kBubbleScale : 0.0f, 0.01f) << c.distance;
    }
}

TEST(LookAtMe, TheBubbleClosesWhenTheHeroWalksAwayAndShowsAMessageTiltedToTheCamera) {
    BystanderWorld bw;
    bw.HeroAt({0, 0, 1.0f});
    bw.Seconds(1.0);
    ASSERT_NEAR(bw.BubbleSize(), LookAtMe::kBubbleScale, 0.01f);
    const SpriteRenderer* s = bw.look->s;
    ASSERT_NE(s, nullptr);
    EXPECT_NE(s->sprite.texture, nullptr) << "one of the messages";
    EXPECT_NEAR(AngleBetween(bw.look->bubble->Rotation(), EulerToQuat({67, 0, 0})), 0.0f, 0.5f);
    // Moving from 1.0 to 1.9 units crosses the 1.8 border outward, so an open bubble has to close
    // again.
    bw.HeroAt({0, 0, 1.9f});
    bw.Seconds(1.0);
    EXPECT_NEAR(bw.BubbleSize(), 0.0f, 0.01f);
}

TEST(LookAtMe, FacesTheHeroWhenNearAndTurnsBackWhenItLeaves) {
    BystanderWorld bw;
    bw.HeroAt({1.2f, 0, 0});
    bw.Seconds(0.1);
    const Vec3 f = bw.look->transform().Forward();
    // An x part above 0.8 means facing within about 37 degrees of the hero, which leaves room for
    // a turn still under way after 0.1 s.
    EXPECT_GT(f.x, 0.8f) << "turned toward the hero on its right";
    bw.HeroAt({8, 0, 0});
    bw.Seconds(3.0);
    EXPECT_NEAR(AngleBetween(bw.look->transform().LocalRotation(), Quat(1, 0, 0, 0)), 0.0f, 1.0f);
}

TEST(LookAtMe, HidesOnTheFirstFrameAndComesBackTenToNineteenSecondsLater) {
    BystanderWorld bw;
    GameObject& me = bw.look->Me->gameObject();
    EXPECT_FALSE(me.ActiveSelf()) << "hidden on the first frame";
    bw.Seconds(9.9);
    EXPECT_FALSE(me.ActiveSelf()) << "not before 10 s";
    // 9.9 + 9.2 = 19.1 s, just past the latest return, so the check holds for any delay drawn
    // between 10 and 19 s.
    bw.Seconds(9.2);
    EXPECT_TRUE(me.ActiveSelf()) << "back by 19 s";
}

}  // namespace
}  // namespace dw::test
