// The Highway as a place: a stretch of ten-lane highway at the city's edge, closed by police barricades
// under two bridges and littered with the cars its drivers left, the slip road beside it still open to
// traffic, the city's towers behind the north sound wall and warehouses to the south.
#include "content/scenes/Map8Layout.h"

#include <cmath>

#include "content/Palette.h"
#include "content/mesh/MeshBuilder.h"
#include "content/scenes/MatchScene.h"
#include "content/tex/TextureFactory.h"
#include "content/world/HighwayKit.h"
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
using L = Map8Layout;

constexpr float kMetre = 0.42f;                              // world units per metre: the figures' scale
constexpr float kMedian = 1.2f;                              // the carriageways run from |z| = kMedian ...
constexpr float kLanesOut = 9.0f;                            // ... to here, five lanes each
constexpr float kShoulder = 10.6f;                           // the hard shoulders' outer edge
constexpr float kGap = 5.0f;                                 // the crossover in the median: |x| below this
constexpr float kGapOuterFrom = 10.0f, kGapOuterTo = 12.0f;  // two more towards the ends
constexpr float kRailZ = -11.2f;              // the guard rail between the south shoulder and the slip road
constexpr float kRailEnd = 13.9f;             // it stops short of the barricades: the slip road is open there
constexpr float kBridgeX = 18.5f;             // the two bridges over the road
constexpr float kFar = 70.0f;                 // the road runs on to here, into the haze
constexpr Color kVerge{0.36f, 0.48f, 0.27f};  // dry roadside grass

struct CarRow {
    float x, z, heading;
    Color paint;
};
// Cars left where they stopped, across the lanes.
constexpr CarRow kWrecks[] = {
    {6.0f, 3.0f, 95, P::kCarBlue},      {10.5f, 7.3f, 260, P::kCream},
    {-12.0f, 2.6f, 85, P::kMint},       {4.5f, -4.6f, 272, P::kCarRed},
    {-6.0f, -6.6f, 100, P::kCarYellow}, {11.0f, -3.0f, 80, P::kSlate},
    {-3.8f, 8.2f, 120, P::kCream},      {8.0f, -7.6f, 30, {0.30f, 0.24f, 0.22f}},
};
constexpr int kPoliceCar = 6;  // the white car with the light bar
constexpr int kBurntCar = 7;

// Cars and vans stalled beyond the barricades: scenery only.
constexpr CarRow kBeyondCars[] = {
    {-21.0f, 3.0f, 90, P::kCarRed},
    {-24.5f, 6.4f, 92, P::kCarBlue},
    {-27.0f, 2.9f, 88, P::kCream},
    {-30.0f, 7.8f, 90, P::kMint},
    {21.5f, -3.0f, -90, P::kCarYellow},
    {25.0f, -6.3f, -92, P::kSlate},
    {28.5f, -2.9f, -88, P::kCarBlue},
    {33.0f, -7.8f, -90, P::kCarRed},
    // Police cars behind the barricades.
    {-17.0f, 7.0f, 10, P::kCream},
    {17.0f, -6.0f, 170, P::kCream},
};

struct PropRow {
    float x, z, value;
};
constexpr PropRow kVergeTrees[] = {
    {-10.0f, 13.4f, 1.0f}, {-4.5f, 14.0f, 1.15f}, {5.0f, 13.6f, 0.9f}, {9.5f, 14.1f, 1.1f}};
constexpr PropRow kTyres[] = {{2.5f, 5.0f, 0}, {-1.8f, -5.6f, 40}, {9.0f, 1.9f, 10}, {-9.5f, -3.0f, 70}};
constexpr PropRow kCrates[] = {{-6.5f, 14.7f, 20}, {-5.8f, 14.75f, 5}, {7.8f, -2.0f, 10}};
constexpr PropRow kOil[] = {
    {6.3f, 2.0f, 0.7f}, {-5.5f, -5.8f, 0.6f}, {7.5f, -8.0f, 0.9f}, {0.8f, 6.5f, 0.5f}};
constexpr PropRow kBlood[] = {{-2.2f, 4.2f, 0.3f}, {12.0f, 9.6f, 0.35f}};

Material Textured(const TextureRef& t) {
    Material m;
    m.mainTexture = t;
    return m;
}

