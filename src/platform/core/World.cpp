// The frame loop and the object lifecycle. The order of one frame is written down once, in Step.
#include "platform/core/World.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <thread>

#include "platform/core/Assert.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Log.h"

namespace dw {

namespace {
World* gCurrent = nullptr;
}

World::World(const WorldConfig& config) : random_(config.seed), dataFolder_(config.dataDir) {
    previous_ = gCurrent;
    gCurrent = this;
    activeScene_ = std::make_unique<Scene>(*this, -1, "empty");
    persistentScene_ = std::make_unique<Scene>(*this, -2, "persistent");
    frameList_.reserve(4096);
    pendingAdd_.reserve(1024);
    firstFrame_.reserve(1024);
    destroyQueue_.reserve(64);
    if (!config.dataDir.empty()) {
        std::string whyNot;
        if (dataFolder_.Prepare(whyNot)) {
            dataFolderUsable_ = true;
            prefs_.Load(dataFolder_);
        } else {
            // Said once: the preferences then live in memory and no write is tried.
            Log::Error("saves will not be kept this run: %s", whyNot.c_str());
        }
    }
}

World::~World() {
    UnloadScene(*activeScene_);
    UnloadScene(*persistentScene_);
    activeScene_.reset();
    persistentScene_.reset();
    pendingLoad_.reset();
    systems_.clear();
    if (gCurrent == this) gCurrent = previous_;
}

World& World::Current() {
    DW_ASSERT(gCurrent, "no world is running");
    return *gCurrent;
}

bool World::HasCurrent() {
    return gCurrent != nullptr;
}

// ---- the frame ---------------------------------------------------------------------------

void World::Step(float unscaledDeltaSeconds) {
    World* outer = gCurrent;
    gCurrent = this;
    inFrame_ = true;

    // 1. Input and the frame's times.
    clock_.BeginFrame(unscaledDeltaSeconds);
    for (auto& s : systems_) s->BeginFrame();
    MergePendingBehaviours();

    // 2. OnFirstFrame for behaviours that have not had it.
    for (size_t i = 0; i < firstFrame_.size(); ++i) {
        Behaviour* b = firstFrame_[i];
        if (b && b->activated_ && !b->started_) {
            b->started_ = true;
            b->OnFirstFrame();
        }
    }
    firstFrame_.clear();

    // 3. Physics: fixed steps from accumulated scaled time.
    const int steps = clock_.TakePhysicsSteps();
    for (int s = 0; s < steps; ++s) {
        for (size_t i = 0; i < frameList_.size(); ++i) {
            if (Behaviour* b = frameList_[i]) b->OnPhysicsStep();
        }
        for (auto& sys : systems_) sys->PhysicsStep(clock_.fixedDeltaTime);
    }

    // 4. OnFrame.
    for (size_t i = 0; i < frameList_.size(); ++i) {
        if (Behaviour* b = frameList_[i]) b->OnFrame();
    }

    // 5. Scheduled calls that are due, then stepped routines.
    scheduler_.RunDue(clock_.Time());
    scheduler_.StepRoutines();

    // 6. Animation and IK; 7. visibility.
    for (auto& s : systems_) s->Animate(clock_.deltaTime);
    for (auto& s : systems_) s->UpdateVisibility();

    // 8. Render and present, deferred destructions, then a pending scene replaces this one.
    for (auto& s : systems_) s->PrepareDraw();
    for (auto& s : systems_) s->Render();
    FlushDestroyed();
    CompactFrameList();
    if (syncLoadIndex_ >= 0) {
        const int index = syncLoadIndex_;
        syncLoadIndex_ = -1;
        auto scene = std::make_unique<Scene>(*this, index,
                                             builders_.count(index) ? builders_[index].first : "missing");
        BuildScene(*scene, index);
        for (auto& s : systems_) s->PrepareScene(*scene, false);
        WaitUntilReady(*scene);
        SwitchToScene(std::move(scene));
    } else if (pendingLoad_) {
        bool ready = true;
        for (auto& s : systems_) ready = s->IsSceneReady(*pendingLoad_->scene) && ready;
        if (ready) {
            std::unique_ptr<PendingLoad> load = std::move(pendingLoad_);
            SwitchToScene(std::move(load->scene));
            load->handle->progress_ = 1.0f;
            load->handle->done_ = true;
            finishedLoads_.push_back(std::move(load->handle));
        } else {
            pendingLoad_->handle->progress_ = 0.9f;
        }
    }

    clock_.EndFrame();
    inFrame_ = false;
    gCurrent = outer ? outer : this;
}

void World::MergePendingBehaviours() {
    for (Behaviour* b : pendingAdd_) {
        if (!b) continue;
        b->pendingAdd_ = false;
        if (!b->activated_ || b->frameSlot_ >= 0) continue;
        b->frameSlot_ = static_cast<int>(frameList_.size());
        frameList_.push_back(b);
        if (!b->started_) firstFrame_.push_back(b);
    }
    pendingAdd_.clear();
}

void World::CompactFrameList() {
    if (frameListHoles_ == 0) return;
    size_t w = 0;
    for (size_t r = 0; r < frameList_.size(); ++r) {
        if (Behaviour* b = frameList_[r]) {
            b->frameSlot_ = static_cast<int>(w);
            frameList_[w++] = b;
        }
    }
    frameList_.resize(w);
    frameListHoles_ = 0;
}

size_t World::ActiveBehaviourCount() const {
    return frameList_.size() - frameListHoles_;
}

// ---- objects -----------------------------------------------------------------------------

GameObject* World::CreateObject(std::string name, GameObject* parent) {
    DW_GUARD(!parent || &parent->world() == this, "the parent belongs to another world", nullptr);
    Scene& scene = parent ? parent->scene() : (buildTarget_ ? *buildTarget_ : *activeScene_);
    GameObject* o = scene.Adopt(std::make_unique<GameObject>(*this, scene, std::move(name)));
    if (parent) {
        o->parent_ = parent;
        parent->children_.push_back(o);
    }
    if (buildDepth_ == 0 && (!parent || parent->live_)) {
        // Created outside any builder: live at once.
        o->live_ = true;
        o->activeInHierarchy_ = o->activeSelf_ && (!parent || parent->activeInHierarchy_);
    }
    return o;
}

GameObject* World::Instantiate(TemplateRef t, const Vec3& position, const Quat& rotation,
                               GameObject* parent) {
    DW_GUARD(t, "instantiating a null template", nullptr);
    ++buildDepth_;
    Scene* savedTarget = buildTarget_;
    if (parent) buildTarget_ = &parent->scene();
    GameObject* root = t->Build(*this);
    buildTarget_ = savedTarget;
    --buildDepth_;
    if (!root) return nullptr;
    if (parent) root->SetParent(parent, false);
    root->transform().SetPositionAndRotation(position, rotation);
    if (buildDepth_ == 0) WakeTree(*root);
    return root;
}

GameObject* World::Instantiate(TemplateRef t, GameObject* parent) {
    return Instantiate(t, Vec3(0), Quat(1, 0, 0, 0), parent);
}

void World::Destroy(GameObject* object) {
    if (!object || object->pendingDestroy_) return;
    std::vector<GameObject*>& tree = Scratch();
    CollectTree(*object, tree);
    for (GameObject* o : tree) o->pendingDestroy_ = true;
    --scratchDepth_;
    destroyQueue_.push_back(object);
    // Outside a frame it goes at once, unless hooks of an activation pass are running: that pass
    // still walks its list of objects, so they go when it ends.
    if (!inFrame_ && scratchDepth_ == 0) FlushDestroyed();
}

void World::CollectTree(GameObject& o, std::vector<GameObject*>& out) {
    out.push_back(&o);
    for (GameObject* c : o.children_) CollectTree(*c, out);
}

void World::FlushDestroyed() {
    if (flushing_) return;  // the running flush takes what its hooks queue
    flushing_ = true;
    // Destroying may queue more (a behaviour's OnDeactivate destroying another object).
    while (!destroyQueue_.empty()) {
        GameObject* root = destroyQueue_.back();
        destroyQueue_.pop_back();
        DestroyNow(*root);
    }
    flushing_ = false;
}

void World::EndActivationPass() {
    --scratchDepth_;
    if (!inFrame_ && scratchDepth_ == 0 && !destroyQueue_.empty()) FlushDestroyed();
}

void World::DestroyNow(GameObject& root) {
    // Deactivate first so every active component gets OnDeactivate while the tree is intact.
    if (root.live_ && root.activeInHierarchy_) {
        root.activeSelf_ = false;
        PropagateActive(root);
    }
    std::vector<GameObject*> tree;
    CollectTree(root, tree);
    if (root.parent_) {
        auto& siblings = root.parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), &root), siblings.end());
        root.parent_ = nullptr;
    }
    for (GameObject* o : tree) {
        scheduler_.ForgetObject(o->Id());
        // A hook of the pass above may have switched something on again: nothing listed may outlive it.
        ForgetComponents(*o);
        for (auto& c : o->components_) {
            if (c->isBehaviour_) {
                auto* b = static_cast<Behaviour*>(c.get());
                std::replace(pendingAdd_.begin(), pendingAdd_.end(), b, static_cast<Behaviour*>(nullptr));
                std::replace(firstFrame_.begin(), firstFrame_.end(), b, static_cast<Behaviour*>(nullptr));
            }
        }
    }
    // Children first, so no object outlives its parent's links.
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
        GameObject* o = *it;
        o->children_.clear();
        o->parent_ = nullptr;
        std::unique_ptr<GameObject> owned = o->scene_->Release(o);
        owned.reset();
    }
}

