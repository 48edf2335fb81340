// Static access to the current world's physics, for game code: queries, layers and gravity.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/Ray.h"

namespace dw {

class CapsuleCollider;
class Collider;

class Physics {
public:
    static constexpr uint32_t kAllLayers = 0xffffffffu;
    static constexpr uint32_t LayerBit(int layer) { return layer >= 0 && layer < 32 ? 1u << layer : 0u; }

    static Vec3 Gravity();
    static void SetGravity(const Vec3& g);
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);

    // Colliders overlapping the sphere, in creation order (stable from run to run); `out` is
    // cleared first. Triggers are included unless hitTriggers is false.
    static int OverlapSphere(const Vec3& centre, float radius, std::vector<Collider*>& out,
                             uint32_t layerMask = kAllLayers, bool hitTriggers = true);
    // The closest hit along the ray within maxDistance.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = 1e6f,
                        uint32_t layerMask = kAllLayers, bool hitTriggers = true);
    static bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance = 1e6f,
                        uint32_t layerMask = kAllLayers, bool hitTriggers = true);
    // The capsule's slide move (see PhysicsSystem::MoveCharacter); returns the reachable position.
    static Vec3 MoveCharacter(const CapsuleCollider& capsule, const Vec3& from, const Vec3& delta);
};

}  // namespace dw
