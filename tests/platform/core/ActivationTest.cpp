// Activation in the hierarchy, creation hooks, enabling, pooled-style clone-then-deactivate, look-ups.
#include <gtest/gtest.h>

#include "platform/core/Ref.h"
#include "support/TestWorld.h"

namespace dw {
namespace {

// Counts the hook calls a behaviour receives and checks the totals after objects are built,
// switched on and off, cloned, disabled and destroyed. Creation, activation and deactivation hooks
// run inside the call that causes them, so their counts are checked straight away, while the frame
// hooks need the test world to run a frame. Activation can repeat during an object's life, but
// creation and the first frame are expected once.
class Counts : public Behaviour {
public:
    int created = 0, activated = 0, deactivated = 0, firstFrames = 0, frames = 0;
    void OnCreate() override { ++created; }
    void OnActivate() override { ++activated; }
    void OnDeactivate() override { ++deactivated; }
    void OnFirstFrame() override { ++firstFrames; }
    void OnFrame() override { ++frames; }
};

TEST(Activation, ChildOfInactiveParentIsInactiveInHierarchy) {
    test::TestWorld tw;
    GameObject* parent = tw.Make("parent");
    GameObject* child = tw.Make("child", parent);
    auto* c = child->AddComponent<Counts>();
    // Switching the parent off runs the child's deactivation hook but leaves the child's own flag
    // set, so the two queries below differ.
    parent->SetActive(false);
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_EQ(c->deactivated, 1);
    tw.Frames(3);
    EXPECT_EQ(c->frames, 0);

    // Deactivating the child while the parent is off changes nothing now, and keeps it off later.
    child->SetActive(false);
    parent->SetActive(true);
    EXPECT_FALSE(child->ActiveInHierarchy());
    // This single activation dates from AddComponent; the parent's return adds none because the
    // child's own flag is off.
    EXPECT_EQ(c->activated, 1);
    child->SetActive(true);
    EXPECT_EQ(c->activated, 2);
    tw.Frames(2);
    // The three frames run while the parent was off left no backlog; just these two count.
    EXPECT_EQ(c->frames, 2);
    EXPECT_EQ(c->firstFrames, 1);
    EXPECT_EQ(c->created, 1);
}

TEST(Activation, TemplateBuiltInactiveDefersCreation) {
    test::TestWorld tw;
    Counts* made = nullptr;
    // The builder hands its component out through made, so the test can watch it before and after
    // Instantiate.
    const Template t("thing", [&](World& w) {
        GameObject* root = w.CreateObject("thing");
        made = root->AddComponent<Counts>();
        // Hooks wait until the whole tree exists.
        EXPECT_EQ(made->created, 0);
        // Leaving the root inactive keeps creation pending after Instantiate returns, until the
        // first SetActive(true).
        root->SetActive(false);
        return root;
    });
    GameObject* o = tw->Instantiate(&t, {1, 2, 3}, Quat(1, 0, 0, 0));
    EXPECT_EQ(made->created, 0);
    // The position is applied even though the object is inactive.
    EXPECT_EQ(o->transform().Position(), Vec3(1, 2, 3));
    o->SetActive(true);
    EXPECT_EQ(made->created, 1);
    EXPECT_EQ(made->activated, 1);
}

TEST(Activation, PooledCloneThenDeactivate) {
    test::TestWorld tw;
    const Template t("pooled", [](World& w) {
        GameObject* root = w.CreateObject("pooled");
        root->AddComponent<Counts>();
        w.CreateObject("part", root)->AddComponent<Counts>();
        return root;
    });
    GameObject* o = tw->Instantiate(&t);
    // Instantiate has already created and activated the clone, so switching it off at once gives
    // one call of each hook before any frame has run.
    o->SetActive(false);
    auto* rootCounts = o->GetComponent<Counts>();
    auto* partCounts = o->Children()[0]->GetComponent<Counts>();
    // The root's switch must reach the part below it as well, so both are held to the same counts.
    for (Counts* c : {rootCounts, partCounts}) {
        EXPECT_EQ(c->created, 1);
        EXPECT_EQ(c->activated, 1);
        EXPECT_EQ(c->deactivated, 1);
    }
    tw.Frame();
    EXPECT_EQ(rootCounts->frames, 0);
    // Reuse: activation runs again, creation does not.
    o->SetActive(true);
    tw.Frame();
    EXPECT_EQ(rootCounts->created, 1);
    EXPECT_EQ(rootCounts->activated, 2);
    EXPECT_EQ(rootCounts->frames, 1);
}

TEST(Activation, DisablingABehaviourStopsItsHooks) {
    test::TestWorld tw;
    auto* c = tw.MakeWith<Counts>("o");
    tw.Frame();
    c->SetEnabled(false);
    EXPECT_EQ(c->deactivated, 1);
    tw.Frames(2);
    // The one frame counted is the one before disabling.
    EXPECT_EQ(c->frames, 1);
    c->SetEnabled(true);
    tw.Frame();
    EXPECT_EQ(c->frames, 2);
    // Enabling again resumes frames without a second first-frame call.
    EXPECT_EQ(c->firstFrames, 1);
}

TEST(Activation, DisabledComponentIsStillCreated) {
    test::TestWorld tw;
    GameObject* o = tw.Make("o");
    o->SetActive(false);
    auto* c = o->AddComponent<Counts>();
    // The object is still inactive, so the component is disabled before its creation hook has run.
    c->SetEnabled(false);
    o->SetActive(true);
    // Creation follows the object becoming active; activation also needs the component to be
    // enabled.
    EXPECT_EQ(c->created, 1);
    EXPECT_EQ(c->activated, 0);
}

TEST(Activation, LookupsByTypeTagAndName) {
    test::TestWorld tw;
    GameObject* root = tw.Make("root");
    GameObject* a = tw.Make("a", root);
    GameObject* b = tw.Make("b", a);
    auto* deep = b->AddComponent<Counts>();
    a->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Counts>(), nullptr);
    // Passing true includes inactive objects, which the plain call passes over.
    EXPECT_EQ(root->GetComponentInChildren<Counts>(true), deep);
    a->SetActive(true);
    EXPECT_EQ(root->GetComponentInChildren<Counts>(), deep);
    // The search upwards begins at the object itself, since the component sits on b.
    EXPECT_EQ(b->GetComponentInParent<Counts>(), deep);