void World::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    if (object->parent_) {
        Log::Warn("DontDestroyOnLoad works on root objects; '%s' has a parent", object->name.c_str());
        return;
    }
    if (&object->scene() == persistentScene_.get()) return;
    std::vector<GameObject*> tree;
    CollectTree(*object, tree);
    // The move changes the objects' place in scene order: their live components are listed anew.
    for (GameObject* o : tree)
        for (auto& c : o->components_)
            if (c->activated_) UnlistLive(*c);
    for (GameObject* o : tree) {
        Scene& from = o->scene();
        persistentScene_->Adopt(from.Release(o));
    }
    for (GameObject* o : tree)
        for (auto& c : o->components_)
            if (c->activated_) ListLive(*c);
}

GameObject* World::FindWithTag(std::string_view tag) const {
    if (GameObject* o = activeScene_->FindWithTag(tag)) return o;
    return persistentScene_->FindWithTag(tag);
}

GameObject* World::Find(std::string_view name) const {
    if (GameObject* o = activeScene_->FindByName(name)) return o;
    return persistentScene_->FindByName(name);
}

void World::FindAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const {
    out.clear();
    activeScene_->FindAllWithTag(tag, out);
    persistentScene_->FindAllWithTag(tag, out);
}

// ---- activation --------------------------------------------------------------------------

