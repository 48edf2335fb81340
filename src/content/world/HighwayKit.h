// The highway kit: concrete barriers, sound walls, guard rails, overpasses, sign gantries, tall lamps
// and lorries, merged into one mesh per material, with a box collider for every solid piece.
#pragma once

#include <vector>

#include "content/mesh/MeshBuilder.h"
#include "content/world/StreetKit.h"
#include "platform/core/Color.h"
#include "platform/core/Math.h"

namespace dw {

class GameObject;
class World;

// Like the street kit, positions are in world units and the details are modelled in metres and
// shrunk by `scale` (world units per metre). Yaw is in degrees about y.
class HighwayKit {
public:
    using Solid = StreetKit::Solid;

    explicit HighwayKit(float scale = 1.0f);

    // A flat strip of concrete paving on the road, axis-aligned, `size` in world units.
    void AddPaving(const Vec3& center, const Vec2& size, const Color& color);
    // A row of concrete safety barriers from `a` to `b` on the road.
    void AddJerseyBarrier(const Vec3& a, const Vec3& b);
    // Concrete posts and panels `height` world units tall from `a` to `b`.
    void AddSoundWall(const Vec3& a, const Vec3& b, float height);
    // A steel rail on short posts from `a` to `b`; `solid` gives it a collider.
    void AddGuardRail(const Vec3& a, const Vec3& b, bool solid = true);
    // A bridge carrying a cross street over the highway: its deck `height` world units up, `span`
    // long along local z, centred on `center`; piers at both ends and two in the middle. No collider.
    void AddOverpass(const Vec3& center, float yaw, float span, float height);
    // A sign gantry spanning `span` world units along local z over the road, its signs high above the
    // follow camera; its posts are solid.
    // Returns where the middle of its beam is (world), for the signs hung on it.
    Vec3 AddGantry(const Vec3& center, float yaw, float span);
    // A tall lamp with an arm to each side along local x; the pole is solid.
    void AddHighwayLamp(const Vec3& base, float yaw);
    // An articulated lorry: cab at local +z, its trailer behind.
    void AddLorry(const Vec3& center, float heading, const Color& cab, const Color& trailer);
    // Red and blue lamps on the roof of a street-kit car at `center`.
    void AddLightBar(const Vec3& center, float heading);
    // Loose debris on the road, walked through: a tyre, a box.
    void AddTyre(const Vec3& base, float yaw);
    void AddCrate(const Vec3& base, float yaw, bool solid);
    // The frame and posts of a roadside billboard `width` world units wide; the sign goes at the
    // returned point (world, facing local -z).
    Vec3 AddBillboardFrame(const Vec3& base, float yaw, float width);

    // Points the lamps' lights sit at (world), in the order the lamps were added.
    const std::vector<Vec3>& LampLights() const { return lampLights_; }
    const std::vector<Solid>& Solids() const { return solids_; }

    // Creates one static object per material under `parent` (may be null) and empties the builders.
    void BuildMeshes(World& w, GameObject* parent);
    // One static box collider per solid piece under `parent`, each marked as an obstacle to the bake.
    void BuildColliders(World& w, GameObject* parent) const;

private:
    void At(MeshBuilder& b, const Vec3& at, float yaw) const;
    void AddSolid(const char* name, const Vec3& at, float yaw, const Vec3& localCenter, const Vec3& size);

    float scale_;
    MeshBuilder concrete_, metal_, glow_;
    std::vector<Vec3> lampLights_;
    std::vector<Solid> solids_;
};

}  // namespace dw
