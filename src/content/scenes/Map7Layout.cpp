// The Snowfield as a place: a fenced field at the snowed-in edge of town, a ploughed lane through it,
// log cabins and sheds, a frozen pond, parked cars under snow, and the pine forest and the village
// roofs beyond, in the pale light of a winter day.
#include "content/scenes/Map7Layout.h"

#include <cmath>

#include "content/Palette.h"
#include "content/mesh/MeshBuilder.h"
#include "content/scenes/MatchScene.h"
#include "content/tex/TextureFactory.h"
#include "content/world/SnowKit.h"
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

using P = Palette;

constexpr float kHalfSize = Map7Layout::kHalfSize;
constexpr float kMetre = 0.42f;      // world units per metre: the figures' scale
constexpr float kLaneHalf = 2.2f;    // the ploughed lane runs north-south, |x| below this
constexpr float kFenceLine = 15.3f;  // the fences stand on this square

constexpr Color kLogs{0.55f, 0.36f, 0.23f};
constexpr Color kLogsRed{0.62f, 0.22f, 0.18f};
constexpr Color kLogsMustard{0.76f, 0.58f, 0.24f};
constexpr Color kLogsBlue{0.34f, 0.44f, 0.55f};
constexpr Color kPlanks{0.60f, 0.46f, 0.32f};

struct CabinRow {
    float x, z, yaw, width, depth;
    Color logs;
    bool shed;
};
constexpr CabinRow kCabins[] = {
    {-9.0f, 5.6f, 0, 5.0f, 4.2f, kLogs, false},       // north-west, its door toward the lane
    {9.5f, -5.6f, 180, 5.0f, 4.2f, kLogsRed, false},  // south-east
    {-9.0f, -7.5f, -90, 3.6f, 2.8f, kPlanks, true},   // the woodshed, south-west
    {12.6f, 2.5f, 90, 3.0f, 2.2f, kPlanks, true},     // a tool shed by the east fence
    // The village beyond the south fence, both sides of the lane.
    {-6.5f, -21.0f, -90, 5.5f, 5.0f, kLogsMustard, false},
    {6.5f, -23.0f, 90, 6.0f, 5.0f, kLogsBlue, false},
    {-6.5f, -29.0f, -90, 5.0f, 5.0f, kLogsRed, false},
    {6.5f, -31.5f, 90, 5.5f, 5.0f, kLogs, false},
    {-13.0f, -24.0f, 0, 4.0f, 3.5f, kLogsBlue, false},
    {13.5f, -26.5f, 0, 4.5f, 4.0f, kLogsMustard, false},
    {-6.5f, -37.0f, -90, 6.0f, 5.0f, kLogsBlue, false},
    {6.5f, -39.0f, 90, 5.0f, 5.0f, kLogsRed, false},
    // A farm north of the field.
    {-10.0f, 24.0f, 0, 7.0f, 5.0f, kLogsRed, false},
    {-3.5f, 27.0f, 90, 4.0f, 3.0f, kPlanks, true},
    {11.0f, 28.0f, 0, 5.0f, 4.5f, kLogs, false},
};

struct CarRow {
    float x, z, heading;
    Color paint;
};
constexpr CarRow kCars[] = {
    {3.0f, -10.5f, 0, P::kCarRed},
    {-3.0f, 10.0f, 180, P::kCarBlue},
    {3.4f, -17.6f, 4, P::kCarYellow},  // outside, by the village
    {-3.2f, 19.0f, 178, P::kMint},
};

struct PropRow {
    float x, z, value;
};
// Pines in the field (size); the forest beyond is drawn from a hash.
constexpr PropRow kPines[] = {
    {-5.0f, -3.5f, 1.0f},  {5.6f, -2.6f, 0.85f},  {-12.6f, 1.8f, 0.9f}, {-5.5f, 12.0f, 1.1f},
    {12.0f, -12.0f, 1.0f}, {-12.8f, 11.5f, 1.2f}, {12.8f, 11.8f, 1.0f}, {-4.5f, -12.6f, 0.95f},
};
// Lamp bases (arm yaw), matching Map7Layout::kLampLights.
constexpr PropRow kLamps[] = {{2.0f, 6.0f, -90}, {-2.0f, -6.0f, 90}, {-9.2f, 4.7f, 180}, {9.0f, -4.7f, 0}};

Material Textured(const TextureRef& t) {
    Material m;
    m.mainTexture = t;
    return m;
}

// A deterministic value in [0, 1) for a cell of the forest.
float Hash(int a, int b) {
    const unsigned h = static_cast<unsigned>(a) * 73856093u ^ static_cast<unsigned>(b) * 19349663u;
    return static_cast<float>((h * 2654435761u) >> 8 & 0xffff) / 65536.0f;
}

