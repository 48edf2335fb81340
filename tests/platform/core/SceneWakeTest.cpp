// A scene that becomes current wakes whole: creation hooks find every object of the new scene and
// the persistent ones, whatever the build order, in synchronous, in-frame and background loads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match/Tags.h"
#include "platform/core/Ref.h"
#include "support/TestWorld.h"

namespace dw {
namespace {

// Each test registers a builder for a scene, or a template for a tree, lets the world run it and
// compares what the hooks saw or the order they ran in. Load takes the same scene through the
// three ways of becoming current. Recording hooks write through this one shared pointer, and null
// turns recording off. A test points it at its local journal just before the step under study and
// clears it afterwards, so that no later hook writes into a vector that is gone.
std::vector<std::string>* gJournal = nullptr;
// An entry is the hook's word, a space and the object's name, such as "create A"; the expected
// lists rely on that exact form.
void Note(const std::string& what, const Component& c) {
    if (gJournal) gJournal->push_back(what + " " + c.gameObject().name);
}

class Recorder : public Behaviour {
public:
    void OnCreate() override { Note("create", *this); }
    void OnActivate() override { Note("activate", *this); }
    void OnFirstFrame() override { Note("first", *this); }
};

// Looks up tags and names when it is created and keeps what it found.
class Looker : public Behaviour {
public:
    std::vector<std::string> tags, names;
    // Hits only, in lookup order: tags first, then names. Expected lists must follow the same
    // order, and a failed lookup leaves no gap.
    std::vector<std::string> found;
    void OnCreate() override {
        for (const std::string& t : tags)
            if (world().FindWithTag(t)) found.push_back(t);
        for (const std::string& n : names)
            if (world().Find(n)) found.push_back(n);
    }
};

enum class Mode { Outside, InFrame, Background };
const char* Label(Mode m) {
    return m == Mode::Outside   ? "load outside a frame"
           : m == Mode::InFrame ? "load asked in a frame"
                                : "background load";
}

// Loads `index` the way `mode` says and returns once it is the active scene.
void Load(test::TestWorld& tw, Mode mode, int index) {
    // Asks for the scene from inside a frame. It belongs to the outgoing scene and is not marked
    // persistent, so it is no part of what the tests look at afterwards.
    struct Asker : Behaviour {
        int index = 0;
        void OnFrame() override { world().LoadScene(index); }
    };
    switch (mode) {
        case Mode::Outside:
            tw->LoadScene(index);
            break;
        case Mode::InFrame:
            tw.MakeWith<Asker>("asker")->index = index;
            // One frame is enough: the request is made in OnFrame and the switch happens as that
            // same frame ends.
            tw.Frame();
            break;
        case Mode::Background: {
            SceneLoad* load = tw->LoadSceneAsync(index);
            // The cap keeps a load that never finishes from hanging the test; the check below then
            // reports it.
            for (int i = 0; i < 10 && !load->IsDone(); ++i) tw.Frame();
            break;
        }
    }
    // A failed ASSERT leaves only this helper, not the test that called it, so the caller still
    // runs its own checks.
    ASSERT_EQ(tw->ActiveSceneIndex(), index) << Label(mode);
}

constexpr Mode kModes[] = {Mode::Outside, Mode::InFrame, Mode::Background};

// One looker is built before everything it seeks and one after, so a hook that ran during building
// would show up as a short list in the first. The persistent object was made before the load and
// has to be visible as well.
TEST(SceneWake, LookersBuiltFirstAndLastFindTheSceneAndThePersistentObjects) {
    for (Mode mode : kModes) {
        test::TestWorld tw;
        GameObject* keeper = tw.Make(names::kPlayerMaker);
        keeper->tag = tags::kProgress;
        tw->DontDestroyOnLoad(keeper);
        Ref<Looker> first, last;
        tw->RegisterScene(3, "map", [&](World& w) {
            auto makeLooker = [&](const char* name) {
                auto* l = w.CreateObject(name)->AddComponent<Looker>();
                // The lists are filled after AddComponent has returned. That works because
                // creation hooks wait until the whole builder is done; a hook run inside
                // AddComponent would find both lists empty.
                l->tags = {tags::kPlayer, tags::kCamBox, tags::kProgress};
                l->names = {names::kPlayerMaker, "Spawns"};
                return l;
            };
            first = makeLooker("FirstLooker");
            w.CreateObject("Hero")->tag = tags::kPlayer;
            w.CreateObject("Rig")->tag = tags::kCamBox;
            w.CreateObject("Spawns");
            last = makeLooker("LastLooker");
        });
        Load(tw, mode, 3);
        const std::vector<std::string> all = {tags::kPlayer, tags::kCamBox, tags::kProgress,
                                              names::kPlayerMaker, "Spawns"};
        // The references are set inside the builder, so this also proves that it ran and that both
        // lookers are still alive before they are dereferenced.
        ASSERT_TRUE(first && last) << Label(mode);
        EXPECT_EQ(first->found, all) << Label(mode);
        EXPECT_EQ(last->found, all) << Label(mode);
    }
}

// Dog seeks Hero and Hero seeks Dog, so no build order could satisfy both if each object woke as
// it was made. Both succeed only when building ends before the first hook.
TEST(SceneWake, TwoObjectsThatFindEachOtherOnCreationBothSucceed) {
    for (Mode mode : kModes) {
        test::TestWorld tw;
        Ref<Looker> dog, hero;
        tw->RegisterScene(3, "map", [&](World& w) {
            dog = w.CreateObject("Dog")->AddComponent<Looker>();
            dog->tags = {tags::kPlayer};
            GameObject* h = w.CreateObject("Hero");
            h->tag = tags::kPlayer;
            hero = h->AddComponent<Looker>();
            hero->names = {"Dog"};
        });
        Load(tw, mode, 3);
        ASSERT_TRUE(dog && hero) << Label(mode);
        EXPECT_EQ(dog->found, std::vector<std::string>{tags::kPlayer}) << Label(mode);
        EXPECT_EQ(hero->found, std::vector<std::string>{"Dog"}) << Label(mode);
    }
}

TEST(SceneWake, InactiveObjectsStayHiddenFromCreationHooks) {
    test::TestWorld tw;
    Ref<Looker> looker;
    tw->RegisterScene(3, "map", [&](World& w) {
        looker = w.CreateObject("Looker")->AddComponent<Looker>();
        looker->names = {"Off", "UnderOff"};
        GameObject* off = w.CreateObject("Off");
        w.CreateObject("UnderOff", off);
        // Only the parent is switched off. UnderOff keeps its own switch on and is hidden through
        // the hierarchy, which is why both names are looked up.
        off->SetActive(false);
    });
    tw->LoadScene(3);
    ASSERT_TRUE(looker);
    EXPECT_TRUE(looker->found.empty()) << "an object built inactive, and its child, are not found";
}

// The three hooks run as separate passes over the whole scene, not object by object: "create C"
// comes before "activate A". Within a pass the order is A, its child B, then C, the order of
// building.
TEST(SceneWake, CreationsThenActivationsThenFirstFrames) {
    for (Mode mode : kModes) {
        std::vector<std::string> journal;
        test::TestWorld tw;
        tw->RegisterScene(3, "map", [](World& w) {
            GameObject* a = w.CreateObject("A");
            a->AddComponent<Recorder>();
            w.CreateObject("B", a)->AddComponent<Recorder>();
            w.CreateObject("C")->AddComponent<Recorder>();
        });
        gJournal = &journal;
        Load(tw, mode, 3);
        // Loading ends with creation and activation; the first-frame hooks need one more frame, in
        // each of the modes.
        tw.Frame();
        gJournal = nullptr;
        const std::vector<std::string> expected = {"create A",   "create B",   "create C",
                                                   "activate A", "activate B", "activate C",
                                                   "first A",    "first B",    "first C"};
        EXPECT_EQ(journal, expected) << Label(mode);
    }
}

// Switches one object off and destroys another when it is created.
class Switcher : public Behaviour {
public:
    void OnCreate() override {
        Note("create", *this);
        // The lookup works because Victim is still active at this moment. Once switched off it
        // would no longer be found by name.
        if (GameObject* v = world().Find("Victim")) v->SetActive(false);
        if (GameObject* d = world().Find("Doomed")) world().Destroy(d);
    }
};

// Hooks run in build order, so the place of the two victims relative to the switcher decides how
// far they get. Built before it, they have been created but not activated; built after it, their
// turn comes when they are already off or destroyed.
TEST(SceneWake, ObjectsSwitchedOffOrDestroyedByAnEarlierCreationHookAreNotWoken) {
    for (Mode mode : kModes) {
        for (bool victimsFirst : {true, false}) {
            std::vector<std::string> journal;
            test::TestWorld tw;
            Ref<GameObject> victim, doomed;
            tw->RegisterScene(3, "map", [&](World& w) {
                auto victims = [&] {
                    victim = w.CreateObject("Victim");
                    victim->AddComponent<Recorder>();
                    doomed = w.CreateObject("Doomed");
                    doomed->AddComponent<Recorder>();
                };
                if (victimsFirst) victims();
                w.CreateObject("Switcher")->AddComponent<Switcher>();
                w.CreateObject("Bystander")->AddComponent<Recorder>();
                if (!victimsFirst) victims();
            });
            const std::string label =
                std::string(Label(mode)) + (victimsFirst ? ", built before" : ", built after");
            gJournal = &journal;
            Load(tw, mode, 3);
            // Two frames rather than one, so that a late wake-up or a repeated first-frame hook
            // would appear in the journal.
            tw.Frames(2);
            gJournal = nullptr;
            // Built before, they were created already; built after, they never were.
            std::vector<std::string> expected;
            if (victimsFirst) expected = {"create Victim", "create Doomed"};
            // Switcher notes its creation only, so it has no activate or first entry even though
            // it stays active.
            expected.insert(expected.end(),
                            {"create Switcher", "create Bystander", "activate Bystander", "first Bystander"});
            EXPECT_EQ(journal, expected) << label;
            EXPECT_FALSE(doomed) << label;
            ASSERT_TRUE(victim) << label;
            EXPECT_FALSE(victim->ActiveInHierarchy()) << label;

            // Switched on again, it wakes as any object does.
            journal.clear();
            gJournal = &journal;
            victim->SetActive(true);
            tw.Frame();
            gJournal = nullptr;
            expected = {"activate Victim", "first Victim"};
            // Creation happens once in an object's life. A victim built first had it during the
            // load, while one built last gets it now, ahead of its activation.
            if (!victimsFirst) expected.insert(expected.begin(), "create Victim");
            EXPECT_EQ(journal, expected) << label;
        }
    }
}

// Enables a disabled recorder of an object built after it.
class Enabler : public Behaviour {
public:
    // Runs during the creation pass, before Late has had its turn, so the recorder is enabled
    // while its own creation is still pending.
    void OnCreate() override {
        if (GameObject* o = world().Find("Late"))
            if (auto* r = o->GetComponent<Recorder>()) r->SetEnabled(true);
    }
};

// Enabling must not activate a component that has not been created, and the load reaching Late
// afterwards must not repeat either hook. The journal thus holds each entry once, and no "first"
// since no frame runs.
TEST(SceneWake, ComponentEnabledBeforeItsObjectsCreationIsCreatedFirst) {
    std::vector<std::string> journal;
    test::TestWorld tw;
    tw->RegisterScene(3, "map", [](World& w) {
        w.CreateObject("Enabler")->AddComponent<Enabler>();
        w.CreateObject("Late")->AddComponent<Recorder>()->SetEnabled(false);
    });
    gJournal = &journal;
    tw->LoadScene(3);
    gJournal = nullptr;
    EXPECT_EQ(journal, (std::vector<std::string>{"create Late", "activate Late"}));
}

TEST(SceneWake, InstantiatedTreeIsWholeBeforeItsHooks) {
    test::TestWorld tw;
    Looker* root = nullptr;
    const Template t("pair", [&](World& w) {
        GameObject* r = w.CreateObject("Root");
        root = r->AddComponent<Looker>();
        // Set before the child exists and before the hook runs; Instantiate wakes the tree only
        // after this builder has returned its root.
        root->names = {"Part"};
        w.CreateObject("Part", r);
        return r;
    });
    tw->Instantiate(&t);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->found, std::vector<std::string>{"Part"}) << "the child built after its root is found";
}

// Destroys a named object of its own tree when it is created.
class PartBreaker : public Behaviour {
public:
    void OnCreate() override {
        Note("create", *this);
        if (GameObject* p = gameObject().FindChild("Part")) world().Destroy(p);
    }
};

// The root's hook runs first and removes Part before its turn. Other, built after Part, must still
// get its hooks, so the walk has to carry on past the missing child.
TEST(SceneWake, TreeObjectDestroyedByAnEarlierCreationHookIsSkipped) {
    std::vector<std::string> journal;
    test::TestWorld tw;
    const Template t("breakable", [](World& w) {
        GameObject* r = w.CreateObject("Root");
        r->AddComponent<PartBreaker>();
        w.CreateObject("Part", r)->AddComponent<Recorder>();
        w.CreateObject("Other", r)->AddComponent<Recorder>();
        return r;
    });
    gJournal = &journal;
    GameObject* root = tw->Instantiate(&t);  // outside a frame: the part goes at once
    tw.Frame();
    gJournal = nullptr;
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->FindChild("Part"), nullptr);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"create Root", "create Other", "activate Other", "first Other"}));
}

