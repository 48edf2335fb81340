// A cloned one-off effect goes away on its own after its lifetime, in scaled time.
#include <gtest/gtest.h>

#include "platform/core/Ref.h"
#include "support/TestWorld.h"
#include "world/AutoDestroy.h"

namespace dw {
namespace {

TEST(AutoDestroy, RemovesItsObjectAfterItsLifetime) {
    test::TestWorld tw({}, 0.1f);
    const Template effect("Effect", [](World& w) {
        GameObject* o = w.CreateObject("Effect");
        o->AddComponent<AutoDestroy>()->lifetime = 1.0f;
        return o;
    });
    Ref<GameObject> fx(tw->Instantiate(&effect));
    tw->clock().timeScale = 0.0f;
    tw.Frames(30);
    EXPECT_TRUE(fx);  // paused time does not count
    tw->clock().timeScale = 1.0f;
    tw.Frames(9);
    EXPECT_TRUE(fx);
    tw.Frames(2);
    EXPECT_FALSE(fx);
}

}  // namespace
}  // namespace dw
