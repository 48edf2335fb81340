// The fly stays near where it started but keeps moving; the saucer is steered only with Left Shift
// held, spins faster then, and its beam pushes the last zombie that came in.
#include <gtest/gtest.h>

#include <memory>

#include "content/enemies/MinorTemplates.h"
#include "enemies/FlyController.h"
#include "enemies/UFOController.h"
#include "enemies/ZombieFixture.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/Rigidbody.h"

namespace dw::test {
namespace {

// Covers two flying things on the same world fixture. The fly is followed frame by frame to bound
// its distance from the start and to prove that it moves at all. The saucer is steered through the
// input system with pushed keys and virtual axes, and its beam is tested by calling the trigger
// hooks directly. That beam remembers the zombie that entered last, so the order of the enter
// calls decides which body rises.
TEST(FlyController, BuzzesWithinAUnitOfItsStartAndKeepsMoving) {
    ZombieWorld zw;
    const Vec3 start{2, 1.5f, -3};
    Transform& fly = MinorTemplates::Fly(zw.world(), start)->transform();
    float farthest = 0.0f, travelled = 0.0f;
    Vec3 last = fly.Position();
    // Sampled in every frame, because the end position alone would miss a swing beyond one unit.
    // The distance limit would also pass for a fly that never moves, hence the travelled sum.
    for (int i = 0; i < 300; ++i) {
        zw.Frame();
        farthest = std::max(farthest, Distance(fly.Position(), start));
        travelled += Distance(fly.Position(), last);
        last = fly.Position();
    }
    EXPECT_LE(farthest, 1.0f + 1e-4f);
    EXPECT_GT(travelled, 1.0f) << "it buzzes about";
}

class SaucerWorld : public ZombieWorld {
public:
    SaucerWorld() {
        // The world takes ownership of the system and the raw pointer is only borrowed. It is
        // added before the saucer is built, so input exists from the saucer's first frame.
        input = tw()->AddSystem(std::make_unique<InputSystem>());
        ufo = MinorTemplates::Saucer(world(), {0, 6, 0})->GetComponent<UFOController>();
        Frame();
    }
    InputSystem* input = nullptr;
    UFOController* ufo = nullptr;
};

TEST(UFOController, MovesWithTheAxesOnlyWhileLeftShiftIsHeldAndSpinsFasterThen) {
    for (bool shift : {false, true}) {
        SaucerWorld sw;
        if (shift) sw.input->PushKey(KeyCode::LeftShift, true);
        // The axis is pushed in both runs, so Shift alone explains any difference in movement.
        sw.input->SetVirtualAxis(StickAxis::Horizontal, 1.0f);
        const float heading0 = sw.ufo->transform().EulerAngles().y;
        sw.Seconds(0.5);
        const Vec3 p = sw.ufo->transform().Position();
        // 12.5 units in half a second is 25 units a second; without Shift the same axis moves
        // nothing.
        EXPECT_NEAR(p.x, shift ? 12.5f : 0.0f, 0.6f) << "shift " << shift;
        EXPECT_NEAR(p.z, 0.0f, 1e-3f);
        EXPECT_NEAR(p.y, 6.0f, 1e-3f) << "it keeps its height";
        float turned = sw.ufo->transform().EulerAngles().y - heading0;
        // The heading wraps at 360: going from 350 to 40 gives -310, and adding 360 restores the
        // true turn of 50.
        if (turned < 0) turned += 360.0f;
        EXPECT_NEAR(turned, shift ? 50.0f : 15.0f, 2.5f) << "shift " << shift;
    }
}

TEST(UFOController, TheBeamPushesTheLastZombieThatCameInNotTheOneStaying) {
    SaucerWorld sw;
    RagZomControl* first = sw.Spawn("simple", {3, 0, 0});
    RagZomControl* last = sw.Spawn("simple", {-3, 0, 0});
    // Killed first because death makes the skeleton's bodies dynamic, and a kinematic body would
    // not answer to a push.
    for (RagZomControl* z : {first, last}) z->TakeDamage(1000, z->transform().Position(), 0.0f, 0.0f, true);
    sw.Frame();
    Collider& c1 = *first->capsules[0];
    Collider& c2 = *last->capsules[0];
    sw.ufo->OnTriggerEnter(c1);
    sw.ufo->OnTriggerEnter(c2);
    const float lastY = last->spine1->transform().Position().y;
    const float firstY = first->spine1->transform().Position().y;
    for (int i = 0; i < 50; ++i) {
        // The first zombie's collider is passed in each frame, yet the last one to enter has to
        // rise. A beam that pushed whatever collider it was given would lift the wrong one.
        sw.ufo->OnTriggerStay(c1);
        sw.Frame();
    }
    EXPECT_GT(last->spine1->transform().Position().y, lastY + 0.3f) << "the last one in rises";
    EXPECT_LT(first->spine1->transform().Position().y, firstY + 0.3f) << "the one staying does not";
}

}  // namespace
}  // namespace dw::test
