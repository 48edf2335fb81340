// The city-street kit: buildings with shop fronts, sidewalks, markings and street furniture, merged into
// one mesh per material (and one per material for the distant city), with a box collider for every
// solid piece.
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

// Positions and building sizes are in world units; the human-sized details (doors, awnings, lamps,
// cars, benches) are modelled in metres and shrunk by `scale` (world units per metre), so one kit
// dresses both a street at full size and a map at its figures' scale. Yaw is in degrees about y.
class StreetKit {
public:
    struct Building {
        float width = 8, depth = 8, height = 8;  // world units; the front faces the street
        Color wall{1, 1, 1, 1};
        Color awning{1, 1, 1, 1};
        bool hasAwning = true;
        bool hasShopFront = true;    // false: a plain block for the distance (walls and roof only)
        const char* sign = nullptr;  // shop name over the front, capital letters and spaces
        bool isSolid = true;         // gets a collider
    };
    using Solid = SceneryParts::Solid;

    explicit StreetKit(float scale = 1.0f);

    // A building whose front wall's foot centre is `front`; it extends behind the front along local +z
    // (yaw 0: the front faces -z).
    void AddBuilding(const Building& b, const Vec3& front, float yaw);
    // A slab of paving with a kerb round its rim; `center` is on the road surface.
    void AddSidewalk(const Vec3& center, const Vec2& size, const Color& paving = {0.74f, 0.72f, 0.68f});
    // Zebra stripes across a road: `center` on the road, the walk along local z, `width` across it.
    void AddCrossing(const Vec3& center, float length, float width, float yaw);
    // A dashed centre line from `a` to `b` (on the road surface).
    void AddDashedLine(const Vec3& a, const Vec3& b, const Color& color);
    // A plain painted strip (edge or stop line) from `a` to `b`.
    void AddLine(const Vec3& a, const Vec3& b, float widthMetres, const Color& color);
    // A painted or grass patch on the ground (no kerb).
    void AddPatch(const Vec3& center, const Vec2& size, const Color& color);

    // A flat irregular stain (blood, oil) of about `radius` world units.
    void AddStain(const Vec3& center, float radius, const Color& color);
    void AddManhole(const Vec3& center);
    // A painted lane arrow pointing along local +z.
    void AddArrow(const Vec3& center, float yaw);

    // A street lamp; its arm reaches along local +z.
    void AddLamp(const Vec3& base, float yaw);
    void AddTree(const Vec3& base, float size);
    void AddCar(const Vec3& center, float heading, const Color& paint);
    void AddHydrant(const Vec3& base);
    void AddBin(const Vec3& base, const Color& color);
    // A bench facing local -z.
    void AddBench(const Vec3& base, float yaw);
    // A hexagonal planter with a bush.
    void AddPlanter(const Vec3& base);
    void AddCone(const Vec3& base, float yaw, const Color& color);
    void AddBarrel(const Vec3& base, const Color& color);
    // A news kiosk: a booth with a counter window facing local -z, a sloped roof and a sign.
    void AddKiosk(const Vec3& base, float yaw, const char* sign);
    // A row of striped concrete barriers with a wire fence on top, `length` along local x.
    void AddBarricade(const Vec3& center, float length, float yaw);
    // A sign panel without posts (on a gantry, a bridge or a billboard frame), its centre at `center`,
    // the text facing local -z in letters of `pixelMetres` pixels; no collider.
    void AddPanelSign(const Vec3& center, float yaw, const char* text, const Color& board, const Color& ink,
                      float pixelMetres);
    // A free-standing sign board on two posts, the text facing local -z.
    void AddSignBoard(const Vec3& base, float yaw, const char* text, const Color& board, const Color& ink);

    // Buildings added after this go to a district of the distant city: meshes of its own that cast no
    // shadow, so the renderer culls each district by its own bounds.
    void BeginDistrict();
    // Buildings added after this are near scenery again.
    void EndDistricts() { distant_ = false; }

    // Traffic signals on a pole, facing local -z.
    void AddTrafficLight(const Vec3& base, float yaw);
    // A bus shelter open towards local -z.
    void AddBusStop(const Vec3& base, float yaw);
    // A raised bed of flowers, axis-aligned, `size` in world units.
    void AddFlowerBed(const Vec3& center, const Vec2& size);
    // Flames, smoke and a glow lighting `glowRange` world units round `at` (world), sized by `scale`
    // (world units per metre).
    static void AddFire(World& w, GameObject* parent, const Vec3& at, float scale, float glowRange);

    // Points a lamp's light sits at (world), in the order the lamps were added.
    const std::vector<Vec3>& LampLights() const { return lampLights_; }
    const std::vector<Solid>& Solids() const { return solids_; }
    float Scale() const { return scale_; }

    // Creates one static object per material under `parent` (may be null) and empties the builders.
    void BuildMeshes(World& w, GameObject* parent);
    // With `units` > 0, BuildMeshes cuts the near city's meshes into square cells of that size (one
    // object per material and cell, each culled on its own); 0 (the default) keeps one per material.
    void SetCellSize(float units) { cellSize_ = units; }
    // One static box collider per solid piece under `parent`, each marked as an obstacle to the bake.
    void BuildColliders(World& w, GameObject* parent) const;

private:
    // Places the next shapes at `at` turned by `yaw`, with metres scaled to world units.
    void At(MeshBuilder& b, const Vec3& at, float yaw) const;
    void AddSolid(const char* name, const Vec3& at, float yaw, const Vec3& localCenter, const Vec3& size);
    static Mat4 Placement(const Vec3& at, float yaw, float scale);
    // Block letters of `text` centred on (0, y, z) of `base`, facing its -z; `pixel` is a letter pixel
    // in base units. Leaves the builder placed at `base`.
    void Letters(MeshBuilder& b, const Mat4& base, const char* text, float y, float z, float pixel,
                 const Color& ink);

    float scale_;
    struct District {
        MeshBuilder walls, trims;
    };
    MeshBuilder walls_, trims_, marks_, walks_, glass_;
    std::vector<District> districts_;
    bool distant_ = false;
    float cellSize_ = 0.0f;
    std::vector<Vec3> lampLights_;
    std::vector<Solid> solids_;
};

}  // namespace dw
