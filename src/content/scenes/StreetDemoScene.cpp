// The street block: one merged mesh per kind of surface (ground, road, walks, facades, trims, props,
// lamp glass), point lights on the lamps, a burning barrel, and figures of all twelve kinds.
#include "content/scenes/StreetDemoScene.h"

#include <cmath>
#include <vector>

#include "content/Palette.h"
#include "content/demo/DemoWalker.h"
#include "content/figures/FigureKinds.h"
#include "content/figures/SegmentedFigure.h"
#include "content/mesh/MeshBuilder.h"
#include "content/tex/TextureFactory.h"
#include "match/Tags.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"

namespace dw {

namespace {
using P = Palette;

struct BuildingSpec {
    float x, width, depth, height;
    Color wall;
    Color awning;
    bool hasAwning;
};

// North side (behind the road, facing the camera) and south side, left to right.
const BuildingSpec kNorth[] = {
    {-34, 9, 10, 9, P::kSlate, P::kAwningBlue, false}, {-25, 8, 9, 6, P::kBrick, P::kAwningRed, true},
    {-17, 7, 10, 10, P::kSand, P::kAwningBlue, true},  {-9.5f, 7, 9, 7, P::kTeal, P::kAwningRed, true},
    {-2, 8, 10, 12, P::kCream, P::kAwningBlue, false}, {6, 7, 9, 6, P::kBrick, P::kAwningBlue, true},
    {13.5f, 8, 10, 9, P::kMint, P::kAwningRed, true},  {22, 9, 10, 11, P::kSand, P::kAwningRed, false},
    {31, 8, 9, 7, P::kSlate, P::kAwningBlue, true},
};
const BuildingSpec kSouth[] = {
    {-30, 10, 10, 12, P::kCream, P::kAwningRed, true}, {-19, 9, 10, 8, P::kTeal, P::kAwningBlue, true},
    {-9, 10, 9, 15, P::kBrick, P::kAwningRed, false},  {1.5f, 9, 10, 10, P::kSand, P::kAwningBlue, true},
    {12, 10, 9, 18, P::kSlate, P::kAwningRed, false},  {23, 10, 10, 9, P::kMint, P::kAwningBlue, true},
};

constexpr float kRoadHalf = 4.5f;   // road from z -4.5 to 4.5
constexpr float kWalkWidth = 4.0f;  // sidewalks beyond the road
constexpr float kWalkHeight = 0.15f;

GameObject* Static(World& w, const char* name, MeshRef mesh, const Material& m, bool castShadows = true) {
    GameObject* o = w.CreateObject(name);
    auto* r = o->AddComponent<MeshRenderer>(std::move(mesh), m);
    r->castShadows = castShadows;
    return o;
}

Material Textured(TextureRef t) {
    Material m;
    m.mainTexture = std::move(t);
    return m;
}

void AddBuilding(MeshBuilder& walls, MeshBuilder& trims, const BuildingSpec& b, float frontZ, float dir) {
    // dir: +1 the building extends north of its front, -1 south.
    const float cz = frontZ + dir * b.depth * 0.5f;
    walls.SetColor(b.wall).Box({b.x, b.height * 0.5f, cz}, {b.width, b.height, b.depth});
    // Roof slab, parapet and a rooftop box or water tank.
    trims.SetColor(P::kRoof).Box({b.x, b.height + 0.12f, cz}, {b.width + 0.3f, 0.24f, b.depth + 0.3f});
    trims.SetColor(Lerp(b.wall, P::kBlack, 0.25f))
        .Box({b.x, b.height + 0.45f, frontZ + dir * 0.1f}, {b.width + 0.3f, 0.5f, 0.2f});
    if (static_cast<int>(b.height) % 2 == 0) {
        trims.SetColor(P::kWood).Cylinder({b.x + b.width * 0.2f, b.height + 1.4f, cz}, 0.9f, 1.6f, 10);
        trims.SetColor(P::kMetal).Cone({b.x + b.width * 0.2f, b.height + 2.2f, cz}, 1.0f, 0.6f, 10);
        for (int i = 0; i < 3; ++i)
            trims.Box({b.x + b.width * 0.2f - 0.6f + 0.6f * i, b.height + 0.4f, cz}, {0.1f, 0.6f, 0.1f});
    } else {
        trims.SetColor(P::kMetal).Box({b.x - b.width * 0.2f, b.height + 0.7f, cz}, {1.8f, 1.0f, 1.4f});
    }
    // Ground floor: a dark shop window band, a door and an awning.
    const float fz = frontZ - dir * 0.05f;
    trims.SetColor(P::kGlass).Box({b.x + 0.8f, 1.4f, fz}, {b.width * 0.55f, 1.8f, 0.12f});
    trims.SetColor(P::kWood).Box({b.x - b.width * 0.32f, 1.1f, fz}, {1.1f, 2.2f, 0.14f});
    if (b.hasAwning) {
        trims.SetColor(b.awning)
            .Place({b.x + 0.8f, 2.75f, frontZ - dir * 0.7f}, {dir * -18.0f, 0, 0})
            .Box({0, 0, 0}, {b.width * 0.65f, 0.12f, 1.5f})
            .ResetPlacement();
    }
    // A storey line between floors.
    trims.SetColor(Lerp(b.wall, Color{1, 1, 1}, 0.35f)).Box({b.x, 3.2f, fz}, {b.width + 0.02f, 0.18f, 0.16f});
}

void AddLamp(MeshBuilder& props, MeshBuilder& glass, const Vec3& base, float dir) {
    props.SetColor(P::kMetal)
        .Cylinder(base + Vec3(0, 2.3f, 0), 0.09f, 4.6f, 8)
        .Cylinder(base + Vec3(0, 0.2f, 0), 0.18f, 0.4f, 8)
        .Box(base + Vec3(0, 4.55f, dir * 0.6f), {0.14f, 0.1f, 1.3f})
        .Box(base + Vec3(0, 4.45f, dir * 1.2f), {0.42f, 0.18f, 0.6f});
    glass.SetColor({1, 1, 1}).Box(base + Vec3(0, 4.32f, dir * 1.2f), {0.34f, 0.1f, 0.5f});
}

void AddTree(MeshBuilder& props, const Vec3& base, float size) {
    props.SetColor(P::kWood).Cylinder(base + Vec3(0, 0.9f * size, 0), 0.14f * size, 1.8f * size, 7);
    props.SetColor(P::kLeafDark).Cone(base + Vec3(0, 1.3f * size, 0), 1.2f * size, 1.8f * size, 8);
    props.SetColor(P::kLeaf).Cone(base + Vec3(0, 2.3f * size, 0), 0.95f * size, 1.6f * size, 8);
}

void AddCar(MeshBuilder& props, const Vec3& c, float heading, const Color& paint) {
    props.Place(c, {0, heading, 0});
    props.SetColor(paint).RoundedBox({0, 0.55f, 0}, {1.8f, 0.7f, 4.0f}, 0.12f);
    props.SetColor(Lerp(paint, Color{1, 1, 1}, 0.2f))
        .RoundedBox({0, 1.15f, -0.2f}, {1.6f, 0.6f, 2.1f}, 0.12f);
    props.SetColor(P::kGlass).Box({0, 1.15f, -0.2f}, {1.64f, 0.42f, 1.9f});
    props.SetColor(P::kTyre);
    for (int i = 0; i < 4; ++i) {
        const float x = i & 1 ? 0.85f : -0.85f, z = i & 2 ? 1.3f : -1.3f;
        props.Place(c, {0, heading, 0});
        Mat4 m = glm::translate(Mat4(1.0f), c) * glm::mat4_cast(EulerToQuat({0, heading, 0})) *
                 glm::translate(Mat4(1.0f), Vec3(x, 0.35f, z)) * glm::mat4_cast(EulerToQuat({0, 0, 90}));
        props.SetPlacement(m).Cylinder({0, 0, 0}, 0.35f, 0.3f, 10);
    }
    props.Place(c, {0, heading, 0});
    props.SetColor({1.0f, 0.95f, 0.7f})
        .Box({0.6f, 0.6f, 2.0f}, {0.35f, 0.15f, 0.05f})
        .Box({-0.6f, 0.6f, 2.0f}, {0.35f, 0.15f, 0.05f});
    props.ResetPlacement();
}

void AddFire(World& w, const Vec3& at) {
    GameObject* fire = w.CreateObject("BarrelFire");
    fire->transform().SetPosition(at);
    fire->transform().SetEulerAngles({-90, 0, 0});  // forward points up
    auto* flames = fire->AddComponent<ParticleSystem>();
    flames->looping = true;
    flames->maxParticles = 80;
    flames->rateOverTime = 40;
    flames->startLifetime = {0.4f, 0.8f};
    flames->startSpeed = {1.0f, 2.0f};
    flames->startSize = {0.35f, 0.6f};
    flames->startColor = P::kFire;
    flames->startColorAlt = {1.0f, 0.9f, 0.4f};
    flames->sizeOverLifeEnd = 0.2f;
    flames->shapeRadius = 0.25f;
    flames->coneAngle = 12;
    flames->additive = true;
    GameObject* smoke = w.CreateObject("Smoke", fire);
    smoke->transform().SetLocalPosition({0, 0, 0.6f});
    auto* s = smoke->AddComponent<ParticleSystem>();
    s->looping = true;
    s->maxParticles = 60;
    s->rateOverTime = 12;
    s->startLifetime = {2.0f, 3.0f};
    s->startSpeed = {0.8f, 1.4f};
    s->startSize = {0.5f, 0.8f};
    s->startColor = {P::kSmoke.r, P::kSmoke.g, P::kSmoke.b, 0.55f};
    s->startColorAlt = {0.45f, 0.45f, 0.47f, 0.45f};
    s->sizeOverLifeEnd = 3.0f;
    s->coneAngle = 15;
    s->drag = 0.2f;
    GameObject* glow = w.CreateObject("FireLight", fire);
    glow->transform().SetLocalPosition({0, 0, 0.8f});
    auto* l = glow->AddComponent<Light>();
    l->type = LightType::Point;
    l->color = P::kFire;
    l->intensity = 1.6f;
    l->range = 6.0f;
}
}  // namespace

void StreetDemoScene::Build(World& w, int figures) {
    RenderSettings::Reset();
    RenderSettings::ambientLight = P::kSkyAmbient;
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
    auto concrete = TextureFactory::Checker("Paving", 64, {1, 1, 1}, {0.9f, 0.9f, 0.88f}, 2);
    auto facade =
        TextureFactory::Windows("Facade", 64, {1, 1, 1}, Color{0.3f, 0.4f, 0.55f}, Color{0.82f, 0.82f, 0.8f});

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

    MeshBuilder marks;
    marks.SetColor(P::kRoadLine);
    for (float x = -58; x < 58; x += 4.0f) marks.Plane({x, 0.01f, 0}, {2.0f, 0.18f});
    marks.SetColor(P::kRoadWhite);
    for (float z = -kRoadHalf + 0.6f; z < kRoadHalf - 0.4f; z += 0.9f)
        marks.Plane({-6.0f, 0.01f, z}, {2.6f, 0.5f});
    marks.Plane({0, 0.01f, kRoadHalf - 0.25f}, {120, 0.12f})
        .Plane({0, 0.01f, -kRoadHalf + 0.25f}, {120, 0.12f});
    Static(w, "Markings", marks.Build("Markings"), Material{}, false);

    MeshBuilder walks;
    walks.SetUvScale(0.5f);
    for (int side = -1; side <= 1; side += 2) {
        const float zc = side * (kRoadHalf + kWalkWidth * 0.5f);
        walks.SetColor(P::kSidewalk).Box({0, kWalkHeight * 0.5f, zc}, {120, kWalkHeight, kWalkWidth});
        walks.SetColor(P::kCurb).Box({0, kWalkHeight * 0.5f + 0.01f, side * (kRoadHalf + 0.1f)},
                                     {120, kWalkHeight + 0.02f, 0.22f});
    }
    Static(w, "Sidewalks", walks.Build("Sidewalks"), Textured(concrete));

    // Buildings: facades share one textured mesh; roofs, trims and shop fronts another.
    MeshBuilder walls, trims;
    walls.SetUvScale(1.0f / 3.0f);
    const float front = kRoadHalf + kWalkWidth + 0.3f;
    for (const BuildingSpec& b : kNorth) AddBuilding(walls, trims, b, front, 1.0f);
    for (const BuildingSpec& b : kSouth) AddBuilding(walls, trims, b, -front, -1.0f);
    Static(w, "Facades", walls.Build("Facades"), Textured(facade));
    Static(w, "Trims", trims.Build("Trims"), Material{});

    // Street furniture.
    MeshBuilder props, glass;
    std::vector<Vec3> lamps;
    for (float x = -24; x <= 24; x += 12) {
        lamps.push_back({x, kWalkHeight, kRoadHalf + 0.6f});
        lamps.push_back({x + 6, kWalkHeight, -kRoadHalf - 0.6f});
    }
    for (const Vec3& l : lamps) AddLamp(props, glass, l, l.z > 0 ? -1.0f : 1.0f);
    for (float x = -30; x <= 30; x += 10)
        AddTree(props, {x + 3, kWalkHeight, kRoadHalf + 2.8f}, 1.0f + 0.15f * std::sin(x));
    for (float x = -27; x <= 27; x += 18) AddTree(props, {x, kWalkHeight, -kRoadHalf - 2.6f}, 1.1f);
    AddCar(props, {8.5f, 0, 2.4f}, 90, P::kCarRed);
    AddCar(props, {-14.0f, 0, -2.4f}, -90, P::kCarYellow);
    AddCar(props, {19.0f, 0, -2.3f}, -88, P::kCarBlue);
    // Hydrant, bins, a bench and a barrier.
    props.SetColor(P::kHydrant)
        .Cylinder({-2.5f, 0.5f, kRoadHalf + 0.7f}, 0.16f, 0.7f, 8)
        .Sphere({-2.5f, 0.85f, kRoadHalf + 0.7f}, 0.17f, 8, 4);
    props.SetColor(P::kLeafDark).Cylinder({4.0f, 0.55f, kRoadHalf + 3.6f}, 0.35f, 0.8f, 10);
    props.SetColor(P::kMetal).Cylinder({-5.0f, 0.5f, -kRoadHalf - 0.8f}, 0.35f, 0.7f, 10);
    props.SetColor(P::kWood)
        .Box({12.0f, 0.55f, kRoadHalf + 3.4f}, {2.0f, 0.1f, 0.5f})
        .Box({12.0f, 0.85f, kRoadHalf + 3.62f}, {2.0f, 0.5f, 0.08f});
    props.SetColor(P::kMetal)
        .Box({11.2f, 0.35f, kRoadHalf + 3.4f}, {0.08f, 0.4f, 0.4f})
        .Box({12.8f, 0.35f, kRoadHalf + 3.4f}, {0.08f, 0.4f, 0.4f});
    // A hexagonal planter with a bush.
    props.Place({7.0f, kWalkHeight, -kRoadHalf - 2.2f});
    std::vector<Vec2> hex;
    for (int i = 0; i < 6; ++i) hex.push_back({0.8f * std::cos(i * 1.0472f), 0.8f * std::sin(i * 1.0472f)});
    props.SetColor(P::kCurb).ExtrudedPolygon(hex, 0.0f, 0.5f);
    props.SetColor(P::kLeaf).Sphere({0, 0.85f, 0}, 0.65f, 8, 5);
    props.ResetPlacement();
    for (int i = 0; i < 3; ++i) {
        props.Place({1.5f + i * 1.1f, 0, -1.5f}, {0, 20, 0});
        props.SetColor(i % 2 ? P::kRoadWhite : P::kShirtOrange).Cone({0, 0, 0}, 0.25f, 0.75f, 8);
        props.SetColor(P::kBlack).Box({0, 0.03f, 0}, {0.55f, 0.06f, 0.55f});
    }
    props.ResetPlacement();
    // The burning barrel.
    props.SetColor(P::kCarRed).Cylinder({-1.0f, 0.55f, -3.2f}, 0.4f, 1.1f, 10);
    props.SetColor(P::kBlack).Cylinder({-1.0f, 1.1f, -3.2f}, 0.42f, 0.08f, 10);
    Static(w, "Props", props.Build("Props"), Material{});
    Material lampGlass;
    lampGlass.unlit = true;
    lampGlass.color = P::kLamp;
    lampGlass.emission = {0.3f, 0.25f, 0.1f, 1};
    Static(w, "LampGlass", glass.Build("LampGlass"), lampGlass, false);

    for (const Vec3& l : lamps) {
        GameObject* o = w.CreateObject("LampLight");
        o->transform().SetPosition(l + Vec3(0, 4.0f, l.z > 0 ? -1.2f : 1.2f));
        auto* light = o->AddComponent<Light>();
        light->type = LightType::Point;
        light->color = P::kLamp;
        light->intensity = 0.7f;
        light->range = 8.0f;
    }
    AddFire(w, {-1.0f, 1.15f, -3.2f});

    // The crowd: every kind in turn, spread over the road and walks, walking along the street.
    for (int i = 0; i < figures; ++i) {
        const FigureKind& kind = FigureKinds::Get(i);
        const float row = static_cast<float>(i % 6), col = static_cast<float>(i / 6);
        const float x = -9.0f + col * 3.4f + std::fmod(row * 1.7f, 2.5f);
        const float z = -5.5f + row * 2.1f + std::fmod(col * 0.9f, 1.2f);
        const float heading =
            (i % 3 == 0) ? 90.0f : (i % 3 == 1 ? -90.0f : 180.0f + static_cast<float>(i * 23 % 60) - 30.0f);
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
