// A camera: perspective or orthographic projection from its object's pose, and screen/world mapping.
// Screen points are pixels with the origin at the top-left corner and y growing downward.
#pragma once

#include <cstdint>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Ray.h"

namespace dw {

class Camera : public Component {
public:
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
    Vec3 WorldToScreenPoint(const Vec3& world) const;
};

}  // namespace dw