std::vector<GameObject*>& World::Scratch() {
    if (scratchDepth_ >= static_cast<int>(scratch_.size())) {
        scratch_.emplace_back();
        scratch_.back().reserve(64);
    }
    std::vector<GameObject*>& v = scratch_[static_cast<size_t>(scratchDepth_++)];
    v.clear();
    return v;
}

void World::CollectChanged(GameObject& o, std::vector<GameObject*>& changed) {
    const bool want = o.activeSelf_ && (!o.parent_ || o.parent_->activeInHierarchy_);
    if (want == o.activeInHierarchy_) return;  // its subtree keeps its state too
    o.activeInHierarchy_ = want;
    changed.push_back(&o);
    for (GameObject* c : o.children_) CollectChanged(*c, changed);
}

void World::PropagateActive(GameObject& root) {
    // All flags of the subtree change first, so hooks see a consistent hierarchy.
    std::vector<GameObject*>& changed = Scratch();
    CollectChanged(root, changed);
    for (size_t i = 0; i < changed.size(); ++i) {
        GameObject* o = changed[i];
        ApplyActivation(*o, o->activeInHierarchy_);
    }
    EndActivationPass();
}

void World::ApplyActivation(GameObject& o, bool active) {
    if (active && o.pendingDestroy_) return;  // asked to go: it does not wake first
    // Index loop: a hook may add components to its own object.
    for (size_t i = 0; i < o.components_.size(); ++i) {
        if (o.activeInHierarchy_ != active) return;  // a hook flipped it back
        Component& c = *o.components_[i];
        if (active) {
            if (!c.created_) {
                c.created_ = true;
                c.OnCreate();
            }
            if (c.enabled_ && !c.activated_ && o.activeInHierarchy_) ActivateComponent(c);
        } else if (c.activated_) {
            DeactivateComponent(c);
        }
    }
}

