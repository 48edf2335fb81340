// The running game: scenes and objects, the frame loop, time, scheduled calls, random draws,
// preferences and the engine systems. Game code reaches it through World::Current().
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/DataFolder.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/LiveList.h"
#include "platform/core/Math.h"
#include "platform/core/Preferences.h"
#include "platform/core/RandomSource.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneLoad.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Template.h"

namespace dw {

class Behaviour;

struct WorldConfig {
    std::string dataDir;  // empty: preferences stay in memory and files are refused
    uint64_t seed = 0x5eed;
};

class World {
public:
    using SceneBuilder = std::function<void(World&)>;

    explicit World(const WorldConfig& config = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world game code runs in. The most recently constructed live world is current.
    static World& Current();
    static bool HasCurrent();

    // ---- objects -------------------------------------------------------------------------
    // A new active object in the scene being built (or the active scene), under `parent` if given.
    GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
    // Builds a template's tree at a world pose; its hooks run once the whole tree exists.
    GameObject* Instantiate(TemplateRef t, const Vec3& position, const Quat& rotation,
                            GameObject* parent = nullptr);
    GameObject* Instantiate(TemplateRef t, GameObject* parent = nullptr);
    // Deferred to the end of the frame; the object and its descendants then vanish.
    void Destroy(GameObject* object);
    // Moves a root object and its tree to the persistent set that survives scene loads.
    void DontDestroyOnLoad(GameObject* object);

    // Active objects of the active scene, then of the persistent set. These walk the scenes: for
    // set-up and rare events; what runs every frame reads LiveComponents instead.
    GameObject* FindWithTag(std::string_view tag) const;
    GameObject* Find(std::string_view name) const;
    void FindAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const;

    // The components of type T that are active and enabled in the hierarchy, in scene order: the
    // active scene's objects in creation order, then the persistent set's, each object's components
    // in the order they were added (the order FindObjectsOfType gives). A component joins when it
    // becomes active and enabled and leaves when it is deactivated (also through a parent), disabled
    // or destroyed, so the list never holds a component that is gone. The first call for a type lists
    // the ones live already; systems make it when they are built.
    template <class T>
    LiveList<T>& LiveComponents();

    Scene& ActiveScene() const { return *activeScene_; }
    Scene& PersistentScene() const { return *persistentScene_; }
    int ActiveSceneIndex() const { return activeScene_->BuildIndex(); }

    // ---- scenes --------------------------------------------------------------------------
    // A scene that becomes current wakes whole: every object is live and active (as its flags
    // say) before the first creation hook, so a hook finds any of them by tag, name or type. Then
    // all creation hooks run in build order, then all activation hooks; first frames follow on
    // the next frame. An object a hook switches off or destroys is not woken.
    void RegisterScene(int buildIndex, std::string name, SceneBuilder builder);
    bool HasScene(int buildIndex) const { return builders_.count(buildIndex) != 0; }
    // Build index and name of every registered scene, by index.
    std::vector<std::pair<int, std::string>> SceneNames() const;
    // Replaces the scene at the end of the current frame (or at once outside a frame).
    void LoadScene(int buildIndex);
    // Builds the scene now, lets the systems prepare it over the next frames, and replaces the
    // active scene at the end of the frame in which everything is ready.
    SceneLoad* LoadSceneAsync(int buildIndex);
    bool IsLoading() const { return pendingLoad_ != nullptr || syncLoadIndex_ >= 0; }
    // Build indexes of the scenes that became active, in order (the first kEnteredScenesKept).
    const std::vector<int>& EnteredScenes() const { return enteredScenes_; }
    static constexpr size_t kEnteredScenesKept = 1024;

    // ---- frame loop ----------------------------------------------------------------------
    // One frame in the engine's fixed order (see World.cpp).
    void Step(float unscaledDeltaSeconds);
    void Quit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }

    // ---- services ------------------------------------------------------------------------
    Clock& clock() { return clock_; }
    const Clock& clock() const { return clock_; }
    Scheduler& scheduler() { return scheduler_; }
    RandomSource& random() { return random_; }
    Preferences& prefs() { return prefs_; }
    const DataFolder& dataFolder() const { return dataFolder_; }
    // False when the data folder could not be prepared at start (saves are not kept this run).
    bool IsDataFolderUsable() const { return dataFolderUsable_; }

    // Engine systems, called in registration order within each frame step.
    template <class S>
    S* AddSystem(std::unique_ptr<S> system);
    template <class S>
    S* GetSystem() const;

    // Counts for reports and benchmarks.
    size_t ActiveBehaviourCount() const;
    size_t ObjectCount() const { return activeScene_->Objects().size() + persistentScene_->Objects().size(); }

private:
    friend class GameObject;
    friend class Component;
    friend class Behaviour;

