// The rail-yard kit: track with sleepers and ballast, buffer stops, freight wagons, containers, a signal
// box, sheds, signals, floodlight masts, platforms and palisade fences, merged into one mesh per
// material, with a box collider for every solid piece. Trains are built as meshes of their own.
#pragma once

#include <string>
#include <vector>

#include "content/mesh/MeshBuilder.h"
#include "content/world/SceneryParts.h"
#include "platform/core/Color.h"
#include "platform/core/Math.h"

namespace dw {

class GameObject;
class World;

// Positions and lengths of track, fences and platforms are in world units; the pieces themselves
// (wagons, containers, signals, the signal box) are modelled in metres and shrunk by `scale` (world
// units per metre), like the street kit. Yaw is in degrees about y; a piece's length runs along its
// local z.
class RailKit {
public:
    enum class Wagon { Van, Open, Tank, Flat };
    using Solid = SceneryParts::Solid;

    static constexpr float kGauge = 1.435f;           // metres between the rails
    static constexpr float kWagonLength = 14.0f;      // metres over the buffers of one wagon
    static constexpr float kWagonWidth = 2.9f;        // metres
    static constexpr float kWagonHeight = 4.0f;       // metres above the rail
    static constexpr float kContainerLength = 6.06f;  // metres: a twenty-foot box
    static constexpr float kContainerWidth = 2.44f;
    static constexpr float kContainerHeight = 2.59f;

    explicit RailKit(float scale);

    // A straight track from `a` to `b` (on the ground): ballast bed, sleepers and two rails, walked
    // over (no collider).
    void AddTrack(const Vec3& a, const Vec3& b);
    // A buffer stop at the end of a track, facing along local -z (trains come from -z).
    void AddBufferStop(const Vec3& base, float yaw);
    // One freight wagon standing on a track at `center` (on the rail head's level), length along
    // local z.
    void AddWagon(const Vec3& center, float yaw, Wagon kind, const Color& paint);
    // A shipping container of `lengthFeet` 20 or 40 on the ground; `tier` 1 stands on another one.
    void AddContainer(const Vec3& center, float yaw, const Color& paint, int lengthFeet = 20, int tier = 0);
    // The signal box: a brick base, a glazed operating floor, a hipped roof and an outside stair,
    // its windows facing local -z.
    void AddSignalBox(const Vec3& base, float yaw);
    // A corrugated shed: its front wall's foot centre is `front`, it extends behind along local +z
    // and has a large door in the front; sizes in world units.
    void AddShed(const Vec3& front, float yaw, float width, float depth, float height, const Color& cladding);
    // A colour-light signal on a post, its lamps facing local -z; `aspect` 0 red, 1 yellow, 2 green.
    void AddSignal(const Vec3& base, float yaw, int aspect);
    // A tall floodlight mast with a bank of lamps facing local -z.
    void AddFloodlight(const Vec3& base, float yaw);
    // A low platform slab with a yellow line along its edges (walked over, no collider).
    void AddPlatform(const Vec3& center, const Vec2& size);
    // A palisade fence of steel pales from `a` to `b` (on the ground), solid.
    void AddFence(const Vec3& a, const Vec3& b);
    // A stack of spare sleepers, solid.
    void AddSleeperStack(const Vec3& base, float yaw);
    // A relay cabinet beside the line, solid.
    void AddCabinet(const Vec3& base, float yaw);
    // A cable drum lying on its side, solid.
    void AddCableDrum(const Vec3& base, float yaw);
    // A patch of gravel or concrete on the ground, `size` in world units, no collider.
    void AddGround(const Vec3& center, const Vec2& size, const Color& color);

    // Pieces added after this go to a district of the distance: meshes of their own that cast no
    // shadows and get no colliders, so the renderer culls each district by its own bounds.
    void BeginDistance();
    void EndDistance() { distant_ = false; }

    // A train of a locomotive and `wagons` wagons as one mesh, its front at the origin and its length
    // along local -z (it drives along +z); returns the length in world units.
    static float BuildTrain(MeshBuilder& b, float scale, int wagons, const Color& loco, unsigned seed);

    // Points a floodlight's light sits at (world), in the order the masts were added.
    const std::vector<Vec3>& LampLights() const { return lampLights_; }
    const std::vector<Solid>& Solids() const { return solids_; }

    // Creates one static object per material under `parent` (may be null) and empties the builders.
    void BuildMeshes(World& w, GameObject* parent);
    // One static box collider per solid piece under `parent`, each an obstacle to the bake.
    void BuildColliders(World& w, GameObject* parent) const;

private:
    struct Builders {
        MeshBuilder props, clad, bed, lamps;
    };
    Builders& Active() { return distant_ ? far_.back() : near_; }
    void AddSolid(const char* name, const Vec3& at, float yaw, const Vec3& localCenterMetres,
                  const Vec3& sizeMetres);
    static Mat4 Placement(const Vec3& at, float yaw, float scale);

    float scale_;
    Builders near_;
    std::vector<Builders> far_;
    bool distant_ = false;
    std::vector<Vec3> lampLights_;
    std::vector<Solid> solids_;
};

}  // namespace dw
