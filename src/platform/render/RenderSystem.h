// The rendering engine system. This base does the backend-neutral work every run needs, headless included:
// particle simulation, the camera list in depth order, and renderer visibility with the OnVisible /
// OnInvisible hooks. The GL backend derives from it and draws in Render(); headless it draws nothing.
//
// Visibility rule: a renderer is visible when it is active and enabled and its world bounds meet the
// frustum of at least one enabled camera whose culling mask holds the renderer's layer. An object with
// a renderer of its own is visible when one of its own renderers is; an object with none is visible when
// any renderer among all its descendants is. Behaviours of an active object get OnVisible / OnInvisible
// when that changes. A deactivated object drops to invisible silently (its behaviours are asleep), so it
// gets OnVisible again when it comes back in view.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/LiveList.h"
#include "platform/core/Math.h"
#include "platform/render/Frustum.h"
#include "platform/render/RenderStats.h"

namespace dw {

class Behaviour;
class Camera;
class GameObject;
class Light;
class ParticleSystem;
class Renderer;
class World;

class RenderSystem : public EngineSystem {
public:
    explicit RenderSystem(World& world);
    ~RenderSystem() override;

    void UpdateVisibility() override;

    // Enabled cameras of the frame, in increasing depth (ties: scene order).
    const std::vector<Camera*>& Cameras() const { return cameras_; }
    // Active, enabled renderers, in scene order (kept as they come and go; no scene walk).
    const std::vector<Renderer*>& Renderers() const { return renderers_.Items(); }
    const std::vector<ParticleSystem*>& ParticleSystems() const { return particleSystems_.Items(); }
    // Active, enabled lights, in scene order.
    const std::vector<Light*>& Lights() const { return lights_.Items(); }
    // The first active directional light, or nullptr.
    Light* Sun() const;

    // Writes a PNG of the next drawn frame at `superSize` times the screen resolution. False when it
    // cannot (headless: there is no image).
    virtual bool RequestScreenshot(const std::string& path, int superSize);
    virtual bool DrawsFrames() const { return false; }
    const RenderStats& Stats() const { return stats_; }

protected:
    World& world_;
    RenderStats stats_;

private:
    // What the visibility passes found for one object, kept by its registry slot.
    struct Mark {
        uint32_t generation = 0;  // of the object in the slot; another object starts afresh
        uint32_t pass = 0;        // the pass that wrote `bits`
        uint32_t lastPass = 0;    // the one before, and what it wrote
        uint8_t bits = 0;         // kOwn, kBelow
        uint8_t lastBits = 0;
        bool hasRenderer = false;       // a renderer of its own, enabled or not
        uint32_t componentsSeen = ~0u;  // component count when hasRenderer was worked out
    };
    Mark& MarkOf(const GameObject& o);
    void MarkVisible(GameObject& o);
    bool HasRenderer(const GameObject& o, Mark& m) const;
    void Deliver();

    LiveList<Renderer>& renderers_;
    LiveList<ParticleSystem>& particleSystems_;
    LiveList<Camera>& liveCameras_;
    LiveList<Light>& lights_;
    LiveList<Behaviour>& behaviours_;
    std::vector<Camera*> cameras_;
    std::vector<Frustum> frustums_;
    std::vector<uint32_t> frustumMasks_;
    std::vector<Mark> marks_;
    uint32_t pass_ = 0;
    std::vector<std::pair<GameObject*, bool>> events_;
};

}  // namespace dw
