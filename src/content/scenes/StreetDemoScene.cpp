// The street block: ground and road, the street kit's merged meshes (walks, markings, facades, trims and
// props, lamp glass), point lights on the lamps, a burning barrel, and figures of all twelve kinds.
#include "content/scenes/StreetDemoScene.h"

#include <cmath>
#include <vector>

#include "content/Palette.h"
#include "content/demo/DemoWalker.h"
#include "content/figures/FigureKinds.h"
#include "content/figures/SegmentedFigure.h"
#include "content/mesh/MeshBuilder.h"
#include "content/tex/TextureFactory.h"
#include "content/world/StreetKit.h"
#include "match/Tags.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"

namespace dw {

namespace {
using P = Palette;

// Lays out a city block along the x axis from the tables and constants here, then fills it with
// walking figures. Road and ground are separate meshes, while markings, walks, buildings and props
// are first collected in one StreetKit and turned into meshes by a single call. The lamp lights
// are read from the kit afterwards. Positive z is the north side, and the camera looks that way
// from above the south walk.
struct BuildingSpec {
    float x, width, depth, height;
    Color wall;
    Color awning;
    bool hasAwning;
    const char* sign;
};

// North side (behind the road, facing the camera) and south side, left to right.
const BuildingSpec kNorth[] = {
    {-34, 9, 10, 9, P::kSlate, P::kAwningBlue, false, nullptr},
    {-25, 8, 9, 6, P::kBrick, P::kAwningRed, true, "PIXEL PIZZA"},
    {-17, 7, 10, 10, P::kSand, P::kAwningBlue, true, "BOOKS"},
    {-9.5f, 7, 9, 7, P::kTeal, P::kAwningRed, true, "CORNER CAFE"},
    {-2, 8, 10, 12, P::kCream, P::kAwningBlue, false, nullptr},
    {6, 7, 9, 6, P::kBrick, P::kAwningBlue, true, "BOLT BURGER"},
    {13.5f, 8, 10, 9, P::kMint, P::kAwningRed, true, "SUNNY MART"},
    {22, 9, 10, 11, P::kSand, P::kAwningRed, false, nullptr},
    {31, 8, 9, 7, P::kSlate, P::kAwningBlue, true, "TOP CUTS"},
};
// The x values are world positions, as in the north table; only the facing differs, by the half
// turn given in Build. In both tables a building without an awning also has a null sign.
const BuildingSpec kSouth[] = {
    {-30, 10, 10, 12, P::kCream, P::kAwningRed, true, "HOT DONUTS"},
    {-19, 9, 10, 8, P::kTeal, P::kAwningBlue, true, "FLOWERS"},
    {-9, 10, 9, 15, P::kBrick, P::kAwningRed, false, nullptr},
    {1.5f, 9, 10, 10, P::kSand, P::kAwningBlue, true, "GYM 24"},
    {12, 10, 9, 18, P::kSlate, P::kAwningRed, false, nullptr},
    {23, 10, 10, 9, P::kMint, P::kAwningBlue, true, "LUCKY LAUNDRY"},
};

constexpr float kRoadHalf = 4.5f;   // road from z -4.5 to 4.5
constexpr float kWalkWidth = 4.0f;  // sidewalks beyond the road
// The y of whatever stands on a walk. Things on the road use 0, so an object moved across the kerb
// needs its y changed too.
constexpr float kWalkHeight = 0.15f;

// The ground and the road pass false for castShadows: as flat planes at the bottom of the scene
// they have no useful shadow to throw.
GameObject* Static(World& w, const char* name, MeshRef mesh, const Material& m, bool castShadows = true) {
    GameObject* o = w.CreateObject(name);
    auto* r = o->AddComponent<MeshRenderer>(std::move(mesh), m);
    r->castShadows = castShadows;
    return o;
}

// Sets only the texture. The textures are near white, so the grass and asphalt colours come from
// the meshes' SetColor.
Material Textured(TextureRef t) {
    Material m;
    m.mainTexture = std::move(t);
    return m;
}

// Copies everything but x, which AddBuilding takes as part of the position.
StreetKit::Building Spec(const BuildingSpec& b) {
    StreetKit::Building k;
    k.width = b.width;
    k.depth = b.depth;
    k.height = b.height;
    k.wall = b.wall;
    k.awning = b.awning;
    k.hasAwning = b.hasAwning;
    k.sign = b.sign;
    return k;
}

}  // namespace

// Builds the block first and the crowd last. A count of zero or less gives an empty street, since
// the figure loop then does not run.
void StreetDemoScene::Build(World& w, int figures) {
    RenderSettings::Reset();
    RenderSettings::ambientLight = P::kSkyAmbient;
    // Fog and the camera's clear colour are both the sky colour, so distant ground fades into the
    // background instead of ending in a hard edge.
    RenderSettings::fogColor = P::kSky;
    RenderSettings::fogStartDistance = 45.0f;
    RenderSettings::fogEndDistance = 150.0f;

    // Sun from the south-east, high enough for short crisp shadows.
    GameObject* sun = w.CreateObject("Sun");
    sun->transform().SetEulerAngles({62, -50, 0});
    auto* sunLight = sun->AddComponent<Light>();
    sunLight->type = LightType::Directional;
    sunLight->color = P::kSun;
    sunLight->intensity = 0.95f;
    sunLight->shadows = LightShadows::Hard;

    GameObject* camObj = w.CreateObject("Main Camera");
    camObj->tag = tags::kMainCamera;
    camObj->transform().SetPosition({-3.0f, 6.0f, -7.5f});
    camObj->transform().LookAt({1.5f, 2.2f, 9.0f});
    auto* cam = camObj->AddComponent<Camera>();
    cam->fieldOfView = 52.0f;
    cam->farClip = 260.0f;
    cam->clearColor = P::kSky;

    // Ground, road and markings.
    auto grass = TextureFactory::Noise("Grass", 128, {0.86f, 0.9f, 0.82f}, {1, 1, 1}, 16, 7);
    auto asphalt = TextureFactory::Noise("Asphalt", 128, {0.82f, 0.82f, 0.84f}, {1, 1, 1}, 32, 3);
    // Lies 0.02 below the road, which is at y 0. At equal height the two overlapping planes would
    // flicker.
    Static(w, "Ground",
           MeshBuilder()
               .SetUvScale(0.25f)
               .SetColor(P::kGrass)
               .Plane({0, -0.02f, 0}, {260, 260}, 6.0f)
               .Build("Ground"),
           Textured(grass), false);
    Static(w, "Road",
           MeshBuilder()
               .SetUvScale(0.2f)
               .SetColor(P::kAsphalt)
               .Plane({0, 0.0f, 0}, {120, kRoadHalf * 2}, 1.5f)
               .Build("Road"),
           Textured(asphalt), false);

    StreetKit kit;
    // Centre dashes 2 long with gaps of 2: the first covers x -59 to -57 and the last 53 to 55,
    // inside the road's -60 to 60.
    for (float x = -58; x < 58; x += 4.0f) kit.AddLine({x - 1, 0, 0}, {x + 1, 0, 0}, 0.18f, P::kRoadLine);
    // The length is 9 - 1 = 8, so the stripes end at z -4 and 4, just short of the edge lines at
    // 4.25.
    kit.AddCrossing({-6.0f, 0, 0}, 2 * kRoadHalf - 1.0f, 2.6f, 0);
    kit.AddLine({-60, 0, kRoadHalf - 0.25f}, {60, 0, kRoadHalf - 0.25f}, 0.12f, P::kRoadWhite);
    kit.AddLine({-60, 0, -kRoadHalf + 0.25f}, {60, 0, -kRoadHalf + 0.25f}, 0.12f, P::kRoadWhite);
    // side takes the values -1 and 1. The centres are at z -6.5 and 6.5, so each walk spans 4.5 to
    // 8.5 from the middle of the road.
    for (int side = -1; side <= 1; side += 2)
        kit.AddSidewalk({0, 0, side * (kRoadHalf + kWalkWidth * 0.5f)}, {120, kWalkWidth});

    // Buildings on both sides, their fronts on the far edge of the sidewalks.
    const float front = kRoadHalf + kWalkWidth + 0.3f;
    // front is 4.5 + 4 + 0.3 = 8.8, which is 0.3 beyond the walk's outer edge. The south row is
    // turned by 180 so that both rows face the road.
    for (const BuildingSpec& b : kNorth) kit.AddBuilding(Spec(b), {b.x, 0, front}, 0);
    for (const BuildingSpec& b : kSouth) kit.AddBuilding(Spec(b), {b.x, 0, -front}, 180);

    // Street furniture.
    for (float x = -24; x <= 24; x += 12) {
        // The south lamps are shifted by 6, half the spacing of 12, so the two rows alternate
        // along the street.
        kit.AddLamp({x, kWalkHeight, kRoadHalf + 0.6f}, 180);
        kit.AddLamp({x + 6, kWalkHeight, -kRoadHalf - 0.6f}, 0);
    }
    // The sine varies the size between 0.85 and 1.15 without a random source, so the street looks
    // the same on each run.
    for (float x = -30; x <= 30; x += 10)
        kit.AddTree({x + 3, kWalkHeight, kRoadHalf + 2.8f}, 1.0f + 0.15f * std::sin(x));
    for (float x = -27; x <= 27; x += 18) kit.AddTree({x, kWalkHeight, -kRoadHalf - 2.6f}, 1.1f);
    kit.AddCar({8.5f, 0, 2.4f}, 90, P::kCarRed);
    kit.AddCar({-14.0f, 0, -2.4f}, -90, P::kCarYellow);
    kit.AddCar({19.0f, 0, -2.3f}, -88, P::kCarBlue);
    kit.AddHydrant({-2.5f, kWalkHeight, kRoadHalf + 0.7f});
    kit.AddBin({4.0f, kWalkHeight, kRoadHalf + 3.6f}, P::kLeafDark);
    kit.AddBin({-5.0f, kWalkHeight, -kRoadHalf - 0.8f}, P::kMetal);
    kit.AddBench({12.0f, kWalkHeight, kRoadHalf + 3.4f}, 0);
    kit.AddPlanter({7.0f, kWalkHeight, -kRoadHalf - 2.2f});
    kit.AddKiosk({-9.0f, kWalkHeight, -kRoadHalf - 2.0f}, 180, "NEWS");
    for (int i = 0; i < 3; ++i)
        kit.AddCone({1.5f + i * 1.1f, 0, -1.5f}, 20, i % 2 ? P::kRoadWhite : P::kShirtOrange);
    // The burning barrel.
    kit.AddBarrel({-1.0f, 0, -3.2f}, P::kCarRed);
    // Comes after the last Add call, because it makes the meshes from what the kit has collected
    // so far.
    kit.BuildMeshes(w, nullptr);

    for (const Vec3& l : kit.LampLights()) {
        GameObject* o = w.CreateObject("LampLight");
        o->transform().SetPosition(l);
        auto* light = o->AddComponent<Light>();
        light->type = LightType::Point;
        light->color = P::kLamp;
        light->intensity = 0.7f;
        light->range = 8.0f;
    }
    // The x and z repeat the barrel's position above; move both or the flames leave the barrel.
    StreetKit::AddFire(w, nullptr, {-1.0f, 1.15f, -3.2f}, 1.0f, 6.0f);

    // The crowd: every kind in turn, spread over the road and walks, walking along the street.
    for (int i = 0; i < figures; ++i) {
        const FigureKind& kind = FigureKinds::Get(i);
        // Six figures per column across the street, columns along it; the fmod terms break up the
        // grid. For i = 8, row is 2 and col 1, so x = -9 + 3.4 + 0.9 = -4.7 and z = -5.5 + 4.2 +
        // 0.9 = -0.4, on the road.
        const float row = static_cast<float>(i % 6), col = static_cast<float>(i / 6);
        const float x = -9.0f + col * 3.4f + std::fmod(row * 1.7f, 2.5f);
        const float z = -5.5f + row * 2.1f + std::fmod(col * 0.9f, 1.2f);
        // Two of three figures head along the street in opposite directions. The third faces 180
        // give or take up to 30 degrees: for i = 8, 184 % 60 = 4, which gives 154.
        const float heading =
            (i % 3 == 0) ? 90.0f : (i % 3 == 1 ? -90.0f : 180.0f + static_cast<float>(i * 23 % 60) - 30.0f);
        // A figure beyond the kerb starts at walk height. With the default 18 figures these are
        // rows 0 and 5, whose z values are beyond -4.5 and 4.5.
        GameObject* f = SegmentedFigure::Build(
            w, kind, {x, z > kRoadHalf || z < -kRoadHalf ? kWalkHeight : 0.0f, z}, heading);
        auto* walker = f->AddComponent<DemoWalker>();
        walker->speed = kind.walkSpeed;
        walker->armsForward = kind.armsForward;
        walker->range = 4.0f + static_cast<float>(i % 5);
        walker->phase = static_cast<float>(i) * 1.3f;
    }
}

}  // namespace dw
