#include "platform/render/RenderSystem.h"

#include <algorithm>

#include "platform/core/Behaviour.h"
#include "platform/core/ComponentCast.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/ObjectId.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"

namespace dw {

namespace {
constexpr uint8_t kOwn = 1;    // a renderer of the object's own is visible
constexpr uint8_t kBelow = 2;  // a renderer of the object or of one below it is visible
}  // namespace

RenderSystem::RenderSystem(World& world)
    : world_(world),
      renderers_(world.LiveComponents<Renderer>()),
      particleSystems_(world.LiveComponents<ParticleSystem>()),
      liveCameras_(world.LiveComponents<Camera>()),
      lights_(world.LiveComponents<Light>()),
      behaviours_(world.LiveComponents<Behaviour>()) {
    renderers_.Reserve(4096);
    behaviours_.Reserve(4096);
    cameras_.reserve(8);
    frustums_.reserve(8);
    frustumMasks_.reserve(8);
    marks_.resize(8192);
    events_.reserve(1024);
}

RenderSystem::~RenderSystem() = default;

Light* RenderSystem::Sun() const {
    for (Light* l : lights_.Items())
        if (l && l->type == LightType::Directional) return l;
    return nullptr;
}

bool RenderSystem::RequestScreenshot(const std::string& path, int) {
    Log::Warn("no screenshot of %s: this run draws no frames", path.c_str());
    return false;
}

RenderSystem::Mark& RenderSystem::MarkOf(const GameObject& o) {
    const ObjectId id = o.Id();
    if (id.slot >= marks_.size()) marks_.resize(std::max<size_t>(id.slot + 1, marks_.size() * 2));
    Mark& m = marks_[id.slot];
    if (m.generation != id.generation) {
        m = Mark{};
        m.generation = id.generation;
    }
    return m;
}

// The object's own renderer is seen: it and everything above it count as seen from below.
void RenderSystem::MarkVisible(GameObject& o) {
    bool first = true;
    for (GameObject* p = &o; p; p = p->Parent()) {
        Mark& m = MarkOf(*p);
        if (m.pass != pass_) {
            m.lastPass = m.pass;
            m.lastBits = m.bits;
            m.pass = pass_;
            m.bits = 0;
        }
        const bool above = (m.bits & kBelow) != 0;  // marked before: so is all above it
        m.bits |= first ? kOwn | kBelow : kBelow;
        first = false;
        if (above) return;
    }
}

bool RenderSystem::HasRenderer(const GameObject& o, Mark& m) const {
    const auto& comps = o.Components();
    if (m.componentsSeen != comps.size()) {
        m.hasRenderer = false;
        for (const auto& c : comps) m.hasRenderer = m.hasRenderer || ComponentCast<Renderer>(c.get());
        m.componentsSeen = static_cast<uint32_t>(comps.size());
    }
    return m.hasRenderer;
}

void RenderSystem::UpdateVisibility() {
    ++pass_;
    cameras_.clear();
    for (Camera* c : liveCameras_.Items())
        if (c) cameras_.push_back(c);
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
    {
        LiveList<ParticleSystem>::Pass hold(particleSystems_);
        for (ParticleSystem* ps : particleSystems_.Items()) {
            if (!ps) continue;
            ps->Simulate(dt);
            particles += ps->ParticleCount();
        }
    }

    frustums_.clear();
    frustumMasks_.clear();
    for (const Camera* cam : cameras_) {
        frustums_.emplace_back(cam->ProjectionMatrix() * cam->ViewMatrix());
        frustumMasks_.push_back(cam->cullingMask);
    }

    int visible = 0;
    {
        LiveList<Renderer>::Pass hold(renderers_);
        for (Renderer* r : renderers_.Items()) {
            if (!r) continue;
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
                MarkVisible(r->gameObject());
            }
        }
    }

    // Objects with a live behaviour hear of a change: those with a renderer of their own follow it,
    // the others the renderers below them. Behaviours of one object sit together in the list.
    events_.clear();
    const GameObject* last = nullptr;
    for (Behaviour* b : behaviours_.Items()) {
        if (!b || &b->gameObject() == last) continue;
        GameObject& o = b->gameObject();
        last = &o;
        Mark& m = MarkOf(o);
        const uint8_t rule = HasRenderer(o, m) ? kOwn : kBelow;
        const uint8_t nowBits = m.pass == pass_ ? m.bits : 0;
        const uint8_t wasBits =
            m.pass == pass_ ? (m.lastPass == pass_ - 1 ? m.lastBits : 0) : (m.pass == pass_ - 1 ? m.bits : 0);
        const bool now = (nowBits & rule) != 0, was = (wasBits & rule) != 0;
        if (now != was) events_.push_back({&o, now});
    }

    stats_.cameras = static_cast<int>(cameras_.size());
    stats_.renderers = static_cast<int>(renderers_.Count());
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
            Component* c = comps[i].get();
            if (!c->IsActiveAndEnabled()) continue;
            auto* b = ComponentCast<Behaviour>(c);
            if (!b) continue;
            if (visible)
                b->OnVisible();
            else
                b->OnInvisible();
        }
    }
    events_.clear();
}

}  // namespace dw