// Destroys its sibling "Part" when it is activated.
class SiblingBreaker : public Behaviour {
public:
    void OnActivate() override {
        // The parent is used without a check, so this component belongs only on an object that has
        // one.
        if (GameObject* p = gameObject().Parent()->FindChild("Part")) world().Destroy(p);
    }
};

TEST(SceneWake, SiblingDestroyedWhileATreeIsSwitchedOnIsSkipped) {
    std::vector<std::string> journal;
    test::TestWorld tw;
    GameObject* root = tw.Make("Root");
    // Made before Part, so that on switching the tree on its hook runs while Part's turn is still
    // ahead.
    tw.MakeWith<SiblingBreaker>("Breaker", root);
    tw.MakeWith<Recorder>("Part", root);
    tw.MakeWith<Recorder>("Other", root);
    // Switched off before recording starts, which keeps the hooks from making the objects out of
    // the journal.
    root->SetActive(false);
    gJournal = &journal;
    root->SetActive(true);  // outside a frame: the part goes once the switch is done
    gJournal = nullptr;
    EXPECT_EQ(root->FindChild("Part"), nullptr);
    // No "create Other": it was created when it was made, and switching on again only activates.
    EXPECT_EQ(journal, (std::vector<std::string>{"activate Other"}));
}

}  // namespace
}  // namespace dw