void World::WakeTree(GameObject& root) {
    std::vector<GameObject*>& tree = Scratch();
    CollectTree(root, tree);
    for (GameObject* o : tree) {
        o->live_ = true;
        o->activeInHierarchy_ = o->activeSelf_ && (!o->parent_ || o->parent_->activeInHierarchy_);
    }
    for (size_t i = 0; i < tree.size(); ++i) {
        GameObject* o = tree[i];
        if (o->activeInHierarchy_ && !o->pendingDestroy_) ApplyActivation(*o, true);
    }
    EndActivationPass();
}

void World::ActivateComponent(Component& c) {
    c.activated_ = true;
    if (c.isBehaviour_) {
        auto& b = static_cast<Behaviour&>(c);
        if (!b.pendingAdd_ && b.frameSlot_ < 0) {
            b.pendingAdd_ = true;
            pendingAdd_.push_back(&b);
        }
    }
    ListLive(c);
    c.OnActivate();
}

void World::DeactivateComponent(Component& c) {
    c.activated_ = false;
    if (c.isBehaviour_) {
        auto& b = static_cast<Behaviour&>(c);
        LeaveFrameList(b);
        b.StopAllRoutines();
    }
    UnlistLive(c);
    c.OnDeactivate();
}

void World::LeaveFrameList(Behaviour& b) {
    if (b.frameSlot_ < 0) return;
    frameList_[static_cast<size_t>(b.frameSlot_)] = nullptr;
    b.frameSlot_ = -1;
    ++frameListHoles_;
}

void World::ForgetComponents(GameObject& o) {
    for (auto& owned : o.components_) {
        Component& c = *owned;
        if (!c.activated_) continue;
        c.activated_ = false;
        if (c.isBehaviour_) LeaveFrameList(static_cast<Behaviour&>(c));
        UnlistLive(c);
    }
}

// ---- live component lists ------------------------------------------------------------------

size_t World::NextLiveType() {
    static size_t next = 0;
    return next++;
}

uint64_t World::LiveKey(const Component& c) const {
    // Scene order: the persistent set after the active scene, then creation order, then the place
    // among the object's components.
    const GameObject& o = *c.gameObject_;
    const uint64_t persistent = &o.scene() == persistentScene_.get() ? 1ull << 63 : 0;
    const uint64_t order = (o.order_ & ((1ull << 47) - 1)) << 16;
    return persistent | order | std::min<uint64_t>(c.index_, 0xffff);
}

void World::ListLive(Component& c) {
    if (liveLists_.empty()) return;
    // Lists kept since the component last looked: does it belong on them?
    for (size_t i = c.liveListsSeen_; i < liveLists_.size(); ++i)
        if (liveLists_[i]->Matches(c)) c.liveMask_ |= 1ull << i;
    c.liveListsSeen_ = static_cast<uint8_t>(liveLists_.size());
    c.liveKey_ = LiveKey(c);
    for (uint64_t m = c.liveMask_; m; m &= m - 1)
        liveLists_[static_cast<size_t>(std::countr_zero(m))]->Add(c, c.liveKey_);
}