// The fences round the field, open only where the lane leaves it; ploughed snow closes the lane.
void BuildFences(SnowKit& snow, float y) {
    const float f = kFenceLine, gap = kLaneHalf + 0.2f;
    for (int s = -1; s <= 1; s += 2) {
        snow.AddFence({-f, y, s * f}, {-gap, y, s * f});
        snow.AddFence({gap, y, s * f}, {f, y, s * f});
        snow.AddFence({s * f, y, -f}, {s * f, y, f});
        snow.AddSnowbank({0, y, s * (f + 0.6f)}, {6.6f, 1.1f, 2.2f}, 0);
        // Drifts along the fences, walked over inside (low) and outside (no collider).
        for (float t = -11.0f; t <= 11.0f; t += 7.3f) {
            snow.AddSnowbank({t + 1.3f, y, s * (f + 1.2f)}, {3.2f, 0.5f, 1.6f}, 10.0f * s, false);
            snow.AddSnowbank({s * (f + 1.2f), y, t - 0.8f}, {1.6f, 0.55f, 3.4f}, -8.0f * s, false);
        }
    }
}

// The forest ringing the field, hills beyond it, and a little town to the south.
void BuildBeyond(SnowKit& snow, StreetKit& street, float y) {
    // Four districts, one a quarter round the field, so the quarters behind the camera are culled.
    for (int q = 0; q < 4; ++q) {
        snow.BeginDistrict();
        const int ix0 = q & 1 ? 0 : -12, iz0 = q & 2 ? 0 : -12;
        for (int ix = ix0; ix <= ix0 + 11 + (q & 1); ++ix) {
            for (int iz = iz0; iz <= iz0 + 11 + (q & 2 ? 1 : 0); ++iz) {
                const float jx = Hash(ix, iz) - 0.5f, jz = Hash(iz + 31, ix - 7) - 0.5f;
                const float x = ix * 4.0f + jx * 3.0f, z = iz * 4.0f + jz * 3.0f;
                const float r = std::max(std::fabs(x), std::fabs(z));
                if (r < kFenceLine + 2.0f || glm::length(Vec2(x, z)) > 52.0f) continue;
                if (std::fabs(x) < kLaneHalf + 2.5f) continue;                   // the lane runs on
                if (z < -17.0f && z > -44.0f && std::fabs(x) < 18.0f) continue;  // the village
                if (z > 20.0f && z < 33.0f && std::fabs(x) < 16.0f) continue;    // the farm
                if (Hash(ix * 3, iz * 5) < 0.25f) continue;
                snow.AddPine({x, y, z}, 0.9f + 0.9f * Hash(ix - 3, iz + 11), false);
            }
        }
    }
    snow.BeginDistrict();
    snow.AddHill({-40.0f, y - 6.0f, 62.0f}, 30.0f, 18.0f);
    snow.AddHill({25.0f, y - 8.0f, 70.0f}, 34.0f, 22.0f);
    snow.BeginDistrict();
    snow.AddHill({65.0f, y - 6.0f, 5.0f}, 28.0f, 16.0f);
    snow.BeginDistrict();
    snow.AddHill({-66.0f, y - 6.0f, -15.0f}, 30.0f, 17.0f);
    snow.EndDistricts();
    // The town's shops further down the lane, their flat roofs under snow.
    street.BeginDistrict();
    struct Block {
        float x, z, w, h;
        Color wall;
    };
    constexpr Block kTown[] = {
        {-7.5f, -47.0f, 7.0f, 6.0f, P::kBrick},  {7.5f, -48.0f, 7.5f, 8.0f, P::kCream},
        {-15.0f, -49.0f, 6.0f, 5.0f, P::kSlate}, {15.5f, -50.0f, 7.0f, 6.5f, P::kSand},
        {-1.0f, -58.0f, 8.0f, 10.0f, P::kTeal},
    };
    for (const Block& b : kTown) {
        StreetKit::Building bd;
        bd.width = b.w;
        bd.depth = 6.0f;
        bd.height = b.h;
        bd.wall = b.wall;
        bd.hasShopFront = false;
        bd.isSolid = false;
        street.AddBuilding(bd, {b.x, y, b.z}, 180);
        snow.AddRoofSnow({b.x, y + b.h + 0.24f * kMetre, b.z - 3.0f}, {b.w + 0.2f, 6.2f}, 0);
    }
    street.EndDistricts();
}

}  // namespace