    struct PendingLoad {
        std::unique_ptr<Scene> scene;
        std::unique_ptr<SceneLoad> handle;
    };

    void PropagateActive(GameObject& root);
    void WakeTree(GameObject& root);
    void MarkLive(GameObject& o);
    void WakeScene(Scene& scene);
    void CollectChanged(GameObject& o, std::vector<GameObject*>& changed);
    void ApplyActivation(GameObject& o, bool active);
    void ActivateComponent(Component& c);
    void DeactivateComponent(Component& c);
    // Empties the behaviour's slot of the frame list (the hole is closed at the next compaction).
    void LeaveFrameList(Behaviour& b);
    void ComponentAdded(Component& c);
    uint64_t LiveKey(const Component& c) const;
    void ListLive(Component& c);
    void UnlistLive(Component& c);
    void ForgetComponents(GameObject& o);  // unlists what is still active there, without hooks
    void TrackLive(size_t type, std::unique_ptr<LiveListBase> list);
    static size_t NextLiveType();
    template <class T>
    static size_t LiveType() {
        static const size_t type = NextLiveType();
        return type;
    }
    void ComponentEnabledChanged(Component& c);
    void MergePendingBehaviours();
    void CompactFrameList();
    void FlushDestroyed();
    void EndActivationPass();  // leaves one level of activation; flushes deferred destructions
    void DestroyNow(GameObject& root);
    void CollectTree(GameObject& o, std::vector<GameObject*>& out);
    void BuildScene(Scene& scene, int buildIndex);
    void WaitUntilReady(Scene& scene);
    void SwitchToScene(std::unique_ptr<Scene> scene);
    void UnloadScene(Scene& scene);
    std::vector<GameObject*>& Scratch();

    Clock clock_;
    Scheduler scheduler_;
    RandomSource random_;
    DataFolder dataFolder_;
    bool dataFolderUsable_ = false;
    Preferences prefs_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::vector<std::unique_ptr<LiveListBase>> liveLists_;  // bit n of a component's mask: list n
    std::vector<LiveListBase*> liveByType_;                 // by LiveType<T>(), null when not kept

    std::map<int, std::pair<std::string, SceneBuilder>> builders_;
    std::unique_ptr<Scene> activeScene_;
    std::unique_ptr<Scene> persistentScene_;
    Scene* buildTarget_ = nullptr;  // scene receiving new objects while a builder runs
    int buildDepth_ = 0;            // > 0 while a template or scene builder runs
    std::unique_ptr<PendingLoad> pendingLoad_;
    std::vector<std::unique_ptr<SceneLoad>> finishedLoads_;
    int syncLoadIndex_ = -1;
    std::vector<int> enteredScenes_;
    bool inFrame_ = false;
    bool flushing_ = false;

    std::vector<Behaviour*> frameList_;   // active and enabled behaviours, in activation order
    std::vector<Behaviour*> pendingAdd_;  // activated this frame; listed from the next frame
    std::vector<Behaviour*> firstFrame_;  // listed, not yet given OnFirstFrame
    std::vector<GameObject*> destroyQueue_;
    std::deque<std::vector<GameObject*>>
        scratch_;  // one per nesting level of activation; a deque keeps outer levels in place
    int scratchDepth_ = 0;
    size_t frameListHoles_ = 0;
    bool quitRequested_ = false;
    World* previous_ = nullptr;
};

template <class T>
LiveList<T>& World::LiveComponents() {
    const size_t type = LiveType<T>();
    if (type < liveByType_.size() && liveByType_[type]) return *static_cast<LiveList<T>*>(liveByType_[type]);
    auto list = std::make_unique<LiveList<T>>();
    LiveList<T>& out = *list;
    TrackLive(type, std::move(list));
    return out;
}

template <class T>
T* World::FindObjectOfType(bool includeInactive) const {
    for (const Scene* s : {activeScene_.get(), persistentScene_.get()}) {
        for (const auto& o : s->Objects()) {
            if (!includeInactive && !o->ActiveInHierarchy()) continue;
            if (T* t = o->GetComponent<T>()) return t;
        }
    }
    return nullptr;
}

template <class T>
void World::FindObjectsOfType(std::vector<T*>& out, bool includeInactive) const {
    out.clear();
    for (const Scene* s : {activeScene_.get(), persistentScene_.get()}) {
        for (const auto& o : s->Objects()) {
            if (!includeInactive && !o->ActiveInHierarchy()) continue;
            for (const auto& c : o->Components()) {
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
            }
        }
    }
}

template <class S>
S* World::AddSystem(std::unique_ptr<S> system) {
    S* raw = system.get();
    systems_.push_back(std::move(system));
    return raw;
}

template <class S>
S* World::GetSystem() const {
    for (const auto& s : systems_) {
        if (auto* t = dynamic_cast<S*>(s.get())) return t;
    }
    return nullptr;
}

}  // namespace dw
