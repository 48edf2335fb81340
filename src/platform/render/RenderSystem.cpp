#include "platform/render/RenderSystem.h"

#include <algorithm>

#include "platform/core/Behaviour.h"
#include "platform/core/ComponentCast.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"

namespace dw {

namespace {
uint64_t Key(ObjectId id) {
    return (static_cast<uint64_t>(id.slot) << 32) | id.generation;
}
}  // namespace

RenderSystem::RenderSystem(World& world) : world_(world) {
    nodes_.reserve(8192);
    rendererNodes_.reserve(4096);
    renderers_.reserve(4096);
    particleSystems_.reserve(256);
    cameras_.reserve(8);
    lights_.reserve(32);
    frustums_.reserve(8);
    frustumMasks_.reserve(8);
    wasVisible_.reserve(4096);
    isVisible_.reserve(4096);
    events_.reserve(1024);
}

RenderSystem::~RenderSystem() = default;

Light* RenderSystem::Sun() const {
    for (Light* l : lights_)
        if (l->type == LightType::Directional) return l;
    return nullptr;
}

bool RenderSystem::RequestScreenshot(const std::string& path, int) {
    Log::Warn("no screenshot of %s: this run draws no frames", path.c_str());
    return false;
}

void RenderSystem::Gather(GameObject& o, int parent) {
    if (!o.ActiveInHierarchy()) return;
    const int self = static_cast<int>(nodes_.size());
    nodes_.push_back({&o, parent, false, false, false, false});
    for (const auto& c : o.Components()) {
        Component* comp = c.get();
        if (auto* r = ComponentCast<Renderer>(comp)) {
            nodes_[static_cast<size_t>(self)].hasOwnRenderer = true;
            if (!r->IsActiveAndEnabled()) {
                r->isVisible = false;
                continue;
            }
            renderers_.push_back(r);
            rendererNodes_.push_back({r, self});
            if (auto* ps = ComponentCast<ParticleSystem>(r)) particleSystems_.push_back(ps);
        } else if (auto* cam = ComponentCast<Camera>(comp)) {
            if (cam->IsActiveAndEnabled()) cameras_.push_back(cam);
        } else if (auto* light = ComponentCast<Light>(comp)) {
            if (light->IsActiveAndEnabled()) lights_.push_back(light);
        } else if (ComponentCast<Behaviour>(comp)) {
            nodes_[static_cast<size_t>(self)].hasBehaviour = true;
        }
    }
    for (GameObject* child : o.Children()) Gather(*child, self);
}

void RenderSystem::UpdateVisibility() {
    nodes_.clear();
    rendererNodes_.clear();
    renderers_.clear();
    particleSystems_.clear();
    cameras_.clear();
    lights_.clear();
    for (Scene* s : {&world_.ActiveScene(), &world_.PersistentScene()}) {
        for (const auto& o : s->Objects())
            if (!o->Parent()) Gather(*o, -1);
    }
    // Stable insertion sort by depth: a handful of cameras, and std::stable_sort would allocate.
    for (size_t i = 1; i < cameras_.size(); ++i) {
        Camera* c = cameras_[i];
        size_t j = i;
        for (; j > 0 && cameras_[j - 1]->depth > c->depth; --j) cameras_[j] = cameras_[j - 1];
        cameras_[j] = c;
    }

    // Particles first: their bounds depend on where the particles are now.
    const float dt = world_.clock().deltaTime;
    int particles = 0;
    for (ParticleSystem* ps : particleSystems_) {
        ps->Simulate(dt);
        particles += ps->ParticleCount();
    }

    frustums_.clear();
    frustumMasks_.clear();
    for (const Camera* cam : cameras_) {
        frustums_.emplace_back(cam->ProjectionMatrix() * cam->ViewMatrix());
        frustumMasks_.push_back(cam->cullingMask);
    }

    int visible = 0;
    for (auto& [r, node] : rendererNodes_) {
        const int layer = r->gameObject().layer;
        const uint32_t bit = layer >= 0 && layer < 32 ? (1u << layer) : 0u;
        bool vis = false;
        if (!frustums_.empty()) {
            const Bounds b = r->WorldBounds();
            for (size_t i = 0; i < frustums_.size() && !vis; ++i)
                vis = (frustumMasks_[i] & bit) != 0 && frustums_[i].Intersects(b);
        }
        r->isVisible = vis;
        if (vis) {
            ++visible;
            nodes_[static_cast<size_t>(node)].ownVisible = true;
        }
    }

    // Children come after their parent in the list, so a backward sweep folds subtrees upward.
    for (size_t i = nodes_.size(); i-- > 0;) {
        Node& n = nodes_[i];
        n.subtreeVisible = n.subtreeVisible || n.ownVisible;
        if (n.parent >= 0 && n.subtreeVisible) nodes_[static_cast<size_t>(n.parent)].subtreeVisible = true;
    }

    isVisible_.clear();
    events_.clear();
    for (const Node& n : nodes_) {
        const bool now = n.hasOwnRenderer ? n.ownVisible : n.subtreeVisible;
        const uint64_t key = Key(n.object->Id());
        if (now) isVisible_.push_back(key);
        if (!n.hasBehaviour) continue;
        const bool was = std::binary_search(wasVisible_.begin(), wasVisible_.end(), key);
        if (now != was) events_.push_back({n.object, now});
    }
    std::sort(isVisible_.begin(), isVisible_.end());
    wasVisible_.swap(isVisible_);

    stats_.cameras = static_cast<int>(cameras_.size());
    stats_.renderers = static_cast<int>(renderers_.size());
    stats_.visibleRenderers = visible;
    stats_.particles = particles;

    Deliver();
}

void RenderSystem::Deliver() {
    // Hooks may switch objects on and off; an object put to sleep by an earlier hook gets nothing.
    for (const auto& [object, visible] : events_) {
        if (!object->ActiveInHierarchy() || object->IsPendingDestroy()) continue;
        const auto& comps = object->Components();
        for (size_t i = 0; i < comps.size(); ++i) {
            auto* b = ComponentCast<Behaviour>(comps[i].get());
            if (!b || !b->IsActiveAndEnabled()) continue;
            if (visible)
                b->OnVisible();
            else
                b->OnInvisible();
        }
    }
    events_.clear();
}

}  // namespace dw
