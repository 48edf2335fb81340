// Renderer visibility against camera frustums, and the OnVisible / OnInvisible hooks it drives.
#include <gtest/gtest.h>

#include <memory>

#include "content/mesh/MeshBuilder.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "support/TestWorld.h"

namespace dw {
namespace {

// Checks that the renderer reports a change of view once, as it happens, to the objects concerned.
// The fixture builds a world with a RenderSystem and one camera, the tests place cubes with
// MakeCube, and a stepped frame turns the scene's state into IsVisible and hook calls.
// VisibilityCounter tallies those calls, so a test compares running totals rather than single
// events. Moves, reparenting and switches must be followed by a frame before their effect is
// checked.
class VisibilityCounter : public Behaviour {
public:
    int visible = 0, invisible = 0;
    void OnVisible() override { ++visible; }
    void OnInvisible() override { ++invisible; }
};

class VisibilityTest : public ::testing::Test {
protected:
    VisibilityTest() {
        tw.world().AddSystem(std::make_unique<RenderSystem>(tw.world()));
        cube = MeshBuilder().Box({0, 0, 0}, {1, 1, 1}).Build("Cube");
        GameObject* camObj = tw.Make("Camera");
        camObj->tag = "MainCamera";
        camera = camObj->AddComponent<Camera>();  // at the origin looking along +z
    }
    // The parents passed in this suite stay where they were created, so the given position can be
    // read as a position in front of or behind the camera. All cubes share the one mesh built by
    // the fixture.
    GameObject* MakeCube(const std::string& name, const Vec3& at, GameObject* parent = nullptr) {
        GameObject* o = tw.Make(name, parent);
        o->transform().SetPosition(at);
        o->AddComponent<MeshRenderer>(cube, Material{});
        return o;
    }

