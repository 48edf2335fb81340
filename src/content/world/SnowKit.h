// The snow kit: pines, log cabins and sheds, fences, snowbanks, a frozen pond, tracks in the snow and
// snow caps for parked cars, merged into one mesh per material, with a box collider for every solid
// piece.
#pragma once

#include <vector>

#include "content/mesh/MeshBuilder.h"
#include "content/world/StreetKit.h"
#include "platform/core/Color.h"
#include "platform/core/Math.h"

namespace dw {

class GameObject;
class World;

// Like the street kit, positions are in world units and the human-sized details are modelled in
// metres and shrunk by `scale` (world units per metre). Yaw is in degrees about y.
class SnowKit {
public:
    using Solid = StreetKit::Solid;

    explicit SnowKit(float scale = 1.0f);

    // A snow-laden pine of about `size` (1: some 5 m tall); `solid` gives its trunk a collider.
    void AddPine(const Vec3& base, float size, bool solid = true);
    // A log cabin whose front wall's foot centre is `front`, extending behind it along local +z (yaw 0:
    // the door faces -z). Sizes in world units; a gable roof under snow, a chimney, lit windows.
    void AddCabin(const Vec3& front, float yaw, float width, float depth, const Color& logs);
    // A plank shed with a lean-to roof, same placement rule as the cabin.
    void AddShed(const Vec3& front, float yaw, float width, float depth, const Color& planks);
    // A rail fence from `a` to `b` (on the ground), snow on its rails.
    void AddFence(const Vec3& a, const Vec3& b);
    // A heap of ploughed snow, `size` in world units (x, height, z), turned by yaw.
    void AddSnowbank(const Vec3& center, const Vec3& size, float yaw, bool solid = true);
    // A frozen pond of `radius` world units: ice with cracks, a rim of snow. Walkable, no collider.
    void AddPond(const Vec3& center, float radius);
    // A ploughed or trodden stretch of packed snow, axis-aligned, `size` in world units.
    void AddPackedSnow(const Vec3& center, const Vec2& size);
    // Two tyre ruts (or one trodden path when `ruts` is false) from `a` to `b` on the ground.
    void AddTrack(const Vec3& a, const Vec3& b, bool ruts);
    // Snow lying on a parked car of the street kit (same centre and heading).
    void AddCarSnow(const Vec3& center, float heading);
    // A flat layer of snow on a roof top at height `top`, `size` world units.
    void AddRoofSnow(const Vec3& center, const Vec2& size, float yaw);
    void AddSnowman(const Vec3& base, float yaw);
    // Split logs stacked along local x.
    void AddWoodpile(const Vec3& base, float yaw);
    // A far hill under snow (no collider).
    void AddHill(const Vec3& center, float radius, float height);

    // Pines, snow and hills added after this go to a district of the distant scenery: meshes of its
    // own that cast no shadow, so the renderer culls each district by its own bounds.
    void BeginDistrict();
    // Pieces added after this are near scenery again.
    void EndDistricts() { distant_ = false; }

    const std::vector<Solid>& Solids() const { return solids_; }

    // Creates one static object per material under `parent` (may be null) and empties the builders.
    void BuildMeshes(World& w, GameObject* parent);
    // One static box collider per solid piece under `parent`, each marked as an obstacle to the bake.
    void BuildColliders(World& w, GameObject* parent) const;

private:
    void At(MeshBuilder& b, const Vec3& at, float yaw) const;
    void AddSolid(const char* name, const Vec3& at, float yaw, const Vec3& localCenter, const Vec3& size);

    MeshBuilder& Wood() { return distant_ ? districts_.back().wood : wood_; }
    MeshBuilder& Snow() { return distant_ ? districts_.back().snow : snow_; }

    float scale_;
    struct District {
        MeshBuilder wood, snow;
    };
    MeshBuilder wood_, snow_, ground_, ice_, glow_;
    std::vector<District> districts_;
    bool distant_ = false;
    std::vector<Solid> solids_;
};

}  // namespace dw
