// The systems' lists of live components: an animator is evaluated and a renderer listed exactly while
// it is active and enabled in the hierarchy, through pooling, re-parenting, destruction and scene
// changes, in scene order, and a switch made during a system's pass never leaves it a dead entry.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/mesh/MeshBuilder.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "support/TestWorld.h"

namespace dw {
namespace {

using Log = std::vector<std::string>;

// Sits next to an animator: its IK hook runs once each time the animator is evaluated, and it
// writes down whose animator that was. `onPass` lets a test act from inside the animation pass.
class Evaluations : public Behaviour {
public:
    Log* log = nullptr;
    int count = 0;
    // Runs after the name is logged, so an object that switches others from here is already in the
    // log itself.
    std::function<void()> onPass;
    void OnIKPass() override {
        ++count;
        if (log) log->push_back(gameObject().name);
        if (onPass) onPass();
    }
};

// The fixture holds a world with both systems and a camera in place before any figure is made.
// Figure() wires each new object to the shared log, and Frame() clears that log, runs one frame
// and returns it, so a test compares the evaluations of exactly one frame. Listed() and
// ListedNames() read the render system's list directly and need no frame.
class LiveComponentsTest : public ::testing::Test {
public:
    LiveComponentsTest() {
        AddSystems(tw.world());
        cube = MeshBuilder().Box({0, 0, 0}, {1, 1, 1}).Build("Cube");
        auto c = std::make_shared<AnimatorController>();
        c->AddState("Idle", std::make_shared<AnimationClip>("Idle", 1.0f, true));
        controller = c;
        GameObject* cam = tw.Make("Camera");  // at the origin looking along +z
        cam->AddComponent<Camera>();
    }
    // Static, so that a test can also set up a world of its own with the same systems.
    static void AddSystems(World& w) {
        w.AddSystem(std::make_unique<AnimationSystem>(w));
        w.AddSystem(std::make_unique<RenderSystem>(w));
    }
    // An animated, drawn figure in front of the camera.
    GameObject* Figure(const std::string& name, GameObject* parent = nullptr) {
        // The parent's state counts from the start: under an inactive parent the components below
        // are added to an object that is not live.
        GameObject* o = tw.Make(name, parent);
        o->transform().SetPosition({0, 0, 10});
        o->AddComponent<Animator>()->SetController(controller);
        o->AddComponent<MeshRenderer>(cube, Material{});
        o->AddComponent<Evaluations>()->log = &log;
        return o;
    }
    // Dereferenced without a check, so the world must already have a render system.
    RenderSystem& Render() { return *tw->GetSystem<RenderSystem>(); }
    // Compares addresses only and never reads through r.
    bool Listed(const Renderer* r) {
        for (const Renderer* x : Render().Renderers())
            if (x == r) return true;
        return false;
    }
    // Reads each listed renderer's object, so each entry must still be alive. The names come in
    // list order, which lets a test check order and membership at once.
    std::vector<std::string> ListedNames() {
        std::vector<std::string> out;
        for (const Renderer* r : Render().Renderers()) out.push_back(r->gameObject().name);
        return out;
    }
    // Returns a copy, so a result stays valid after the next call clears the log.
    Log Frame() {
        log.clear();
        tw.Frame();
        return log;
    }