void Map7Layout::BuildAtmosphere(World& w) {
    RenderSettings::Reset();
    // Snow throws light back up: a bright, cool ambient keeps faces readable in the cabins' shade.
    RenderSettings::ambientLight = {0.56f, 0.61f, 0.72f};
    RenderSettings::fogColor = {0.80f, 0.85f, 0.92f};
    RenderSettings::fogStartDistance = 20.0f;
    RenderSettings::fogEndDistance = 56.0f;
    GameObject* sun = w.CreateObject("Sun");
    sun->transform().SetEulerAngles({40, -35, 0});  // a low winter sun
    auto* light = sun->AddComponent<Light>();
    light->type = LightType::Directional;
    light->color = {0.88f, 0.92f, 1.0f};
    light->intensity = 0.7f;
    light->shadows = LightShadows::Hard;
}

// The field is one walkable slab; every solid piece inside the fences has its collider and is an
// obstacle to the bake, and the scenery beyond has none.
void Map7Layout::BuildLayout(World& w) {
    GameObject* field = w.CreateObject("Field");
    MatchScene::WalkableSurface(*field);

    const float y = kGroundY;
    const float span = 2 * kHalfSize + 2;
    GameObject* ground = w.CreateObject("Ground", field);
    ground->transform().SetPosition({0, y, 0});
    const auto snowTex =
        TextureFactory::Noise("SnowGround", 128, {0.84f, 0.88f, 0.96f}, {1.0f, 1.0f, 1.0f}, 20, 7);
    MeshBuilder gm;
    gm.SetUvScale(0.3f).SetColor({0.84f, 0.87f, 0.93f}).Plane({0, 0, 0}, {220, 220}, 2.5f);
    ground->AddComponent<MeshRenderer>(gm.Build("SnowField"), Textured(snowTex))->castShadows = false;
    ground->AddComponent<BoxCollider>(Vec3(span, 1, span), Vec3(0, -0.5f, 0));
    ground->AddComponent<NavMeshModifier>(NavArea::Walkable);

    SnowKit snow(kMetre);
    StreetKit street(kMetre);
    // The ploughed lane: packed snow with tyre ruts, running on beyond the field both ways.
    snow.AddPackedSnow({0, y, 0}, {2 * kLaneHalf, 120.0f});
    snow.AddTrack({-1.0f, y, -60.0f}, {-1.0f, y, 60.0f}, true);
    snow.AddTrack({1.0f, y, -60.0f}, {1.0f, y, 60.0f}, true);
    // Paths trodden from the cabin doors to the lane and round the pond.
    snow.AddTrack({-7.8f, y, 5.3f}, {-2.2f, y, 1.5f}, false);
    snow.AddTrack({8.3f, y, -5.3f}, {2.2f, y, -1.5f}, false);
    snow.AddTrack({-9.3f, y, -7.0f}, {-2.2f, y, -3.0f}, false);
    snow.AddTrack({2.2f, y, 3.5f}, {5.6f, y, 6.2f}, false);
    snow.AddPond({8.5f, y, 8.0f}, 3.4f);

    BuildFences(snow, y);
    for (const CabinRow& c : kCabins) {
        if (c.shed)
            snow.AddShed({c.x, y, c.z}, c.yaw, c.width, c.depth, c.logs);
        else
            snow.AddCabin({c.x, y, c.z}, c.yaw, c.width, c.depth, c.logs);
    }
    for (const CarRow& c : kCars) {
        street.AddCar({c.x, y, c.z}, c.heading, c.paint);
        snow.AddCarSnow({c.x, y, c.z}, c.heading);
    }
    for (const PropRow& p : kPines) snow.AddPine({p.x, y, p.z}, p.value);
    for (const PropRow& p : kLamps) street.AddLamp({p.x, y, p.z}, p.value);
    snow.AddSnowman({4.8f, y, 3.2f}, 200);
    snow.AddWoodpile({-8.3f, y, -10.4f}, 90);
    snow.AddWoodpile({-12.0f, y, 8.2f}, 0);
    street.AddBench({8.5f, y, 12.6f}, 0);
    street.AddBarrel({-6.4f, y, -9.9f}, P::kMetal);
    street.AddSignBoard({-4.2f, y, 14.2f}, 0, "DEAD END", P::kCarYellow, P::kBlack);
    street.AddSignBoard({4.0f, y, -14.4f}, 0, "SNOWFIELD", P::kAwningBlue, P::kCream);

    // The solid pieces inside the fences are baked; the scenery beyond has no colliders.
    snow.BuildColliders(w, field);
    street.BuildColliders(w, field);
    BuildBeyond(snow, street, y);
    GameObject* scenery = w.CreateObject("Scenery");
    scenery->AddComponent<NavMeshModifier>(NavArea::Ignore);
    snow.BuildMeshes(w, scenery);
    street.BuildMeshes(w, scenery);
    // The burn barrel by the woodshed warms the south-west corner.
    StreetKit::AddFire(w, scenery, {-6.4f, y + 1.15f * kMetre, -9.9f}, kMetre, 5.0f);
}

}  // namespace dw