void World::UnlistLive(Component& c) {
    for (uint64_t m = c.liveMask_; m; m &= m - 1)
        liveLists_[static_cast<size_t>(std::countr_zero(m))]->Remove(c, c.liveKey_);
}

void World::TrackLive(size_t type, std::unique_ptr<LiveListBase> list) {
    DW_ASSERT(liveLists_.size() < 64, "a world keeps at most 64 lists of live components");
    const size_t bit = liveLists_.size();
    LiveListBase& l = *list;
    liveLists_.push_back(std::move(list));
    if (liveByType_.size() <= type) liveByType_.resize(type + 1, nullptr);
    liveByType_[type] = &l;
    // What is live already joins now; the rest looks at the new list when it activates.
    for (Scene* s : {activeScene_.get(), persistentScene_.get()}) {
        for (const auto& o : s->Objects()) {
            for (auto& c : o->components_) {
                if (!c->activated_) continue;
                if (l.Matches(*c)) {
                    c->liveMask_ |= 1ull << bit;
                    l.Add(*c, c->liveKey_);
                }
                c->liveListsSeen_ = static_cast<uint8_t>(bit + 1);
            }
        }
    }
}

void World::ComponentAdded(Component& c) {
    c.isBehaviour_ = dynamic_cast<Behaviour*>(&c) != nullptr;
    GameObject& o = c.gameObject();
    if (!o.live_ || !o.activeInHierarchy_) return;
    c.created_ = true;
    c.OnCreate();
    if (c.enabled_ && !c.activated_ && o.activeInHierarchy_) ActivateComponent(c);
}

void World::ComponentEnabledChanged(Component& c) {
    GameObject& o = c.gameObject();
    if (!o.live_ || !o.activeInHierarchy_) return;
    if (c.enabled_ && !c.activated_) {
        // Enabled by another object's hook before its own object's creation pass reached it.
        if (!c.created_) {
            c.created_ = true;
            c.OnCreate();
        }
        if (c.enabled_ && !c.activated_ && o.activeInHierarchy_) ActivateComponent(c);
    } else if (!c.enabled_ && c.activated_) {
        DeactivateComponent(c);
    }
}

// ---- scenes ------------------------------------------------------------------------------

void World::RegisterScene(int buildIndex, std::string name, SceneBuilder builder) {
    DW_GUARD(builder, "a scene needs a builder");
    builders_[buildIndex] = {std::move(name), std::move(builder)};
}

std::vector<std::pair<int, std::string>> World::SceneNames() const {
    std::vector<std::pair<int, std::string>> out;
    for (const auto& [index, entry] : builders_) out.emplace_back(index, entry.first);
    return out;
}

void World::BuildScene(Scene& scene, int buildIndex) {
    auto it = builders_.find(buildIndex);
    if (it == builders_.end()) {
        Log::Error("no scene is registered at build index %d; loading an empty scene", buildIndex);
        return;
    }
    Scene* savedTarget = buildTarget_;
    buildTarget_ = &scene;
    ++buildDepth_;
    it->second.second(*this);
    --buildDepth_;
    buildTarget_ = savedTarget;
}