// Lane markings of a carriageway between |z| = kMedian and kLanesOut on side `s` (+1 north), from
// x0 to x1; the hard shoulder beyond it.
void Markings(StreetKit& street, float y, int s, float x0, float x1) {
    const float lane = (kLanesOut - kMedian) / 5.0f;
    street.AddLine({x0, y, s * (kMedian + 0.15f)}, {x1, y, s * (kMedian + 0.15f)}, 0.15f, P::kRoadLine);
    street.AddLine({x0, y, s * kLanesOut}, {x1, y, s * kLanesOut}, 0.2f, P::kRoadWhite);
    for (int i = 1; i < 5; ++i) {
        const float z = s * (kMedian + lane * static_cast<float>(i));
        street.AddDashedLine({x0, y, z}, {x1, y, z}, P::kRoadWhite);
    }
}

// The walls, the city and the warehouses beyond them, the road running on under the bridges.
void BuildBeyond(StreetKit& street, HighwayKit& road, float y) {
    for (int side = -1; side <= 1; side += 2) {
        const float x0 = side * (L::kEndX + 0.6f), x1 = side * kFar;
        Markings(street, y, 1, x0, x1);
        Markings(street, y, -1, x0, x1);
        road.AddJerseyBarrier({x0, y, 0}, {x1, y, 0});
        road.AddSoundWall({x0, y, L::kNorthZ}, {x1, y, L::kNorthZ}, 2.4f);
        road.AddJerseyBarrier({x0, y, L::kSouthZ}, {x1, y, L::kSouthZ});
        road.AddGuardRail({x0, y, kRailZ}, {x1, y, kRailZ}, false);
        road.AddOverpass({side * kBridgeX, y, 0}, 0, 2.0f * 19.0f, 2.6f);
        for (float x = 30.0f; x < kFar; x += 22.0f) road.AddHighwayLamp({side * x, y, 0}, 0);
    }
    street.AddDashedLine({-kFar, y, L::kSlipZ}, {kFar, y, L::kSlipZ}, P::kRoadWhite);
    for (const CarRow& c : kBeyondCars) street.AddCar({c.x, y, c.z}, c.heading, c.paint);
    road.AddLightBar({kBeyondCars[8].x, y, kBeyondCars[8].z}, kBeyondCars[8].heading);
    road.AddLightBar({kBeyondCars[9].x, y, kBeyondCars[9].z}, kBeyondCars[9].heading);
    street.AddSignBoard({-16.4f, y, 11.5f}, -90, "ROAD CLOSED", P::kAwningRed, P::kCream);
    street.AddSignBoard({16.4f, y, -4.0f}, 90, "ROAD CLOSED", P::kAwningRed, P::kCream);
    // Billboards over the north wall and the city's towers behind them.
    const struct {
        float x;
        const char* text;
        Color board, ink;
    } kBoards[] = {{-9.0f, "DEADWAVE FM", P::kAwningBlue, P::kCream},
                   {8.0f, "PIXEL PIZZA", P::kCarYellow, P::kAwningRed}};
    for (const auto& b : kBoards) {
        const Vec3 at = road.AddBillboardFrame({b.x, y, L::kNorthZ + 5.0f}, 0, 7.5f);
        street.AddPanelSign(at, 0, b.text, b.board, b.ink, 0.45f);
    }
    street.BeginDistrict();
    for (int i = -6; i <= 6; ++i) {
        for (int row = 0; row < 3; ++row) {
            const float h = 8.0f + static_cast<float>((i * 7 + row * 5 + 40) % 9) * 2.2f + row * 4.0f;
            StreetKit::Building b;
            b.width = 7.5f;
            b.depth = 8.0f;
            b.height = h;
            b.wall = (i + row) % 3 == 0 ? P::kCream : (i + row) % 3 == 1 ? P::kSlate : P::kSand;
            b.hasShopFront = false;
            b.isSolid = false;
            street.AddBuilding(b, {static_cast<float>(i) * 9.5f + row * 3.0f, y, 22.0f + row * 12.0f}, 0);
        }
    }
    // Low warehouses with wide roofs to the south.
    street.BeginDistrict();
    for (int i = -4; i <= 4; ++i) {
        StreetKit::Building b;
        b.width = 12.0f;
        b.depth = 10.0f;
        b.height = 4.0f + static_cast<float>((i + 9) % 3) * 1.2f;
        b.wall = i % 2 ? P::kMint : P::kSand;
        b.hasShopFront = false;
        b.isSolid = false;
        street.AddBuilding(
            b, {static_cast<float>(i) * 14.0f, y, -19.0f - static_cast<float>((i + 9) % 2) * 4.0f}, 180);
    }
    street.EndDistricts();
    road.AddPaving({0, y, -17.0f}, {2 * kFar, 3.0f}, kVerge);
    road.AddPaving({0, y, 18.5f}, {2 * kFar, 6.0f}, kVerge);
}

}  // namespace

