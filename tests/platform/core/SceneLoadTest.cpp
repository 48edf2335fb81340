// Scene loading by build index: synchronous and background loads, persistent objects, scene time.
#include <gtest/gtest.h>

#include "platform/core/Ref.h"
#include "support/TestWorld.h"

namespace dw {
namespace {

class Marker : public Behaviour {
public:
    static inline int created = 0, deactivated = 0;
    void OnCreate() override { ++created; }
    void OnDeactivate() override { ++deactivated; }
};

// A system that needs a few frames before a background-loaded scene may replace the current one.
class SlowPrepare : public EngineSystem {
public:
    int framesNeeded = 3;
    int prepared = 0;
    bool background = false;
    void PrepareScene(Scene&, bool bg) override {
        ++prepared;
        background = bg;
        left_ = bg ? framesNeeded : 0;
    }
    bool IsSceneReady(Scene&) override { return left_-- <= 0; }

private:
    int left_ = 0;
};

void Register(World& w) {
    w.RegisterScene(1, "one", [](World& world) { world.CreateObject("one-root")->AddComponent<Marker>(); });
    w.RegisterScene(2, "two", [](World& world) {
        GameObject* r = world.CreateObject("two-root");
        r->tag = "Progress";
        r->AddComponent<Marker>();
    });
}

TEST(SceneLoad, SynchronousLoadReplacesTheSceneAtTheEndOfTheFrame) {
    Marker::created = Marker::deactivated = 0;
    test::TestWorld tw;
    Register(tw.world());
    tw->LoadScene(1);
    EXPECT_EQ(tw->ActiveSceneIndex(), 1);
    EXPECT_EQ(Marker::created, 1);
    tw.Seconds(2.0);
    EXPECT_NEAR(tw->clock().TimeSinceSceneLoad(), 2.0, 1e-3);

    static bool stillHere = false;
    struct Loader : Behaviour {
        void OnFrame() override {
            world().LoadScene(2);
            stillHere = world().ActiveSceneIndex() == 1;
        }
    };
    auto* loader = tw->CreateObject("loader")->AddComponent<Loader>();
    Ref<Loader> loaderRef(loader);
    tw.Frame();  // it asks for scene 2 in its first frame; the switch happens as that frame ends
    EXPECT_TRUE(stillHere);
    EXPECT_EQ(tw->ActiveSceneIndex(), 2);
    EXPECT_FALSE(loaderRef);
    EXPECT_EQ(Marker::deactivated, 1);  // the old scene's marker was shut down
    EXPECT_NEAR(tw->clock().TimeSinceSceneLoad(), 0.0, 1e-6);
    EXPECT_NE(tw->FindWithTag("Progress"), nullptr);
}

TEST(SceneLoad, BackgroundLoadCompletesAfterThePreparingSystemIsReady) {
    Marker::created = Marker::deactivated = 0;
    test::TestWorld tw;
    auto* slow = tw->AddSystem(std::make_unique<SlowPrepare>());
    Register(tw.world());
    tw->LoadScene(1);
    EXPECT_FALSE(slow->background);

    SceneLoad* load = tw->LoadSceneAsync(2);
    EXPECT_TRUE(slow->background);
    EXPECT_FALSE(load->IsDone());
    EXPECT_EQ(Marker::created, 1);  // the new scene is built but not awake
    int frames = 0;
    while (!load->IsDone() && frames < 20) {
        EXPECT_EQ(tw->ActiveSceneIndex(), 1);
        tw.Frame();
        ++frames;
    }
    EXPECT_TRUE(load->IsDone());
    EXPECT_EQ(frames, 4);  // three frames not ready, replaced at the end of the fourth
    EXPECT_EQ(tw->ActiveSceneIndex(), 2);
    EXPECT_EQ(Marker::created, 2);
}

TEST(SceneLoad, PersistentObjectsSurviveLoads) {
    test::TestWorld tw;
    Register(tw.world());
    tw->LoadScene(1);
    GameObject* keeper = tw->CreateObject("PlayerMaker");
    tw->CreateObject("child", keeper);
    tw->DontDestroyOnLoad(keeper);
    Ref<GameObject> ref(keeper);
    Ref<GameObject> sceneObject(tw->Find("one-root"));
    tw->LoadScene(2);
    tw->LoadScene(1);
    EXPECT_TRUE(ref);
    EXPECT_FALSE(sceneObject);
    EXPECT_EQ(tw->Find("PlayerMaker"), keeper);
    EXPECT_EQ(keeper->Children().size(), 1u);
}

TEST(SceneLoad, UnknownIndexLoadsAnEmptySceneWithoutCrashing) {
    test::TestWorld tw;
    tw->LoadScene(42);
    EXPECT_EQ(tw->ActiveSceneIndex(), 42);
    EXPECT_TRUE(tw->ActiveScene().Objects().empty());
}

}  // namespace
}  // namespace dw