    b->tag = "Player";
    EXPECT_EQ(tw->FindWithTag("Player"), b);
    EXPECT_EQ(tw->Find("a"), a);
    b->SetActive(false);
    EXPECT_EQ(tw->FindWithTag("Player"), nullptr);  // look-ups see active objects only
    EXPECT_EQ(tw->FindObjectOfType<Counts>(true), deep);
}

TEST(Activation, DestroyIsDeferredAndRefsGoNull) {
    test::TestWorld tw;
    struct Killer : Behaviour {
        GameObject* victim = nullptr;
        bool sawVictimAfterDestroy = false;
        void OnFrame() override {
            if (!victim) return;
            world().Destroy(victim);
            sawVictimAfterDestroy = victim->name == "victim";  // still intact until the frame ends
            // Cleared so that a later frame does not destroy the same object again.
            victim = nullptr;
        }
    };
    GameObject* victim = tw.Make("victim");
    // A child under the victim shows that destruction takes the whole subtree.
    auto* counts = tw.MakeWith<Counts>("child", victim);
    (void)counts;
    Ref<GameObject> ref(victim);
    Ref<Counts> childRef(victim->Children()[0]->GetComponent<Counts>());
    auto* killer = tw.MakeWith<Killer>("killer");
    killer->victim = victim;
    // Destruction completes within this frame, so the checks after it use the Refs and look-ups,
    // not the raw victim pointer.
    tw.Frame();
    EXPECT_TRUE(killer->sawVictimAfterDestroy);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(tw->Find("victim"), nullptr);
    EXPECT_EQ(tw->Find("child"), nullptr);
}

}  // namespace
}  // namespace dw
