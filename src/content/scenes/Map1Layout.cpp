// The first map as a place: a barricaded crossroads among shop rows, dressed from the street kit, with
// the city running on beyond the barricades and the light of a clear day.
#include "content/scenes/Map1Layout.h"

#include <cmath>

#include "content/Palette.h"
#include "content/mesh/MeshBuilder.h"
#include "content/mesh/MeshCells.h"
#include "content/scenes/MatchScene.h"
#include "content/tex/TextureFactory.h"
#include "content/world/StreetKit.h"
#include "platform/core/World.h"
#include "platform/nav/NavMeshModifier.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"

namespace dw {

namespace {

constexpr float kHalfSize = Map1Layout::kHalfSize;
constexpr float kMetre = 0.42f;  // world units per metre: the figures' scale
// Cells the ground and the near city's meshes are cut into, so a view draws only those around it.
constexpr float kGroundCell = 20.0f;
constexpr float kSceneryCell = 15.0f;
constexpr float kRoadHalf = 3.2f;   // the two main roads cross at the centre, |x| or |z| below this
constexpr float kBlockNear = 5.5f;  // inner blocks' buildings stand from here ...
constexpr float kBlockFar = 11.5f;  // ... to here on both axes, their sidewalks 0.9 further out
constexpr float kRowFront = 15.2f;  // the fronts of the boundary rows
constexpr float kKerb = 0.15f * kMetre;

using P = Palette;

// A building of the block: its front's foot (x, z on the ground plane), yaw (0: the front faces -z and
// the building extends to +z; 90: faces -x; -90: faces +x; 180: faces +z) and its look.
struct BuildingRow {
    float x, z, yaw;
    float width, depth, height;
    Color wall, awning;
    bool hasAwning;
    const char* sign;
};
constexpr BuildingRow kBuildings[] = {
    // Inner blocks, low so the camera above and behind the hero sees over them.
    {-7.0f, kBlockNear, 0, 3.0f, 6.0f, 1.9f, P::kBrick, P::kAwningRed, true, "BOLT BURGER"},
    {-10.0f, kBlockNear, 0, 3.0f, 6.0f, 2.1f, P::kCream, P::kAwningBlue, true, "BOOKS"},
    {7.0f, -kBlockFar, 0, 3.0f, 6.0f, 2.5f, P::kSand, P::kAwningBlue, true, "SUNNY MART"},
    {10.0f, -kBlockFar, 0, 3.0f, 6.0f, 2.2f, P::kMint, P::kAwningRed, true, "PIXEL PIZZA"},
    {-8.5f, -kBlockFar, 0, 6.0f, 6.0f, 2.3f, P::kSlate, P::kAwningRed, true, "TOP TYRES"},
    // The north row, facing the block.
    {-17.8f, kRowFront, 0, 5.2f, 6.0f, 8.0f, P::kTeal, P::kAwningRed, true, "HOTEL"},
    {-12.4f, kRowFront, 0, 5.6f, 6.0f, 5.5f, P::kBrick, P::kAwningBlue, true, "HOT DONUTS"},
    {-7.4f, kRowFront, 0, 4.4f, 6.0f, 9.5f, P::kCream, P::kAwningRed, true, "GYM 24"},
    {7.2f, kRowFront, 0, 4.8f, 6.0f, 6.5f, P::kSand, P::kAwningRed, true, "CORNER CAFE"},
    {12.2f, kRowFront, 0, 5.2f, 6.0f, 10.0f, P::kSlate, P::kAwningBlue, true, "LUCKY LAUNDRY"},
    {17.8f, kRowFront, 0, 6.0f, 6.0f, 7.0f, P::kMint, P::kAwningBlue, true, "FLOWERS"},
    // The east row (facing -x) and the west row (facing +x), north to south.
    {kRowFront, 12.2f, 90, 6.0f, 6.0f, 6.0f, P::kBrick, P::kAwningBlue, true, "DINER"},
    {kRowFront, 6.9f, 90, 4.6f, 6.0f, 8.5f, P::kCream, P::kAwningRed, false, nullptr},
    {kRowFront, -7.2f, 90, 5.2f, 6.0f, 7.5f, P::kTeal, P::kAwningRed, true, "PHARMACY"},
    {kRowFront, -13.0f, 90, 6.4f, 6.0f, 5.0f, P::kSand, P::kAwningBlue, true, "TOYS"},
    {-kRowFront, 12.2f, -90, 6.0f, 6.0f, 7.0f, P::kSand, P::kAwningRed, true, "BAKERY"},
    {-kRowFront, 6.9f, -90, 4.6f, 6.0f, 5.0f, P::kSlate, P::kAwningBlue, true, "PETS"},
    {-kRowFront, -7.2f, -90, 5.2f, 6.0f, 9.0f, P::kMint, P::kAwningBlue, false, nullptr},
    {-kRowFront, -13.0f, -90, 6.4f, 6.0f, 6.0f, P::kBrick, P::kAwningRed, true, "MUSIC"},
};

// Barricades close the streets where they leave the block, and a fence runs along the south side.
struct BarricadeRow {
    float x, z, length, yaw;
};
constexpr BarricadeRow kBarricades[] = {
    {0, kHalfSize + 0.5f, 10.8f, 0},  // from the north row's corner shops on either side
    {kHalfSize + 0.5f, 0, 9.6f, 90},
    {-kHalfSize - 0.5f, 0, 9.6f, 90},
    {0, -kHalfSize - 0.5f, 2 * kHalfSize + 2.0f, 0},
};

constexpr float kParked = kRoadHalf - 0.55f;    // a parked car's centre off the road's middle
constexpr float kKerbSide = kRoadHalf + 0.35f;  // lamps and hydrants stand just behind the kerb

struct CarRow {
    float x, z, heading;
    Color paint;
};
constexpr CarRow kCars[] = {
    {kParked, 9.0f, 0, P::kCarRed},
    {-kParked, -9.5f, 180, P::kCarBlue},
    {-10.0f, kParked, 90, P::kCarYellow},
    {10.5f, -kParked, -90, P::kCarRed},
    {-kParked, 11.4f, 180, P::kMint},
    {9.0f, 13.3f, 92, P::kCarBlue},
    {2.1f, 2.5f, 35, {0.30f, 0.24f, 0.22f}},  // a burnt-out wreck at the crossroads
    // Beyond the fence: a car park.
    {-10.0f, -18.0f, 0, P::kCarYellow},
    {-7.0f, -18.2f, 4, P::kCarBlue},
    {-1.5f, -18.0f, 0, P::kCream},
    {6.0f, -18.1f, -3, P::kCarRed},
    {9.0f, -18.0f, 0, P::kMint},
};

// Points on the ground plane: lamps (arm turned by yaw), trees (size), benches (yaw) and the rest.
struct PropRow {
    float x, z, value;
};
constexpr PropRow kLamps[] = {
    {kKerbSide, 7.5f, -90}, {-kKerbSide, 9.5f, 90},  {kKerbSide, -9.5f, -90}, {-kKerbSide, -7.5f, 90},
    {9.5f, kKerbSide, 180}, {-7.5f, kKerbSide, 180}, {7.5f, -kKerbSide, 0},   {-9.5f, -kKerbSide, 0},
    {14.7f, 9.0f, -90},     {-14.7f, -9.0f, 90},
};
constexpr PropRow kTrees[] = {
    {3.9f, 11.0f, 1.0f},  {11.0f, 3.9f, 1.1f},   {10.6f, 10.6f, 1.25f},  {-4.0f, 7.0f, 0.9f},
    {3.9f, -6.8f, 1.0f},  {-11.0f, -3.9f, 1.0f}, {-12.0f, -22.0f, 1.4f}, {-6.0f, -23.0f, 1.6f},
    {0.5f, -22.5f, 1.3f}, {7.0f, -23.5f, 1.5f},  {12.5f, -22.0f, 1.4f},  {-2.5f, -27.0f, 1.7f},
};
constexpr PropRow kBenches[] = {{8.5f, 4.6f, 0}, {11.9f, 8.0f, -90}, {-14.7f, 9.5f, -90}};
constexpr PropRow kHydrants[] = {{-kKerbSide, 10.5f, 0}, {6.5f, -kKerbSide, 0}, {14.6f, -5.3f, 0}};
constexpr PropRow kBins[] = {{7.4f, 3.6f, 0}, {-3.6f, -10.5f, 1}, {-13.0f, 14.6f, 0}, {12.2f, -14.6f, 1}};
constexpr PropRow kPlanters[] = {{8.6f, 8.6f, 0}, {-11.9f, 4.2f, 0}};
// Signals on the four corners of the crossroads, each facing the traffic coming in on its right.
constexpr PropRow kSignals[] = {{kKerbSide, kKerbSide, 180},
                                {-kKerbSide, kKerbSide, 90},
                                {-kKerbSide, -kKerbSide, 0},
                                {kKerbSide, -kKerbSide, -90}};
constexpr PropRow kCones[] = {{-1.6f, 7.4f, 10}, {-0.9f, 8.3f, 50}, {-2.2f, 8.9f, 80}, {-1.5f, 9.9f, 20}};
// Stains and wear on the road: x, z, radius.
constexpr PropRow kBlood[] = {
    {-1.2f, 2.9f, 0.45f}, {-12.8f, 13.0f, 0.5f}, {13.2f, -1.0f, 0.4f}, {-4.5f, -13.4f, 0.35f}};
constexpr PropRow kOil[] = {
    {2.4f, 2.0f, 0.8f}, {2.0f, 9.5f, 0.5f}, {-9.0f, 1.6f, 0.6f}, {9.5f, -13.2f, 0.5f}};
constexpr PropRow kManholes[] = {{1.6f, -6.0f, 0}, {-6.5f, 1.4f, 0}, {7.5f, 13.3f, 0}, {0.4f, 12.0f, 0}};

}  // namespace

// Sun, sky and fog of a clear day.
void Map1Layout::BuildAtmosphere(World& w) {
    RenderSettings::Reset();
    // Ambient bright enough that figures in a building's shadow keep their colours and faces.
    RenderSettings::ambientLight = {0.60f, 0.64f, 0.74f};
    RenderSettings::fogColor = Palette::kSky;
    RenderSettings::fogStartDistance = 24.0f;
    RenderSettings::fogEndDistance = 60.0f;
    GameObject* sun = w.CreateObject("Sun");
    sun->transform().SetEulerAngles({58, -40, 0});
    auto* light = sun->AddComponent<Light>();
    light->type = LightType::Directional;
    light->color = Palette::kSun;
    light->intensity = 0.9f;
    light->shadows = LightShadows::Hard;
}

namespace {

Material Textured(const TextureRef& t) {
    Material m;
    m.mainTexture = t;
    return m;
}

// The street between two points: sidewalks on both sides of a road of half width kRoadHalf.
void StreetBeyond(StreetKit& kit, const Vec3& from, const Vec3& to) {
    const Vec3 d = to - from;
    const bool alongZ = std::abs(d.z) > std::abs(d.x);
    const Vec3 mid = 0.5f * (from + to);
    const float len = glm::length(d);
    for (int side = -1; side <= 1; side += 2) {
        const float off = side * (kRoadHalf + 0.95f);
        if (alongZ)
            kit.AddSidewalk(mid + Vec3(off, 0, 0), {1.9f, len});
        else
            kit.AddSidewalk(mid + Vec3(0, 0, off), {len, 1.9f});
    }
    kit.AddDashedLine(from, to, P::kRoadLine);
}

// A deterministic value in [0, 1) for a cell of the distant city.
float Hash(int a, int b) {
    const unsigned h = static_cast<unsigned>(a * 73856093) ^ static_cast<unsigned>(b * 19349663);
    return static_cast<float>((h * 2654435761u) >> 8 & 0xffff) / 65536.0f;
}

constexpr Color kWallColors[] = {P::kBrick, P::kSand, P::kTeal, P::kCream, P::kSlate, P::kMint};

// What lies beyond the walls: the streets run on between shop rows, and blocks of a denser city fill
// the distance until the fog takes them.
void BuildBeyond(StreetKit& kit, float y) {
    const float far = 58.0f;  // the fog has swallowed everything by here
    const Vec3 dirs[] = {{0, 0, 1}, {1, 0, 0}, {-1, 0, 0}, {0, 0, -1}};
    for (const Vec3& dir : dirs) {
        kit.BeginDistrict();
        const Vec3 side(dir.z, 0, -dir.x);  // to the right of the street, walking out
        StreetBeyond(kit, Vec3(0, y, 0) + dir * (kHalfSize + 0.9f), Vec3(0, y, 0) + dir * far);
        // Shop rows on both sides, facing the street, from just past the boundary rows outwards.
        for (int s = -1; s <= 1; s += 2) {
            float t = kHalfSize + 6.5f;
            int i = 0;
            while (t < far - 8) {
                const float wdt = 5.5f + 2.5f * Hash(i, s + 7 * static_cast<int>(dir.x + 3 * dir.z));
                StreetKit::Building b;
                b.width = wdt;
                b.depth = 7.0f;
                b.height = 5.0f + 9.0f * Hash(i + 11, s * 5 + static_cast<int>(dir.z * 2 + dir.x));
                b.wall = kWallColors[(i * 5 + (s + 1) + static_cast<int>(dir.x * 2 + dir.z * 3 + 6)) % 6];
                b.awning = (i + s) % 2 ? P::kAwningRed : P::kAwningBlue;
                b.hasAwning = (i % 3) != 1;
                b.hasShopFront = i < 3;  // the ones seen through the barricades
                b.isSolid = false;
                const Vec3 front = Vec3(0, y, 0) + dir * (t + 0.5f * wdt) + side * (s * (kRoadHalf + 1.9f));
                // The front faces the street: towards -side for s = +1.
                const Vec3 facing = side * static_cast<float>(-s);
                const float yaw = glm::degrees(std::atan2(-facing.x, -facing.z));
                kit.AddBuilding(b, front, yaw);
                t += wdt + 0.1f;
                ++i;
            }
        }
    }
    // The distant city: a block grid in the four quarters between the streets.
    for (int q = 0; q < 4; ++q) {
        kit.BeginDistrict();
        const int sx = q & 1 ? 1 : -1, sz = q & 2 ? 1 : -1;
        for (int ix = 1; ix <= 5; ++ix) {
            for (int iz = 1; iz <= 5; ++iz) {
                const int gx = sx * ix, gz = sz * iz;
                const float cx = gx * 10.0f + (gx > 0 ? 5.0f : -5.0f),
                            cz = gz * 10.0f + (gz > 0 ? 5.0f : -5.0f);
                if (std::abs(cx) < 20 || std::abs(cz) < 20) continue;
                if (glm::length(Vec2(cx, cz)) > far) continue;
                StreetKit::Building b;
                b.width = 7.0f + Hash(gx, gz) * 1.5f;
                b.depth = 7.0f + Hash(gz, gx) * 1.5f;
                b.height = 7.0f + 14.0f * Hash(gx * 3, gz * 7);
                b.wall = kWallColors[static_cast<unsigned>(gx * 7 + gz * 13 + 100) % 6];
                b.hasShopFront = false;
                b.isSolid = false;
                kit.AddBuilding(b, {cx, y, cz - 0.5f * b.depth}, 0);
            }
        }
    }
    kit.EndDistricts();
    // Behind the south fence: a car park and a strip of park.
    kit.AddPatch({0, y, -24.5f}, {30, 7}, P::kGrass);
    // A grass verge with young trees right behind the fence, either side of the road.
    for (int s = -1; s <= 1; s += 2) {
        const float cx = s * 0.5f * (kRoadHalf + 1.9f + kHalfSize + 1.0f);
        kit.AddPatch({cx, y, -16.6f}, {kHalfSize + 1.0f - kRoadHalf - 1.9f, 1.0f}, P::kGrass);
        for (float x = kRoadHalf + 3.0f; x < kHalfSize; x += 4.5f) kit.AddTree({s * x, y, -16.6f}, 0.8f);
    }
    for (int i = -6; i <= 6; ++i)
        kit.AddLine({i * 1.5f, y, -19.0f}, {i * 1.5f, y, -17.0f}, 0.12f, P::kRoadWhite);
}

}  // namespace

// Ground, buildings, sidewalks and street furniture from the street kit: the meshes merged by material,
// one static box collider per solid piece (each an obstacle to the bake), so the navigation mesh is
// baked from the same things the player sees and bumps into. Walk-through scenery (markings, kerbs,
// cones, awnings) has no collider.
void Map1Layout::BuildLayout(World& w) {
    GameObject* city = w.CreateObject("City");
    MatchScene::WalkableSurface(*city);

    // The walkable ground: a slab under the block; its mesh runs on under the city beyond.
    const float span = 2 * kHalfSize + 2;
    GameObject* ground = w.CreateObject("Ground", city);
    ground->transform().SetPosition({0, kGroundY, 0});
    const auto asphalt =
        TextureFactory::Noise("MapAsphalt", 128, {0.66f, 0.68f, 0.72f}, {1, 0.98f, 0.94f}, 24, 3);
    MeshBuilder gm;
    gm.SetUvScale(0.25f).SetColor(P::kAsphalt).Plane({0, 0, 0}, {220, 220}, 2.5f);
    // In cells, so only the ground around the view is drawn.
    for (MeshData& cell : MeshCells::Split(gm.Take(), kGroundCell)) {
        GameObject* piece = w.CreateObject("MapGround", ground);
        piece
            ->AddComponent<MeshRenderer>(std::make_shared<const Mesh>("MapGround", std::move(cell)),
                                         Textured(asphalt))
            ->castShadows = false;
    }
    ground->AddComponent<BoxCollider>(Vec3(span, 1, span), Vec3(0, -0.5f, 0));
    ground->AddComponent<NavMeshModifier>(NavArea::Walkable);

    const float y = kGroundY;
    StreetKit kit(kMetre);
    // Sidewalks round the inner blocks and along the boundary rows.
    const float walkOut = kBlockFar + 0.9f, walkIn = kRoadHalf;
    // The plaza (north-east) is paved in warm sandstone, the shop blocks in grey.
    for (int sx = -1; sx <= 1; sx += 2)
        for (int sz = -1; sz <= 1; sz += 2)
            kit.AddSidewalk({sx * 0.5f * (walkIn + walkOut), y, sz * 0.5f * (walkIn + walkOut)},
                            {walkOut - walkIn, walkOut - walkIn},
                            sx > 0 && sz > 0 ? Color{0.86f, 0.74f, 0.58f} : P::kSidewalk);
    const float rowWalk = kRowFront - 1.0f, rowMid = 0.5f * (kRoadHalf + kRowFront);
    for (int s = -1; s <= 1; s += 2) {
        kit.AddSidewalk({s * rowMid, y, kRowFront - 0.5f}, {kRowFront - kRoadHalf, 1.0f});
        kit.AddSidewalk({s * rowMid, y, -kRowFront + 0.5f}, {kRowFront - kRoadHalf, 1.0f});
        kit.AddSidewalk({kRowFront - 0.5f, y, s * 0.5f * (kRoadHalf + rowWalk)}, {1.0f, rowWalk - kRoadHalf});
        kit.AddSidewalk({-kRowFront + 0.5f, y, s * 0.5f * (kRoadHalf + rowWalk)},
                        {1.0f, rowWalk - kRoadHalf});
    }
    // The crossroads: zebra crossings on every arm, stop lines and centre lines out to the boundary.
    const float cross = kRoadHalf + 0.45f;
    kit.AddCrossing({0, y, cross}, 2 * kRoadHalf, 0.9f, 90);
    kit.AddCrossing({0, y, -cross}, 2 * kRoadHalf, 0.9f, 90);
    kit.AddCrossing({cross, y, 0}, 2 * kRoadHalf, 0.9f, 0);
    kit.AddCrossing({-cross, y, 0}, 2 * kRoadHalf, 0.9f, 0);
    // A yellow box junction in the middle, red bus lanes along the kerbs of the north-south road.
    for (int d = -1; d <= 1; d += 2) {
        kit.AddLine({-kRoadHalf + 0.3f, y, d * (kRoadHalf - 0.3f)},
                    {kRoadHalf - 0.3f, y, d * (kRoadHalf - 0.3f)}, 0.15f, P::kRoadLine);
        kit.AddLine({d * (kRoadHalf - 0.3f), y, -kRoadHalf + 0.3f},
                    {d * (kRoadHalf - 0.3f), y, kRoadHalf - 0.3f}, 0.15f, P::kRoadLine);
        kit.AddLine({-kRoadHalf + 0.3f, y, d * (kRoadHalf - 0.3f)},
                    {kRoadHalf - 0.3f, y, -d * (kRoadHalf - 0.3f)}, 0.15f, P::kRoadLine);
        for (int side = -1; side <= 1; side += 2) {
            const float x = side * (kRoadHalf - 0.45f);
            const float z0 = d * (cross + 1.4f), z1 = d * (kBlockFar + 0.9f);
            kit.AddPatch({x, y, 0.5f * (z0 + z1)}, {0.9f, std::abs(z1 - z0)}, {0.62f, 0.26f, 0.22f});
        }
    }
    for (int s = -1; s <= 1; s += 2) {
        const float stop = s * (cross + 0.75f);
        kit.AddLine({0, y, stop}, {-s * kRoadHalf, y, stop}, 0.4f, P::kRoadWhite);
        kit.AddLine({stop, y, 0}, {stop, y, s * kRoadHalf}, 0.4f, P::kRoadWhite);
        kit.AddDashedLine({0, y, s * (cross + 1.2f)}, {0, y, s * kHalfSize}, P::kRoadLine);
        kit.AddDashedLine({s * (cross + 1.2f), y, 0}, {s * kHalfSize, y, 0}, P::kRoadLine);
    }

    for (const BuildingRow& r : kBuildings) {
        StreetKit::Building b;
        b.width = r.width;
        b.depth = r.depth;
        b.height = r.height;
        b.wall = r.wall;
        b.awning = r.awning;
        b.hasAwning = r.hasAwning;
        b.sign = r.sign;
        kit.AddBuilding(b, {r.x, y, r.z}, r.yaw);
    }
    for (const BarricadeRow& r : kBarricades) kit.AddBarricade({r.x, y, r.z}, r.length, r.yaw);
    for (const CarRow& c : kCars) kit.AddCar({c.x, y, c.z}, c.heading, c.paint);
    const float walk = y + kKerb;
    for (const PropRow& p : kLamps) kit.AddLamp({p.x, walk, p.z}, p.value);
    for (const PropRow& p : kTrees) kit.AddTree({p.x, p.z < -kHalfSize ? y : walk, p.z}, p.value);
    for (const PropRow& p : kBenches) kit.AddBench({p.x, walk, p.z}, p.value);
    for (const PropRow& p : kHydrants) kit.AddHydrant({p.x, walk, p.z});
    for (const PropRow& p : kBins) kit.AddBin({p.x, walk, p.z}, p.value > 0 ? P::kMetal : P::kLeafDark);
    for (const PropRow& p : kPlanters) kit.AddPlanter({p.x, walk, p.z});
    for (const PropRow& p : kCones) kit.AddCone({p.x, y, p.z}, p.value, P::kShirtOrange);
    kit.AddKiosk({5.0f, walk, 5.0f}, 45, "NEWS");
    for (const PropRow& p : kBlood) kit.AddStain({p.x, y, p.z}, p.value, P::kBlood);
    for (const PropRow& p : kOil) kit.AddStain({p.x, y, p.z}, p.value, {0.17f, 0.17f, 0.19f});
    for (const PropRow& p : kManholes) kit.AddManhole({p.x, y, p.z});
    for (int s = -1; s <= 1; s += 2) {
        // Lane arrows towards the crossroads.
        kit.AddArrow({s * 0.5f * kRoadHalf, y, s * -8.0f}, s > 0 ? 180.0f : 0.0f);
        kit.AddArrow({s * 8.0f, y, s * 0.5f * kRoadHalf}, s > 0 ? -90.0f : 90.0f);
    }
    for (const PropRow& p : kSignals) kit.AddTrafficLight({p.x, walk, p.z}, p.value);
    kit.AddBusStop({-9.5f, walk, 4.1f}, 0);
    kit.AddFlowerBed({7.0f, walk, 9.6f}, {0.6f, 2.4f});
    kit.AddFlowerBed({10.2f, walk, 7.0f}, {2.0f, 0.6f});
    kit.AddBarrel({-13.4f, y, -11.0f}, P::kCarRed);
    kit.AddBarrel({-12.8f, y, -11.5f}, P::kAwningBlue);
    kit.AddBarrel({4.6f, walk, -4.4f}, P::kMetal);
    kit.AddSignBoard({10.5f, walk, 11.9f}, 0, "DEADWAVE FM", P::kAwningBlue, P::kCream);

    // The solid pieces inside the walls are baked; the city beyond has no colliders.
    kit.BuildColliders(w, city);
    BuildBeyond(kit, y);
    GameObject* scenery = w.CreateObject("Scenery");
    scenery->AddComponent<NavMeshModifier>(NavArea::Ignore);
    kit.SetCellSize(kSceneryCell);
    kit.BuildMeshes(w, scenery);
    // The wreck at the crossroads and a barrel by it still burn.
    StreetKit::AddFire(w, scenery, {kCars[6].x, y + 1.0f * kMetre, kCars[6].z}, 2.0f * kMetre,
                       8.0f);  // a car burns bigger than a barrel
    StreetKit::AddFire(w, scenery, {4.6f, walk + 1.15f * kMetre, -4.4f}, kMetre, 5.0f);
}

}  // namespace dw
