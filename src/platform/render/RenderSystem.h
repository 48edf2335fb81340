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
#include "platform/core/Math.h"
#include "platform/render/Frustum.h"
#include "platform/render/RenderStats.h"

namespace dw {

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

    // Enabled cameras of the frame, in increasing depth (ties: hierarchy order).
    const std::vector<Camera*>& Cameras() const { return cameras_; }
    // Active, enabled renderers of the frame, in hierarchy order.
    const std::vector<Renderer*>& Renderers() const { return renderers_; }
    const std::vector<ParticleSystem*>& ParticleSystems() const { return particleSystems_; }
    // Active, enabled lights of the frame.
    const std::vector<Light*>& Lights() const { return lights_; }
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
    struct Node {
        GameObject* object;
        int parent;
        bool hasOwnRenderer;
        bool hasBehaviour;
        bool ownVisible;
        bool subtreeVisible;
    };
    void Gather(GameObject& o, int parent);
    void Deliver();

    std::vector<Node> nodes_;
    std::vector<std::pair<Renderer*, int>> rendererNodes_;
    std::vector<Renderer*> renderers_;
    std::vector<ParticleSystem*> particleSystems_;
    std::vector<Camera*> cameras_;
    std::vector<Light*> lights_;
    std::vector<Frustum> frustums_;
    std::vector<uint32_t> frustumMasks_;
    std::vector<uint64_t> wasVisible_;  // ids of objects visible last frame, sorted
    std::vector<uint64_t> isVisible_;
    std::vector<std::pair<GameObject*, bool>> events_;
};

}  // namespace dw
