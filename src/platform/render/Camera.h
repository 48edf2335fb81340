// A camera: perspective or orthographic projection from its object's pose, and screen/world mapping.
// Screen points are pixels with the origin at the top-left corner and y growing downward.
#pragma once

#include <cstdint>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Ray.h"

namespace dw {

// A camera's world-to-screen map for one pose, lens and screen size.
struct ScreenProjection {
    Mat4 viewProjection{1.0f};
    Vec4 viewDepth{0, 0, 1, 0};         // the view matrix's depth row: distance in front of the camera
    float width = 0.0f, height = 0.0f;  // screen pixels
    uint64_t stamp = 0;                 // different for every rebuilt projection

    // Pixel position (x, y, origin top-left) and distance in front of the camera (z).
    Vec3 Project(const Vec3& world) const {
        const Vec4 p(world, 1.0f);
        const Vec4 clip = viewProjection * p;
        const float iw = clip.w != 0.0f ? 1.0f / clip.w : 0.0f;
        const float nx = clip.x * iw, ny = clip.y * iw;
        return {(nx + 1.0f) * 0.5f * width, (1.0f - ny) * 0.5f * height, glm::dot(viewDepth, p)};
    }
};

class Camera : public Component {
public:
    static constexpr const char* kMainTag = "MainCamera";  // the tag of the camera that draws the view

    bool orthographic = false;
    float fieldOfView = 60.0f;      // vertical, degrees (perspective)
    float orthographicSize = 5.0f;  // half the view height in world units (orthographic)
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    float depth = 0.0f;  // cameras render in increasing depth
    Color clearColor{0.45f, 0.62f, 0.85f, 1.0f};
    bool clearColorBuffer = true;        // false: only depth is cleared (overlay cameras)
    uint32_t cullingMask = 0xffffffffu;  // bit n set: objects on layer n are seen and drawn

    // The enabled, active camera tagged "MainCamera" (lowest depth first), or nullptr. Kept for the
    // frame and looked up again when a camera is switched on or off, or in the next frame (a tag or
    // depth changed mid-frame shows from the next frame).
    static Camera* Main();

    ~Camera() override;
    void OnActivate() override;
    void OnDeactivate() override;

    // Width / height of the screen the camera draws to.
    static float ScreenAspect();
    Mat4 ViewMatrix() const;
    Mat4 ProjectionMatrix(float aspect) const;
    Mat4 ProjectionMatrix() const { return ProjectionMatrix(ScreenAspect()); }

    // The ray from the camera through a screen pixel (screen of ScreenWidth x ScreenHeight).
    Ray ScreenPointToRay(const Vec2& screenPixel) const;
    // Pixel position (x, y) and distance in front of the camera (z; negative behind it).
    Vec3 WorldToScreenPoint(const Vec3& world) const { return Projection().Project(world); }
    // The view and projection combined for the camera's current pose, lens and the screen size;
    // built again only when one of them changed since the last call.
    const ScreenProjection& Projection() const;

private:
    struct ProjectionKey {
        Vec3 position{0, 0, 0};
        Quat rotation{1, 0, 0, 0};
        float fieldOfView = 0, orthographicSize = 0, nearClip = 0, farClip = 0;
        int width = 0, height = 0;
        bool orthographic = false;
        bool operator==(const ProjectionKey&) const = default;
    };
    mutable ProjectionKey projectionKey_;
    mutable ScreenProjection projection_;
};

}  // namespace dw