void Map8Layout::BuildAtmosphere(World& w) {
    RenderSettings::Reset();
    RenderSettings::ambientLight = {0.60f, 0.64f, 0.74f};
    RenderSettings::fogColor = {0.72f, 0.80f, 0.90f};  // the city's haze
    RenderSettings::fogStartDistance = 22.0f;
    RenderSettings::fogEndDistance = 62.0f;
    GameObject* sun = w.CreateObject("Sun");
    sun->transform().SetEulerAngles({55, 30, 0});
    auto* light = sun->AddComponent<Light>();
    light->type = LightType::Directional;
    light->color = P::kSun;
    light->intensity = 0.95f;
    light->shadows = LightShadows::Hard;
}

// The stretch is one walkable slab; every solid piece inside the barricades has its collider and is an
// obstacle to the bake. The slip road's two ends, where the traffic comes and goes under the bridges,
// are closed to walkers by blocks of their own that the cars (moved, not pushed) drive through.
void Map8Layout::BuildLayout(World& w) {
    GameObject* stretch = w.CreateObject("Stretch");
    MatchScene::WalkableSurface(*stretch);

    const float y = kGroundY;
    GameObject* ground = w.CreateObject("Ground", stretch);
    ground->transform().SetPosition({0, y, 0});
    const auto asphalt =
        TextureFactory::Noise("HighwayAsphalt", 128, {0.62f, 0.64f, 0.68f}, {1, 0.98f, 0.95f}, 28, 5);
    MeshBuilder gm;
    gm.SetUvScale(0.25f).SetColor({0.30f, 0.31f, 0.34f}).Plane({0, 0, 0}, {220, 220}, 2.5f);
    ground->AddComponent<MeshRenderer>(gm.Build("HighwayGround"), Textured(asphalt))->castShadows = false;
    const float sz = kNorthZ - kSouthZ + 1.0f;
    ground->AddComponent<BoxCollider>(Vec3(2 * kEndX + 1.0f, 1, sz),
                                      Vec3(0, -0.5f, 0.5f * (kNorthZ + kSouthZ)));
    ground->AddComponent<NavMeshModifier>(NavArea::Walkable);

    StreetKit street(kMetre);
    HighwayKit road(kMetre);
    // Lanes, the median's crossover, the shoulders, the verge and the slip road.
    Markings(street, y, 1, -kEndX, kEndX);
    Markings(street, y, -1, -kEndX, kEndX);
    road.AddPaving({0, y, 0}, {2 * kFar, 2 * kMedian - 0.2f}, {0.36f, 0.36f, 0.38f});
    for (int s = -1; s <= 1; s += 2) {
        // Chevrons across the crossover: no driving here.
        for (float x = -kGap + 0.5f; x < kGap; x += 1.0f)
            street.AddLine({x - 0.3f, y, -kMedian + 0.2f}, {x + 0.3f, y, kMedian - 0.2f}, 0.25f,
                           P::kRoadLine);
        street.AddArrow({s * 8.0f, y, s * 0.5f * (kMedian + kLanesOut)}, s > 0 ? -90.0f : 90.0f);
        street.AddArrow({s * -4.0f, y, s * (kLanesOut - 1.2f)}, s > 0 ? -90.0f : 90.0f);
    }
    road.AddPaving({0, y, 0.5f * (kShoulder + kNorthZ)}, {2 * kFar, kNorthZ - kShoulder}, kVerge);
    road.AddPaving({0, y, 0.5f * (-kShoulder + kRailZ - 0.5f)}, {2 * kFar, 1.3f}, kVerge);
    street.AddLine({-kFar, y, kSlipZ + kSlipHalf}, {kFar, y, kSlipZ + kSlipHalf}, 0.2f, P::kRoadWhite);
    street.AddLine({-kFar, y, kSlipZ - kSlipHalf}, {kFar, y, kSlipZ - kSlipHalf}, 0.2f, P::kRoadWhite);
    for (const float x : {-9.0f, 0.0f, 9.0f}) street.AddArrow({x, y, kSlipZ}, 90);

    // The median barrier either side of the crossovers, lamps on it, and the rail by the slip road,
    // which a walker (or a zombie) can pass at both ends.
    for (int s = -1; s <= 1; s += 2) {
        road.AddJerseyBarrier({s * kGap, y, 0}, {s * kGapOuterFrom, y, 0});
        road.AddJerseyBarrier({s * kGapOuterTo, y, 0}, {s * kEndX, y, 0});
        road.AddHighwayLamp({s * 0.5f * (kGap + kGapOuterFrom), y, 0}, 0);
    }
    road.AddGuardRail({-kRailEnd, y, kRailZ}, {kRailEnd, y, kRailZ});
    // Boundaries: the sound wall, the barrier beyond the slip road, the barricades at both ends.
    road.AddSoundWall({-kEndX - 0.6f, y, kNorthZ}, {kEndX + 0.6f, y, kNorthZ}, 2.4f);
    road.AddJerseyBarrier({-kEndX - 0.6f, y, kSouthZ}, {kEndX + 0.6f, y, kSouthZ});
    const float closedFrom = kRailZ - 0.3f, closedLen = kNorthZ - closedFrom;
    for (int s = -1; s <= 1; s += 2)
        street.AddBarricade({s * kEndX, y, closedFrom + 0.5f * closedLen}, closedLen, 90);
    // Gantries over both carriageways.
    const Vec3 north =
        road.AddGantry({-11.0f, y, 0.5f * (kMedian + kShoulder)}, 0, kShoulder - kMedian + 0.6f);
    street.AddPanelSign(north + Vec3(0, 0, -1.2f), 0, "CITY CENTRE", {0.10f, 0.42f, 0.25f}, P::kCream, 0.28f);
    street.AddPanelSign(north + Vec3(0, 0, 1.5f), 0, "EXIT 4", {0.10f, 0.42f, 0.25f}, P::kCream, 0.28f);
    const Vec3 south =
        road.AddGantry({11.0f, y, -0.5f * (kMedian + kShoulder)}, 0, kShoulder - kMedian + 0.6f);
    street.AddPanelSign(south + Vec3(0, 0, 0.0f), 180, "AIRPORT", {0.10f, 0.42f, 0.25f}, P::kCream, 0.28f);

    for (const CarRow& c : kWrecks) street.AddCar({c.x, y, c.z}, c.heading, c.paint);
    road.AddLightBar({kWrecks[kPoliceCar].x, y, kWrecks[kPoliceCar].z}, kWrecks[kPoliceCar].heading);
    road.AddLorry({-8.0f, y, 5.4f}, 75, P::kAwningRed, P::kCream);
    for (const PropRow& p : kVergeTrees) street.AddTree({p.x, y, p.z}, p.value);
    for (const PropRow& p : kCrates) road.AddCrate({p.x, y, p.z}, p.value, true);
    for (const PropRow& p : kTyres) road.AddTyre({p.x, y, p.z}, p.value);
    for (const PropRow& p : kOil) street.AddStain({p.x, y, p.z}, p.value, {0.12f, 0.12f, 0.14f});
    for (const PropRow& p : kBlood) street.AddStain({p.x, y, p.z}, p.value, P::kBlood);
    street.AddSignBoard({0.0f, y, 14.3f}, 0, "SOS", P::kCarYellow, P::kBlack);
    street.AddCone({-2.0f, y, -8.5f}, 10, P::kShirtOrange);
    street.AddCone({-1.2f, y, -8.9f}, 60, P::kShirtOrange);
    street.AddCone({-0.4f, y, -9.3f}, 30, P::kShirtOrange);

    GameObject* blocks = w.CreateObject("SlipRoadGates", stretch);
    for (int s = -1; s <= 1; s += 2) {
        GameObject* o = w.CreateObject("SlipRoadGate", blocks);
        const float z0 = kSouthZ, z1 = closedFrom;
        o->transform().SetPosition({s * (kEndX + 0.2f), y + 1.0f, 0.5f * (z0 + z1)});
        o->AddComponent<BoxCollider>(Vec3(0.4f, 2.0f, z1 - z0), Vec3(0));
        o->AddComponent<NavMeshModifier>(NavArea::Obstacle);
    }

    // The solid pieces inside the barricades are baked; the scenery beyond has no colliders.
    road.BuildColliders(w, stretch);
    street.BuildColliders(w, stretch);
    BuildBeyond(street, road, y);
    GameObject* scenery = w.CreateObject("Scenery");
    scenery->AddComponent<NavMeshModifier>(NavArea::Ignore);
    road.BuildMeshes(w, scenery);
    street.BuildMeshes(w, scenery);
    StreetKit::AddFire(w, scenery, {kWrecks[kBurntCar].x, y + 1.0f * kMetre, kWrecks[kBurntCar].z},
                       2.0f * kMetre, 8.0f);
}

}  // namespace dw