    test::TestWorld tw;
    MeshRef cube;
    Camera* camera = nullptr;
};

TEST_F(VisibilityTest, EnteringAndLeavingTheFrustumFiresOncePerChange) {
    GameObject* o = MakeCube("Cube", {0, 0, 10});
    auto* counter = o->AddComponent<VisibilityCounter>();
    // Three frames rather than one, so a hook that fired on every frame in view would count 3 and
    // fail.
    tw.Frames(3);
    EXPECT_EQ(counter->visible, 1);
    EXPECT_EQ(counter->invisible, 0);
    EXPECT_TRUE(o->GetComponent<MeshRenderer>()->IsVisible());

    o->transform().SetPosition({0, 0, -10});  // behind the camera
    tw.Frames(3);
    EXPECT_EQ(counter->visible, 1);
    EXPECT_EQ(counter->invisible, 1);
    EXPECT_FALSE(o->GetComponent<MeshRenderer>()->IsVisible());

    // Both this spot and the next are out of view, one past a side plane and one past the far
    // plane. Going from one to the other must not count as a new sighting.
    o->transform().SetPosition({200, 0, 10});  // far to the side
    tw.Frame();
    o->transform().SetPosition({0, 0, 2000});  // beyond the far plane
    tw.Frame();
    EXPECT_EQ(counter->visible, 1);

    o->transform().SetPosition({0.0f, 0.0f, 5.0f});
    tw.Frame();
    EXPECT_EQ(counter->visible, 2);
}

TEST_F(VisibilityTest, ABoxStraddlingAPlaneIsVisible) {
    // Its centre is just outside the left edge of a 60 degree view at 10 units, its side inside.
    GameObject* o = MakeCube("Edge", {10.0f * 0.577f * (16.0f / 9.0f) + 0.4f, 0, 10});
    // At depth 10 the half width of the view is 10 * 0.577 * 16/9, about 10.26. The centre at
    // 10.66 is outside while part of the box still reaches in. At 11.76 the whole box is out, so
    // the test must use the box's extent and not its centre.
    tw.Frame();
    EXPECT_TRUE(o->GetComponent<MeshRenderer>()->IsVisible());
    o->transform().SetPosition({10.0f * 0.577f * (16.0f / 9.0f) + 1.5f, 0, 10});
    tw.Frame();
    EXPECT_FALSE(o->GetComponent<MeshRenderer>()->IsVisible());
}

TEST_F(VisibilityTest, NothingIsVisibleWhileTheOnlyCameraIsDisabled) {
    // Switched off before the cube exists, so the cube starts out unseen. The later total of one
    // OnInvisible also shows that these five unseen frames raised none.
    camera->SetEnabled(false);
    GameObject* o = MakeCube("Cube", {0, 0, 10});
    auto* counter = o->AddComponent<VisibilityCounter>();
    tw.Frames(5);
    EXPECT_EQ(counter->visible, 0);
    EXPECT_FALSE(o->GetComponent<MeshRenderer>()->IsVisible());

    camera->SetEnabled(true);
    tw.Frame();
    EXPECT_EQ(counter->visible, 1);
    camera->SetEnabled(false);
    tw.Frame();
    EXPECT_EQ(counter->invisible, 1);
}

// The root is two levels above the cubes, so visibility has to climb through Bones, which has no
// renderer either. Only one arm starts in view, and that is enough for the root.
TEST_F(VisibilityTest, AnObjectWithoutARendererFollowsTheUnionOfItsDescendants) {
    GameObject* root = tw.Make("Zombie");
    auto* rootCounter = root->AddComponent<VisibilityCounter>();
    GameObject* bones = tw.Make("Bones", root);
    GameObject* a = MakeCube("ArmL", {0, 0, 10}, bones);
    GameObject* b = MakeCube("ArmR", {0, 0, -10}, bones);
    auto* aCounter = a->AddComponent<VisibilityCounter>();
    tw.Frame();
    EXPECT_EQ(rootCounter->visible, 1);
    EXPECT_EQ(aCounter->visible, 1);

    // Swap them: one still in view, so the root stays visible; the child with its own renderer changes.
    a->transform().SetPosition({0, 0, -10});
    // Both moves must come before the next frame. Between them neither arm is in view, and a frame
    // run there would send the root an OnInvisible.
    b->transform().SetPosition({0, 0, 10});
    tw.Frame();
    EXPECT_EQ(rootCounter->visible, 1);
    EXPECT_EQ(rootCounter->invisible, 0);
    EXPECT_EQ(aCounter->invisible, 1);

    b->transform().SetPosition({0, 0, -10});
    tw.Frame();
    EXPECT_EQ(rootCounter->invisible, 1);
}

TEST_F(VisibilityTest, ARendererMovedToAnotherRootTakesItsVisibilityAlong) {
    GameObject* from = tw.Make("From");
    GameObject* to = tw.Make("To");
    auto* fromCounter = from->AddComponent<VisibilityCounter>();
    auto* toCounter = to->AddComponent<VisibilityCounter>();
    GameObject* arm = MakeCube("Arm", {0, 0, 10}, from);
    tw.Frame();
    ASSERT_EQ(fromCounter->visible, 1);
    EXPECT_EQ(toCounter->visible, 0);

    // The arm stays in view throughout, so only the change of parent can explain one root losing
    // sight and the other gaining it in the same frame.
    arm->SetParent(to);
    tw.Frame();
    EXPECT_EQ(fromCounter->invisible, 1);
    EXPECT_EQ(toCounter->visible, 1);

    // Under a switched-off root it is no longer drawn: the old root stays out of view too.
    GameObject* off = tw.Make("Off");
    // The arm's own active state is never touched: it stops being drawn because its new parent is
    // inactive.
    off->SetActive(false);
    arm->SetParent(off);
    tw.Frame();
    EXPECT_EQ(toCounter->invisible, 1);
    EXPECT_EQ(fromCounter->visible, 1);
    EXPECT_FALSE(arm->GetComponent<MeshRenderer>()->IsVisible());
}

TEST_F(VisibilityTest, ADeactivatedObjectIsSeenAgainWhenReactivatedInView) {
    GameObject* o = MakeCube("Pooled", {0, 0, 10});
    auto* counter = o->AddComponent<VisibilityCounter>();
    tw.Frame();
    ASSERT_EQ(counter->visible, 1);
    o->SetActive(false);
    tw.Frames(2);
    EXPECT_FALSE(o->GetComponent<MeshRenderer>()->IsVisible());
    EXPECT_EQ(counter->invisible, 0);  // asleep: no hook
    // The count goes from 1 to 2 with no OnInvisible between, so the two hooks do not always come
    // in pairs. A behaviour that must undo its OnVisible work cannot rely on OnInvisible when its
    // object is deactivated.
    o->SetActive(true);
    tw.Frame();
    EXPECT_EQ(counter->visible, 2);
}

TEST_F(VisibilityTest, ADisabledRendererMakesItsObjectInvisible) {
    GameObject* o = MakeCube("Cube", {0, 0, 10});
    auto* counter = o->AddComponent<VisibilityCounter>();
    tw.Frame();
    // Unlike deactivating the object, this leaves its behaviours awake, so the counter does
    // receive OnInvisible.
    o->GetComponent<MeshRenderer>()->SetEnabled(false);
    tw.Frame();
    EXPECT_EQ(counter->invisible, 1);
}

TEST_F(VisibilityTest, CullingMaskHidesLayersFromACamera) {
    GameObject* o = MakeCube("Cube", {0, 0, 10});
    o->layer = 5;
    // The mask holds one bit per layer. 1u << 5 is 32, and inverting it clears bit 5 alone,
    // leaving the other layers drawn.
    camera->cullingMask = ~(1u << 5);
    tw.Frame();
    EXPECT_FALSE(o->GetComponent<MeshRenderer>()->IsVisible());
    camera->cullingMask = ~0u;
    tw.Frame();
    EXPECT_TRUE(o->GetComponent<MeshRenderer>()->IsVisible());
}

TEST_F(VisibilityTest, AHookThatDeactivatesAnotherObjectStopsItsPendingEvent) {
    struct Hider : Behaviour {
        GameObject* other = nullptr;
        void OnVisible() override { other->SetActive(false); }
    };
    GameObject* first = MakeCube("First", {0, 0, 10});
    GameObject* second = MakeCube("Second", {0, 0, 12});
    // Must be set before the first frame, because the hook uses the pointer without a null check.
    first->AddComponent<Hider>()->other = second;
    auto* counter = second->AddComponent<VisibilityCounter>();
    // Both cubes come into view in this one frame. The zero below needs First's hook to run before
    // Second's, and the renderer to look again at whether Second is active just before calling it.
    tw.Frame();
    EXPECT_EQ(counter->visible, 0);
}

}  // namespace
}  // namespace dw