void World::WaitUntilReady(Scene& scene) {
    for (;;) {
        bool ready = true;
        for (auto& s : systems_) ready = s->IsSceneReady(scene) && ready;
        if (ready) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void World::LoadScene(int buildIndex) {
    if (inFrame_) {
        syncLoadIndex_ = buildIndex;  // replaces the scene at the end of this frame
        return;
    }
    auto scene = std::make_unique<Scene>(
        *this, buildIndex, builders_.count(buildIndex) ? builders_[buildIndex].first : "missing");
    BuildScene(*scene, buildIndex);
    for (auto& s : systems_) s->PrepareScene(*scene, false);
    WaitUntilReady(*scene);
    SwitchToScene(std::move(scene));
}

SceneLoad* World::LoadSceneAsync(int buildIndex) {
    if (pendingLoad_) {
        Log::Warn("a scene load is already running; request for %d ignored", buildIndex);
        return pendingLoad_->handle.get();
    }
    auto load = std::make_unique<PendingLoad>();
    load->scene = std::make_unique<Scene>(
        *this, buildIndex, builders_.count(buildIndex) ? builders_[buildIndex].first : "missing");
    load->handle = std::make_unique<SceneLoad>(buildIndex);
    BuildScene(*load->scene, buildIndex);
    for (auto& s : systems_) s->PrepareScene(*load->scene, true);
    pendingLoad_ = std::move(load);
    return pendingLoad_->handle.get();
}

void World::UnloadScene(Scene& scene) {
    for (auto& s : systems_) s->SceneUnloading(scene);
    // Deactivate roots so every active component gets OnDeactivate, then free everything. A hook
    // may make new objects in the scene as it goes: they go in a further round.
    std::vector<GameObject*> roots;
    for (int round = 0; round < 4 && !scene.Objects().empty(); ++round) {
        roots.clear();
        for (const auto& o : scene.Objects()) {
            if (!o->parent_) roots.push_back(o.get());
        }
        for (GameObject* r : roots) {
            if (ObjectRegistry::IsAlive(r->Id())) Destroy(r);
        }
        FlushDestroyed();
    }
    // Whatever still stands is freed with the scene: nothing of it stays listed.
    for (const auto& o : scene.Objects()) ForgetComponents(*o);
}

void World::SwitchToScene(std::unique_ptr<Scene> scene) {
    UnloadScene(*activeScene_);
    // Keep finished handles alive until the scene that polled them is gone.
    finishedLoads_.clear();
    activeScene_ = std::move(scene);
    if (enteredScenes_.size() < kEnteredScenesKept) enteredScenes_.push_back(activeScene_->BuildIndex());
    clock_.ResetSceneTime();
    for (auto& s : systems_) s->SceneActivating(*activeScene_);
    WakeScene(*activeScene_);
}

void World::MarkLive(GameObject& o) {
    o.live_ = true;
    o.activeInHierarchy_ = o.activeSelf_ && (!o.parent_ || o.parent_->activeInHierarchy_);
    for (GameObject* c : o.children_) MarkLive(*c);
}

void World::WakeScene(Scene& scene) {
    // The whole scene is live and active before its first hook, so a creation hook finds any of
    // its objects whatever the build order. Hooks may destroy objects (at once outside a frame),
    // so the pass keeps ids, not pointers.
    std::vector<ObjectId> built;
    built.reserve(scene.Objects().size());
    for (const auto& o : scene.Objects()) {
        built.push_back(o->Id());
        if (!o->parent_) MarkLive(*o);
    }
    auto awake = [](ObjectId id) -> GameObject* {
        GameObject* o = ObjectRegistry::Resolve(id);
        return o && o->live_ && o->activeInHierarchy_ && !o->pendingDestroy_ ? o : nullptr;
    };
    // Every creation hook, in build order; then every activation hook.
    for (ObjectId id : built) {
        GameObject* o = awake(id);
        // Index loop: a hook may add components to its own object.
        for (size_t i = 0; o && i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            if (!c.created_) {
                c.created_ = true;
                c.OnCreate();
            }
            o = awake(id);  // the hook may have switched its own object off or destroyed it
        }
    }
    for (ObjectId id : built) {
        GameObject* o = awake(id);
        for (size_t i = 0; o && i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            if (!c.created_) {
                c.created_ = true;
                c.OnCreate();
            }
            if (c.enabled_ && !c.activated_ && o->activeInHierarchy_) ActivateComponent(c);
            o = awake(id);
        }
    }
}

}  // namespace dw
