// The first map's atmosphere and layout: ground, walls and buildings, each seen, solid and baked.
#include "content/scenes/Map1Layout.h"

#include "content/Palette.h"
#include "content/mesh/MeshBuilder.h"
#include "content/tex/TextureFactory.h"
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

struct Block {
    const char* name;
    Vec3 center;   // on the ground plane (y is added from kGroundY)
    Vec3 size;     // width, height, depth
    Color wall;    // facade colour (walls use concrete)
    bool windows;  // a building with a window facade
};
// Buildings around a central square; the streets are the gaps between them. Meshes and static
// colliders are attached to these at integration, and the navigation mesh is baked from them.
constexpr Block kBlocks[] = {
    {"WallNorth", {0, 0, kHalfSize + 0.5f}, {2 * kHalfSize + 2, 2, 1}, Palette::kCurb, false},
    {"WallSouth", {0, 0, -kHalfSize - 0.5f}, {2 * kHalfSize + 2, 2, 1}, Palette::kCurb, false},
    {"WallEast", {kHalfSize + 0.5f, 0, 0}, {1, 2, 2 * kHalfSize}, Palette::kCurb, false},
    {"WallWest", {-kHalfSize - 0.5f, 0, 0}, {1, 2, 2 * kHalfSize}, Palette::kCurb, false},
    {"ShopNE", {8.5f, 0, 8.5f}, {6, 4, 6}, Palette::kBrick, true},
    {"FlatsNW", {-8.5f, 0, 8.5f}, {6, 7, 6}, Palette::kTeal, true},
    {"OfficeSE", {8.5f, 0, -8.5f}, {6, 9, 6}, Palette::kSlate, true},
    {"GarageSW", {-8.5f, 0, -8.5f}, {6, 3, 6}, Palette::kSand, true},
    {"KioskSquare", {3, 0, 2.5f}, {1, 1.2f, 1}, Palette::kAwningRed, false},
};

Material Textured(const TextureRef& t) {
    Material m;
    m.mainTexture = t;
    return m;
}

}  // namespace

// Sun, sky and fog of a clear day.
void Map1Layout::BuildAtmosphere(World& w) {
    RenderSettings::Reset();
    RenderSettings::ambientLight = Palette::kSkyAmbient;
    RenderSettings::fogColor = Palette::kSky;
    RenderSettings::fogStartDistance = 40.0f;
    RenderSettings::fogEndDistance = 120.0f;
    GameObject* sun = w.CreateObject("Sun");
    sun->transform().SetEulerAngles({58, -40, 0});
    auto* light = sun->AddComponent<Light>();
    light->type = LightType::Directional;
    light->color = Palette::kSun;
    light->intensity = 0.95f;
    light->shadows = LightShadows::Hard;
}

// Ground, walls and buildings: each a mesh, a static box collider and a navigation role, so the
// navigation mesh is baked from the same blocks the player sees and bumps into.
void Map1Layout::BuildLayout(World& w) {
    GameObject* city = w.CreateObject("City");
    NavMeshSurface* surface = city->AddComponent<NavMeshSurface>();
    surface->settings.agentRadius = 0.2f;
    surface->settings.agentHeight = 0.8f;
    surface->settings.agentMaxClimb = 0.2f;
    surface->settings.cellSize = 0.1f;
    surface->settings.cellHeight = 0.05f;

    const float span = 2 * kHalfSize + 2;
    GameObject* ground = w.CreateObject("Ground", city);
    ground->transform().SetPosition({0, kGroundY, 0});
    const auto asphalt = TextureFactory::Noise("MapAsphalt", 128, {0.82f, 0.82f, 0.84f}, {1, 1, 1}, 32, 3);
    MeshBuilder gm;
    gm.SetUvScale(0.25f).SetColor(Palette::kAsphalt).Plane({0, 0, 0}, {span, span}, 2.0f);
    // The square: paving in the middle, lane markings on the streets around it.
    gm.SetColor(Lerp(Palette::kSidewalk, Palette::kAsphalt, 0.45f)).Box({0, 0.02f, 0}, {7, 0.04f, 7});
    gm.SetColor(Palette::kRoadLine);
    for (int i = -5; i <= 5; ++i) {
        if (i >= -1 && i <= 1) continue;
        gm.Box({i * 2.5f, 0.01f, 0}, {1.1f, 0.02f, 0.12f});
        gm.Box({0, 0.01f, i * 2.5f}, {0.12f, 0.02f, 1.1f});
    }
    ground->AddComponent<MeshRenderer>(gm.Build("MapGround"), Textured(asphalt))->castShadows = false;
    ground->AddComponent<BoxCollider>(Vec3(span, 1, span), Vec3(0, -0.5f, 0));
    ground->AddComponent<NavMeshModifier>(NavArea::Walkable);

    const auto facade = TextureFactory::Windows("MapFacade", 64, {1, 1, 1}, Palette::kGlass, Palette::kCream);
    const auto plain = TextureFactory::Noise("MapConcrete", 64, {0.9f, 0.9f, 0.9f}, {1, 1, 1}, 8, 5);
    for (const Block& b : kBlocks) {
        GameObject* o = w.CreateObject(b.name, city);
        o->transform().SetPosition(OnGround({b.center.x, 0, b.center.z}));
        MeshBuilder mb;
        mb.SetUvScale(b.windows ? 0.5f : 1.0f).SetColor(b.wall).Box({0, b.size.y * 0.5f, 0}, b.size);
        if (b.windows) {
            // Roof slab and a rooftop box break the silhouette.
            mb.SetColor(Palette::kRoof)
                .Box({0, b.size.y + 0.06f, 0}, {b.size.x + 0.15f, 0.12f, b.size.z + 0.15f});
            mb.SetColor(Palette::kMetal).Box({b.size.x * 0.2f, b.size.y + 0.4f, 0}, {1.0f, 0.6f, 0.8f});
        }
        o->AddComponent<MeshRenderer>(mb.Build(b.name), Textured(b.windows ? facade : plain));
        o->AddComponent<BoxCollider>(b.size, Vec3(0, b.size.y * 0.5f, 0));
        o->AddComponent<NavMeshModifier>(NavArea::Obstacle);
    }
}

}  // namespace dw