    test::TestWorld tw;
    MeshRef cube;
    std::shared_ptr<const AnimatorController> controller;
    Log log;
};

TEST_F(LiveComponentsTest, AnAnimatorIsEvaluatedAndARendererListedExactlyWhileLive) {
    // `act` changes the scene once, after a first frame in which the figure was live; `live` is
    // the state expected in the frames after it.
    struct Case {
        const char* what;
        std::function<void(GameObject& parent, GameObject& figure, GameObject& elsewhere)> act;
        bool live;
    };
    const Case cases[] = {
        {"active and enabled", [](GameObject&, GameObject&, GameObject&) {}, true},
        {"its object switched off", [](GameObject&, GameObject& f, GameObject&) { f.SetActive(false); },
         false},
        {"its parent switched off", [](GameObject& p, GameObject&, GameObject&) { p.SetActive(false); },
         false},
        {"animator and renderer disabled on an active object",
         [](GameObject&, GameObject& f, GameObject&) {
             f.GetComponent<Animator>()->SetEnabled(false);
             f.GetComponent<MeshRenderer>()->SetEnabled(false);
         },
         false},
        {"disabled and enabled again",
         [](GameObject&, GameObject& f, GameObject&) {
             f.GetComponent<Animator>()->SetEnabled(false);
             f.GetComponent<MeshRenderer>()->SetEnabled(false);
             f.GetComponent<Animator>()->SetEnabled(true);
             f.GetComponent<MeshRenderer>()->SetEnabled(true);
         },
         true},
        {"switched off and on again, as a pool does",
         [](GameObject&, GameObject& f, GameObject&) {
             f.SetActive(false);
             f.SetActive(true);
         },
         true},
        {"moved under an inactive object",
         [](GameObject&, GameObject& f, GameObject& e) {
             // The figure's own switch stays on; only its new parent makes it inactive.
             e.SetActive(false);
             f.SetParent(&e);
         },
         false},
        {"moved from under an inactive parent to the top",
         [](GameObject& p, GameObject& f, GameObject&) {
             // The reverse: the figure was off only through its parent, so leaving that parent
             // makes it live again without a SetActive call.
             p.SetActive(false);
             f.SetParent(nullptr);
         },
         true},
        {"switched off itself, then its parent switched off and on",
         [](GameObject& p, GameObject& f, GameObject&) {
             // Switching the parent back on must not override the figure's own switch, which is
             // still off.
             f.SetActive(false);
             p.SetActive(false);
             p.SetActive(true);
         },
         false},
    };
    for (const Case& c : cases) {
        // A fresh world for each case, so no switch made by one case carries over to the next.
        test::TestWorld w;
        AddSystems(w.world());
        w.Make("Camera")->AddComponent<Camera>();
        GameObject* parent = w.Make("Parent");
        GameObject* elsewhere = w.Make("Elsewhere");
        GameObject* f = w.Make("Figure", parent);
        f->transform().SetPosition({0, 0, 10});
        f->AddComponent<Animator>()->SetController(controller);
        auto* mesh = f->AddComponent<MeshRenderer>(cube, Material{});
        auto* evals = f->AddComponent<Evaluations>();
        w.Frame();
        // One evaluation is the baseline: after three more frames a live figure stands at 4 and
        // one that is off stays at 1.
        ASSERT_EQ(evals->count, 1) << c.what;

        c.act(*parent, *f, *elsewhere);
        w.Frames(3);
        const auto& listed = w->GetSystem<RenderSystem>()->Renderers();
        const bool isListed = std::find(listed.begin(), listed.end(), mesh) != listed.end();
        EXPECT_EQ(evals->count == 4, c.live)
            << c.what << ": evaluated " << evals->count - 1 << " of 3 frames";
        // Together with the check above this rules out partial counts. A figure expected to be off
        // but evaluated once more has count 2: it passes the first check, as 2 is not 4, and fails
        // here, as 2 is not 1.
        EXPECT_EQ(evals->count == 1, !c.live) << c.what;
        EXPECT_EQ(isListed, c.live) << c.what;
        EXPECT_EQ(mesh->IsVisible(), c.live) << c.what;
    }
}

TEST_F(LiveComponentsTest, AnObjectBuiltUnderAnInactiveParentWakesWithIt) {
    GameObject* pool = tw.Make("Pool");
    pool->SetActive(false);
    // The figure's components are added while the pool is off, so they must join the lists later,
    // through the pool's own switch.
    GameObject* f = Figure("Pooled", pool);
    EXPECT_EQ(Frame(), Log{});
    EXPECT_FALSE(Listed(f->GetComponent<MeshRenderer>()));
    pool->SetActive(true);
    EXPECT_EQ(Frame(), Log{"Pooled"});
    EXPECT_TRUE(Listed(f->GetComponent<MeshRenderer>()));
}

TEST_F(LiveComponentsTest, ListsKeepSceneOrderThroughPoolingAndThePersistentSet) {
    // Runs only when scene 1 is loaded. The World argument goes unused because Figure() builds
    // through the fixture's world.
    tw->RegisterScene(1, "next", [this](World&) { Figure("D"); });
    GameObject* a = Figure("A");
    GameObject* b = Figure("B");
    Figure("C");
    EXPECT_EQ(Frame(), (Log{"A", "B", "C"}));

    // Back from the pool, B takes its old place, not the end.
    b->SetActive(false);
    EXPECT_EQ(Frame(), (Log{"A", "C"}));
    b->SetActive(true);
    EXPECT_EQ(Frame(), (Log{"A", "B", "C"}));
    EXPECT_EQ(ListedNames(), (std::vector<std::string>{"A", "B", "C"}));

    // The persistent set comes after the active scene, and stays through a scene change.
    tw->DontDestroyOnLoad(a);
    EXPECT_EQ(Frame(), (Log{"B", "C", "A"}));
    // B and C go with the old scene while A survives. D is newer than A and still comes first,
    // because the persistent set follows the active scene.
    tw->LoadScene(1);
    EXPECT_EQ(Frame(), (Log{"D", "A"}));
    EXPECT_EQ(ListedNames(), (std::vector<std::string>{"D", "A"}));
}

TEST_F(LiveComponentsTest, CamerasOfEqualDepthKeepSceneOrderWhenOneComesBack) {
    tw.Frame();
    // An assertion, because the next line indexes the first camera.
    ASSERT_EQ(Render().Cameras().size(), 1u);
    Camera* fixed = Render().Cameras()[0];  // the fixture's, depth 0
    auto* first = tw.Make("First")->AddComponent<Camera>();
    auto* second = tw.Make("Second")->AddComponent<Camera>();
    auto* low = tw.Make("Low")->AddComponent<Camera>();
    low->depth = -1.0f;
    tw.Frame();
    // `low` was made last, but depth -1 sorts it before the others. The remaining three share
    // depth 0 and keep the order they were made in.
    EXPECT_EQ(Render().Cameras(), (std::vector<Camera*>{low, fixed, first, second}));
    first->gameObject().SetActive(false);
    tw.Frame();
    EXPECT_EQ(Render().Cameras(), (std::vector<Camera*>{low, fixed, second}));
    first->gameObject().SetActive(true);
    tw.Frame();
    // Appending the returning camera after its equals would give low, fixed, second, first.
    EXPECT_EQ(Render().Cameras(), (std::vector<Camera*>{low, fixed, first, second}));
}

TEST_F(LiveComponentsTest, ASwitchDuringThePassSkipsWhatLeftAndDefersWhatJoined) {
    GameObject* a = Figure("A");
    GameObject* b = Figure("B");
    GameObject* c = Figure("C");
    GameObject* d = Figure("D");
    d->SetActive(false);
    // The hook sits on A because A is evaluated first: B, C and D are still ahead in the pass when
    // it makes its changes.
    a->GetComponent<Evaluations>()->onPass = [this, b, c, d] {
        b->SetActive(false);  // later in the list: not evaluated this frame
        d->SetActive(true);   // joins: evaluated from the next frame on
        tw->Destroy(c);       // goes at the end of the frame, so still evaluated in this one
    };
    EXPECT_EQ(Frame(), (Log{"A", "C"}));
    // C is gone after that frame, so running the hook again would use a dangling pointer.
    a->GetComponent<Evaluations>()->onPass = nullptr;
    EXPECT_EQ(Frame(), (Log{"A", "D"}));
    EXPECT_EQ(ListedNames(), (std::vector<std::string>{"A", "D"}));
}

TEST_F(LiveComponentsTest, DestroyingOutsideAFrameLeavesNothingListed) {
    GameObject* a = Figure("A");
    GameObject* b = Figure("B");
    Figure("C");
    tw.Frame();
    tw->Destroy(b);  // at once, outside a frame
    // No frame runs between the destruction and this check, so the list must already be correct
    // when Destroy returns.
    EXPECT_EQ(ListedNames(), (std::vector<std::string>{"A", "C"}));
    tw->Destroy(a);
    EXPECT_EQ(Frame(), (Log{"C"}));
}

TEST_F(LiveComponentsTest, ObjectsMadeByHooksWhileASceneUnloadsGoWithIt) {
    // A behaviour that leaves a figure behind as it is switched off.
    struct LeavesAFigure : Behaviour {
        LiveComponentsTest* test = nullptr;
        // Runs while its scene is being unloaded, so the new figure appears in a world that is
        // already tearing the scene down.
        void OnDeactivate() override { test->Figure("Left behind"); }
    };
    tw->RegisterScene(1, "first", [this](World& w) {
        w.CreateObject("Leaver")->AddComponent<LeavesAFigure>()->test = this;
    });
    tw->RegisterScene(2, "second", [this](World&) { Figure("Next"); });
    tw->LoadScene(1);
    tw.Frame();
    tw->LoadScene(2);
    // Checked before a frame runs: the unload must have taken the late object with it by the time
    // LoadScene returns.
    EXPECT_EQ(tw->Find("Left behind"), nullptr);
    EXPECT_EQ(ListedNames(), (std::vector<std::string>{"Next"}));
    EXPECT_EQ(Frame(), (Log{"Next"}));
}

// Does not use the fixture, which adds its systems before any object exists.
TEST(LiveComponentsLateSystem, ASystemAddedAfterItsObjectsFindsTheLiveOnes) {
    test::TestWorld tw;
    auto cube = MeshBuilder().Box({0, 0, 0}, {1, 1, 1}).Build("Cube");
    auto* on = tw.Make("On")->AddComponent<MeshRenderer>(cube, Material{});
    GameObject* offObj = tw.Make("Off");
    auto* off = offObj->AddComponent<MeshRenderer>(cube, Material{});
    offObj->SetActive(false);
    // Added last on purpose: neither renderer was there to be announced to it, so the system has
    // to collect the live ones itself and leave out the one switched off.
    auto* render = tw->AddSystem(std::make_unique<RenderSystem>(tw.world()));
    EXPECT_EQ(render->Renderers(), (std::vector<Renderer*>{on}));
    offObj->SetActive(true);
    // Again without a frame in between, so switching the object on must update the list directly.
    EXPECT_EQ(render->Renderers(), (std::vector<Renderer*>{on, off}));
}

}  // namespace
}  // namespace dw
