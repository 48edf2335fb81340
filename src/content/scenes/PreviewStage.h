// The stage the preview scenes share: sky, sun with shadows, a camera and a 30 × 30 ground with a
// collider.
#pragma once

#include "platform/core/Color.h"
#include "platform/core/Math.h"

namespace dw {

class GameObject;
class World;

class PreviewStage {
public:
    struct Objects {
        GameObject* ground;  // for a scene that adds more to it (a navigation surface)
        GameObject* camera;
    };
    static Objects Build(World& w, const Vec3& sunEuler, const Vec3& cameraAt, const Vec3& lookAt,
                         const Color& groundColor);
};

}  // namespace dw
