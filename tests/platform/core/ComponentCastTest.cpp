// The cached component cast answers as dynamic_cast does, for every type seen, in any order, and for
// interfaces mixed in beside the component base (a pointer that differs from the component's).
#include <gtest/gtest.h>

#include "platform/core/Behaviour.h"
#include "platform/core/ComponentCast.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "support/TestWorld.h"

namespace dw {
namespace {

struct Tagged {
    virtual ~Tagged() = default;
    int mark = 7;
};
// The interface comes second, so its subobject sits at an offset from the component.
class TaggedBehaviour : public Behaviour, public Tagged {};

TEST(ComponentCast, AgreesWithDynamicCastForEveryTypeAndOrder) {
    test::TestWorld tw;
    GameObject* o = tw.Make("Thing");
    Component* parts[] = {o->AddComponent<MeshRenderer>(), o->AddComponent<ParticleSystem>(),
                          o->AddComponent<Camera>(), o->AddComponent<TaggedBehaviour>()};
    for (int round = 0; round < 3; ++round) {  // the first round fills the answers, later ones read them
        for (int k = 0; k < 4; ++k) {
            Component* c = parts[(k + round) % 4];
            EXPECT_EQ(ComponentCast<Renderer>(c), dynamic_cast<Renderer*>(c));
            EXPECT_EQ(ComponentCast<ParticleSystem>(c), dynamic_cast<ParticleSystem*>(c));
            EXPECT_EQ(ComponentCast<Camera>(c), dynamic_cast<Camera*>(c));
            EXPECT_EQ(ComponentCast<Behaviour>(c), dynamic_cast<Behaviour*>(c));
            EXPECT_EQ(ComponentCast<Tagged>(c), dynamic_cast<Tagged*>(c));
        }
    }
    Tagged* t = ComponentCast<Tagged>(parts[3]);
    ASSERT_NE(t, nullptr);
    EXPECT_NE(static_cast<void*>(t), static_cast<void*>(parts[3])) << "the interface lies at an offset";
    EXPECT_EQ(t->mark, 7);
    EXPECT_EQ(ComponentCast<Camera>(static_cast<Component*>(nullptr)), nullptr);
}

}  // namespace
}  // namespace dw
