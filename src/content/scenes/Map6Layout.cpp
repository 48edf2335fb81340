// The rail yard as a place: a fenced freight yard at the edge of town under an overcast sky. The main
// line crosses its north half past a platform and the signal box; two sidings in the south half hold
// wagons that serve as cover, running into the engine sheds on the west side; containers stand in
// stacks along the east fence. Beyond the fences the tracks run on, with a goods depot, a road and the
// town's back streets fading into the haze.
#include "content/scenes/Map6Layout.h"

#include <cmath>
#include <string>

#include "content/Palette.h"
#include "content/audio/HazardSounds.h"
#include "content/mesh/MeshBuilder.h"
#include "content/scenes/MatchScene.h"
#include "content/tex/TextureFactory.h"
#include "content/world/RailKit.h"
#include "content/world/StreetKit.h"
#include "match/Tags.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/nav/NavMeshModifier.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "world/Destructy.h"
#include "world/TrainSystem.h"

namespace dw {

namespace {

using P = Palette;
using Wagon = RailKit::Wagon;

constexpr float kHalf = Map6Layout::kHalfSize;
constexpr float kMetre = Map6Layout::kMetre;
constexpr float kFence = kHalf + 0.3f;  // the fence line on every side
constexpr float kLineZ = Map6Layout::kMainLineZ;
constexpr float kGap = 1.0f;  // the fences stop this far either side of a track that leaves the yard

// Overcast light: a pale sky and a haze that swallows the far town.
constexpr Color kOvercastSky = Map6Layout::kOvercastSky;
constexpr Color kOvercastAmbient = Map6Layout::kOvercastAmbient;
constexpr Color kOvercastSun{0.98f, 0.93f, 0.84f};

// Wagon and container colours of a freight yard: rust, oxide, faded blues and greens.
constexpr Color kRust{0.55f, 0.27f, 0.18f};
constexpr Color kOxide{0.42f, 0.20f, 0.16f};
constexpr Color kFadedBlue{0.28f, 0.42f, 0.58f};
constexpr Color kFadedGreen{0.30f, 0.45f, 0.34f};
constexpr Color kTankGrey{0.60f, 0.62f, 0.62f};
constexpr Color kShedGreen{0.44f, 0.56f, 0.48f};
constexpr Color kShedGrey{0.62f, 0.64f, 0.66f};
constexpr Color kShedRed{0.62f, 0.30f, 0.24f};
constexpr Color kContainers[] = {{0.20f, 0.38f, 0.66f}, {0.78f, 0.24f, 0.18f}, {0.86f, 0.62f, 0.16f},
                                 {0.24f, 0.52f, 0.40f}, {0.55f, 0.56f, 0.58f}, {0.62f, 0.32f, 0.20f},
                                 {0.90f, 0.90f, 0.86f}, {0.34f, 0.30f, 0.50f}};

struct WagonRow {
    float x, z;
    Wagon kind;
    Color paint;
};
// Cover in the yard: wagons on the two sidings with gaps to run through.
constexpr WagonRow kWagons[] = {
    {-9.0f, Map6Layout::kSidingAZ, Wagon::Van, kRust},
    {5.0f, Map6Layout::kSidingAZ, Wagon::Open, kOxide},
    {-3.0f, Map6Layout::kSidingBZ, Wagon::Tank, kTankGrey},
    {7.5f, Map6Layout::kSidingBZ, Wagon::Flat, kFadedGreen},
};

struct ContainerRow {
    float x, z, yaw;
    int colour, feet, tiers;
};
constexpr ContainerRow kContainerRows[] = {
    // Stacks along the east fence, two high, their doors to the yard.
    {14.2f, -12.6f, 0, 0, 20, 2},
    {14.2f, -9.8f, 0, 1, 20, 2},
    {14.2f, -3.4f, 0, 2, 20, 1},
    // The south-west corner, behind the engine sheds' yard.
    {-9.0f, -13.8f, 90, 3, 40, 1},
    {-4.0f, -14.0f, 90, 4, 20, 2},
    // Single boxes in the open yard: cover that leaves the middle free.
    {-9.5f, 2.5f, 0, 5, 20, 1},
    {8.0f, -13.6f, 90, 6, 20, 1},
};

struct PropRow {
    float x, z, yaw;
};
constexpr PropRow kSleeperStacks[] = {{8.0f, 2.5f, 10}, {-12.0f, -1.0f, 0}};
constexpr PropRow kCableDrums[] = {{5.0f, 4.8f, 30}, {-6.2f, -1.6f, 80}};
constexpr PropRow kCabinets[] = {{-8.5f, 11.9f, 0}, {11.8f, 8.6f, 90}, {10.0f, -6.6f, 0}};
// Signals beside the main line, facing trains from the east, and at the sidings' ends.
constexpr PropRow kSignals[] = {{13.0f, 11.3f, -90}, {-13.0f, 8.6f, -90}, {10.2f, -3.2f, -90}};

Material Textured(const TextureRef& t) {
    Material m;
    m.mainTexture = t;
    return m;
}

// A collider without a look: closes a gap in the fence where a track leaves the yard. Trains pass
// through it (they are moved, not pushed).
void LineGate(World& w, GameObject* parent, const Vec3& center, const Vec3& size) {
    GameObject* o = w.CreateObject("LineGate", parent);
    o->transform().SetPosition(center);
    o->AddComponent<BoxCollider>(size, Vec3(0, 0, 0));
    o->AddComponent<NavMeshModifier>(NavArea::Obstacle);
}

// The fence on all four sides, with gaps where the main line leaves east and west; the engine sheds
// close the west side south of the platform, the goods shed the north side.
void BuildFences(RailKit& rail, float y) {
    const float lineS = kLineZ - kGap, lineN = kLineZ + kGap;
    // South, the whole way.
    rail.AddFence({-kFence, y, -kFence}, {kFence, y, -kFence});
    // East: from the south corner to the main line, then on to the north corner.
    rail.AddFence({kFence, y, -kFence}, {kFence, y, lineS});
    rail.AddFence({kFence, y, lineN}, {kFence, y, kFence});
    // West: the sheds stand from -13.6 to -1.6; fence either side of them and north to the line.
    rail.AddFence({-kFence, y, -kFence}, {-kFence, y, -13.7f});
    rail.AddFence({-kFence, y, -1.5f}, {-kFence, y, lineS});
    rail.AddFence({-kFence, y, lineN}, {-kFence, y, kFence});
    // North: beside the goods shed (which spans -13..1), behind the signal box.
    rail.AddFence({-kFence, y, kFence}, {-13.1f, y, kFence});
    rail.AddFence({1.1f, y, kFence}, {kFence, y, kFence});
}

// A deterministic value in [0, 1) for a cell of the distant town.
float Hash(int a, int b) {
    const unsigned h = static_cast<unsigned>(a) * 73856093u ^ static_cast<unsigned>(b) * 19349663u;
    return static_cast<float>((h * 2654435761u) >> 8 & 0xffff) / 65536.0f;
}

// What lies beyond the fences: the main line and more tracks running on east and west with wagons
// standing on them, the goods depot to the north, a road with parked cars and the back of the town to
// the south, all fading into the haze.
void BuildBeyond(RailKit& rail, StreetKit& street, float y) {
    const float far = 60.0f;
    // Districts, each culled on its own: the tracks and sheds north of the fence, the sidings and
    // stacks east of the yard, the engine sheds west of it.
    rail.BeginDistance();
    for (const float z : {17.5f, 20.0f}) rail.AddTrack({-far, y, z}, {far, y, z});
    const float top = y + Map6Layout::RailTop();
    const Wagon kinds[] = {Wagon::Van, Wagon::Open, Wagon::Tank, Wagon::Flat};
    const Color paints[] = {kRust, kOxide, kTankGrey, kFadedBlue, kFadedGreen};
    int n = 0;
    for (const float z : {17.5f, 20.0f}) {
        for (float x = -44.0f; x < 44.0f; x += 6.2f) {
            if (Hash(static_cast<int>(x), static_cast<int>(z)) < 0.35f) continue;
            rail.AddWagon({x, top, z}, 90, kinds[n % 4], paints[(n * 3) % 5]);
            ++n;
        }
    }
    rail.AddShed({-20.0f, y, 23.0f}, 0, 22.0f, 10.0f, 5.0f, kShedGrey);
    rail.AddShed({8.0f, y, 23.0f}, 0, 18.0f, 10.0f, 6.0f, kShedRed);
    rail.AddFloodlight({-24.0f, y, 13.5f}, 0);
    rail.AddFloodlight({26.0f, y, 13.5f}, 0);
    rail.BeginDistance();
    for (const float z : {Map6Layout::kSidingAZ, Map6Layout::kSidingBZ, -1.0f})
        rail.AddTrack({kFence + 1.0f, y, z}, {far, y, z});
    rail.AddSignal({22.0f, y, 11.3f}, -90, 2);
    for (const float z : {Map6Layout::kSidingAZ, -1.0f}) {
        for (float x = 20.0f; x < 50.0f; x += 6.2f) {
            if (Hash(static_cast<int>(x) + 3, static_cast<int>(z)) < 0.3f) continue;
            rail.AddWagon({x, top, z}, 90, kinds[(n + 1) % 4], paints[(n * 2) % 5]);
            ++n;
        }
    }
    // Container stacks east of the yard, up to three high.
    for (int i = 0; i < 6; ++i) {
        for (int t = 0; t < 3; ++t) {
            if (t == 2 && i % 2) continue;
            rail.AddContainer({19.5f + 1.15f * i, y, -12.0f}, 0, kContainers[(i * 3 + t) % 8], 40, t);
        }
    }
    rail.BeginDistance();
    rail.AddTrack({-far, y, 4.0f}, {-kFence - 8.0f, y, 4.0f});
    rail.AddShed({-kFence - 1.0f, y, 8.0f}, -90, 6.0f, 12.0f, 4.5f, kShedGreen);
    rail.AddShed({-kFence - 12.0f, y, -6.0f}, -90, 14.0f, 9.0f, 5.5f, kShedGrey);
    rail.AddSignal({-24.0f, y, 8.7f}, -90, 0);
    rail.EndDistance();
    rail.AddGround({0, y, 18.8f}, {2 * far, 5.0f}, Color{0.58f, 0.55f, 0.50f});

    // South of the fence: a verge, a road with parked cars and the back of the town.
    // Long strips are laid in short pieces: the renderer fogs per vertex.
    for (float x = -kFence - 3.0f; x < kFence + 3.0f; x += 4.0f)
        street.AddPatch({x + 2.0f, y, -17.0f}, {4.0f, 2.4f}, Color{0.45f, 0.52f, 0.33f});
    for (float x = -14.0f; x <= 14.0f; x += 4.0f)
        street.AddTree({x + 1.3f * Hash(static_cast<int>(x), 1), y, -16.8f}, 0.8f);
    for (float x = -far; x < far; x += 6.0f) {
        street.AddSidewalk({x + 3.0f, y, -19.0f}, {6.0f, 1.6f});
        street.AddSidewalk({x + 3.0f, y, -25.0f}, {6.0f, 1.6f});
    }
    street.AddDashedLine({-far, y, -22.0f}, {far, y, -22.0f}, P::kRoadLine);
    const Color cars[] = {P::kCarRed, P::kCarBlue, P::kCream, P::kCarYellow, P::kMint};
    for (int i = 0; i < 6; ++i)
        street.AddCar({-15.0f + 5.6f * i + Hash(i, 2), y, -20.6f}, 90.0f + (i % 2) * 180.0f, cars[i % 5]);
    street.BeginDistrict();
    constexpr Color kWalls[] = {P::kBrick, P::kSand, P::kCream, P::kSlate, P::kTeal, P::kMint};
    for (float x = -far + 4.0f; x < far - 4.0f;) {
        StreetKit::Building b;
        b.width = 5.5f + 3.0f * Hash(static_cast<int>(x), 5);
        b.depth = 7.0f;
        b.height = 4.5f + 8.0f * Hash(static_cast<int>(x), 9);
        b.wall = kWalls[static_cast<unsigned>(x * 3 + 200) % 6];
        b.awning = Hash(static_cast<int>(x), 13) < 0.5f ? P::kAwningRed : P::kAwningBlue;
        b.hasAwning = Hash(static_cast<int>(x), 17) < 0.6f;
        b.hasShopFront = std::abs(x) < 24.0f;
        b.isSolid = false;
        street.AddBuilding(b, {x + 0.5f * b.width, y, -26.0f}, 0);
        x += b.width + 0.2f;
    }
    // A second row further south and blocks north beyond the goods sheds.
    for (int i = -5; i <= 5; ++i) {
        StreetKit::Building b;
        b.width = 8.0f;
        b.depth = 8.0f;
        b.height = 8.0f + 12.0f * Hash(i, 21);
        b.wall = kWalls[static_cast<unsigned>(i + 12) % 6];
        b.hasShopFront = false;
        b.isSolid = false;
        street.AddBuilding(b, {i * 10.0f, y, -38.0f}, 0);
        b.height = 7.0f + 10.0f * Hash(i, 23);
        street.AddBuilding(b, {i * 10.0f + 3.0f, y, 36.0f}, 0);
    }
    street.EndDistricts();
    // Weeds and scrubby trees along the lines beyond the fences.
    for (int i = 0; i < 10; ++i) {
        const float x = -55.0f + 11.0f * i + 3.0f * Hash(i, 31);
        if (std::abs(x) < kFence + 3) continue;
        street.AddTree({x, y, 14.0f + 2.0f * Hash(i, 33)}, 1.0f + 0.5f * Hash(i, 35));
        street.AddTree({x + 4.0f, y, -15.0f + 2.0f * Hash(i, 37)}, 0.9f + 0.5f * Hash(i, 39));
    }
}

// One train of the main line: a kinematic body tagged "Car" (it kills what it hits), inactive until
// the line sends it, facing west with its front at `front`.
GameObject* BuildTrain(World& w, GameObject* parent, const Vec3& front, int index) {
    GameObject* t = w.CreateObject("Train" + std::to_string(index + 1), parent);
    t->tag = tags::kCar;
    t->transform().SetPosition(front);
    t->transform().SetEulerAngles({0, -90, 0});
    MeshBuilder b;
    const Color locos[] = {{0.80f, 0.28f, 0.16f}, {0.22f, 0.36f, 0.62f}};
    const float length =
        RailKit::BuildTrain(b, kMetre, 3 + index, locos[index % 2], 5u + static_cast<unsigned>(index));
    t->AddComponent<MeshRenderer>(b.Build("Train" + std::to_string(index + 1)), Material{});
    auto* rb = t->AddComponent<Rigidbody>();
    rb->SetIsKinematic(true);
    rb->SetUseGravity(false);
    const float h = RailKit::kWagonHeight * kMetre, wdt = RailKit::kWagonWidth * kMetre;
    // From just above the rails to the roof, the whole length behind the front.
    t->AddComponent<BoxCollider>(Vec3(wdt, h - 0.3f * kMetre, length),
                                 Vec3(0, 0.5f * h + 0.15f * kMetre, -0.5f * length));
    auto* d = t->AddComponent<Destructy>();
    d->IsTrain = true;
    d->speed = Map6Layout::kTrainSpeed;
    t->AddComponent<NavMeshModifier>(NavArea::Ignore);
    t->SetActive(false);
    return t;
}

}  // namespace

float Map6Layout::RailTop() {
    return 0.30f * kMetre;
}

void Map6Layout::BuildAtmosphere(World& w) {
    RenderSettings::Reset();
    RenderSettings::ambientLight = kOvercastAmbient;
    RenderSettings::fogColor = kOvercastSky;
    RenderSettings::fogStartDistance = 16.0f;
    RenderSettings::fogEndDistance = 46.0f;
    // A weak sun high behind the cloud to the south-west: soft, short shadows.
    GameObject* sun = w.CreateObject(names::kSun);
    sun->transform().SetEulerAngles({62, 25, 0});
    auto* light = sun->AddComponent<Light>();
    light->type = LightType::Directional;
    light->color = kOvercastSun;
    light->intensity = 0.62f;
    light->shadows = LightShadows::Hard;
}

// The yard from the two kits: meshes merged by material, one static box collider per solid piece
// (each an obstacle to the bake), so zombies find their way round the wagons, stacks and sheds the
// player sees. Track, platform and ground patches are walked over and have no collider.
void Map6Layout::BuildLayout(World& w) {
    GameObject* yard = w.CreateObject("Yard");
    MatchScene::WalkableSurface(*yard);

    // The walkable ground: a slab under the yard; its gravel runs on under the land beyond.
    const float span = 2 * kHalf + 2;
    GameObject* ground = w.CreateObject("Ground", yard);
    ground->transform().SetPosition({0, kGroundY, 0});
    const auto dirt =
        TextureFactory::Noise("YardGravel", 128, {0.70f, 0.68f, 0.64f}, {1, 0.98f, 0.93f}, 30, 11);
    MeshBuilder gm;
    gm.SetUvScale(0.3f).SetColor(Color{0.50f, 0.48f, 0.45f}).Plane({0, 0, 0}, {220, 220}, 2.5f);
    ground->AddComponent<MeshRenderer>(gm.Build("YardGround"), Textured(dirt))->castShadows = false;
    ground->AddComponent<BoxCollider>(Vec3(span, 1, span), Vec3(0, -0.5f, 0));
    ground->AddComponent<NavMeshModifier>(NavArea::Walkable);

    const float y = kGroundY;
    RailKit rail(kMetre);
    StreetKit street(kMetre);

    // Concrete hardstanding in the middle of the yard and along the goods shed, cast in slabs, with
    // oil stains on it.
    rail.AddGround({0, y, 1.6f}, {2 * kHalf, 9.0f}, Color{0.68f, 0.67f, 0.64f});
    rail.AddGround({-6.0f, y, 13.2f}, {15.0f, 3.6f}, Color{0.64f, 0.63f, 0.60f});
    const Color joint{0.50f, 0.49f, 0.47f};
    for (float x = -kHalf + 3.0f; x < kHalf; x += 3.0f)
        street.AddLine({x, y, -2.9f}, {x, y, 6.1f}, 0.06f, joint);
    for (const float z : {-0.4f, 2.6f}) street.AddLine({-kHalf, y, z}, {kHalf, y, z}, 0.06f, joint);
    // A walkway across the yard, painted yellow either side, from the sheds to the platform ramp.
    for (const float x : {-0.9f, 0.9f})
        street.AddLine({x - 3.0f, y, -3.6f}, {x - 3.0f, y, 7.0f}, 0.12f, P::kRoadLine);
    street.AddStain({1.5f, y, 3.0f}, 0.7f, {0.20f, 0.20f, 0.21f});
    street.AddStain({-7.0f, y, -1.0f}, 0.5f, {0.22f, 0.21f, 0.20f});
    street.AddStain({9.0f, y, -1.5f}, 0.6f, {0.20f, 0.20f, 0.21f});
    street.AddStain({-2.4f, y, 4.0f}, 0.4f, P::kBlood);
    street.AddStain({11.0f, y, 12.5f}, 0.45f, P::kBlood);

    // The main line, out through the fence gaps, and the two sidings into the engine sheds.
    rail.AddTrack({-60.0f, y, kLineZ}, {60.0f, y, kLineZ});
    rail.AddTrack({-kFence - 6.0f, y, kSidingAZ}, {12.6f, y, kSidingAZ});
    rail.AddTrack({-kFence - 6.0f, y, kSidingBZ}, {13.4f, y, kSidingBZ});
    rail.AddBufferStop({12.2f, y, kSidingAZ}, 90);
    rail.AddBufferStop({13.0f, y, kSidingBZ}, 90);
    // The end of the main line far to the west, in the haze; the line's end object sits on it.
    rail.AddBufferStop({kLineEndX - 0.6f, y, kLineZ}, 90);
    const float top = y + RailTop();
    for (const WagonRow& r : kWagons) rail.AddWagon({r.x, top, r.z}, 90, r.kind, r.paint);

    // The platform along the main line with its furniture.
    const float platformZ = 8.2f, platformTop = y + 0.15f * kMetre;
    rail.AddPlatform({-1.0f, y, platformZ}, {13.0f, 1.9f});
    street.AddLamp({-6.0f, platformTop, 7.6f}, 0);
    street.AddLamp({0.5f, platformTop, 7.6f}, 0);
    street.AddLamp({4.6f, platformTop, 7.6f}, 0);
    street.AddBench({-3.0f, platformTop, 7.7f}, 180);
    street.AddBench({2.5f, platformTop, 7.7f}, 180);
    street.AddBin({-1.0f, platformTop, 7.6f}, P::kMetal);
    street.AddSignBoard({-6.9f, platformTop, 7.45f}, 0, "DEADWAVE YARD", kFadedBlue, P::kShirtWhite);

    // North of the line: the goods shed with its dock, the signal box and a staff hut.
    rail.AddShed({-6.0f, y, kFence - 0.1f}, 0, 14.0f, 7.0f, 4.2f, kShedRed);
    rail.AddSignalBox({9.0f, y, 13.0f}, 0);
    street.AddSignBoard({-6.0f, y, kFence - 0.4f}, 0, "GOODS", kFadedGreen, P::kCream);
    for (const float x : {-12.0f, -11.3f})
        street.AddBarrel({x, y, 14.5f}, x < -11.5f ? P::kCarRed : P::kAwningBlue);
    street.AddBarrel({3.6f, y, 14.4f}, P::kMetal);

    // West: two engine sheds the sidings run into, their doors open to the yard.
    rail.AddShed({-kFence, y, kSidingAZ}, -90, 5.6f, 8.0f, 3.6f, kShedGreen);
    rail.AddShed({-kFence, y, kSidingBZ - 1.6f}, -90, 8.6f, 8.0f, 3.6f, kShedGrey);

    for (const ContainerRow& c : kContainerRows)
        for (int t = 0; t < c.tiers; ++t)
            rail.AddContainer({c.x, y, c.z}, c.yaw, kContainers[c.colour], c.feet, t);
    for (const PropRow& p : kSleeperStacks) rail.AddSleeperStack({p.x, y, p.z}, p.yaw);
    for (const PropRow& p : kCableDrums) rail.AddCableDrum({p.x, y, p.z}, p.yaw);
    for (const PropRow& p : kCabinets) rail.AddCabinet({p.x, y, p.z}, p.yaw);
    for (const PropRow& p : kSignals) rail.AddSignal({p.x, y, p.z}, p.yaw, p.x > 0 ? 2 : 0);
    for (const Vec2& m : kMasts) rail.AddFloodlight({m.x, y, m.y}, m.y > 0 ? 180.0f : 0.0f);
    street.AddBarrel({10.8f, y, -1.8f}, P::kCarRed);
    street.AddBarrel({11.4f, y, -1.5f}, P::kCarYellow);
    street.AddCone({-0.8f, y, -3.2f}, 20, P::kShirtOrange);
    street.AddCone({0.6f, y, -3.3f}, 60, P::kShirtOrange);

    BuildFences(rail, y);
    // The fences' gaps at the main line are closed to walkers but not to trains; a board beside each
    // tells the player so.
    for (const float x : {kFence, -kFence}) {
        LineGate(w, yard, {x, y + 0.6f, kLineZ}, {0.6f, 1.2f, 2 * kGap + 0.2f});
        street.AddSignBoard({x - std::copysign(0.5f, x), y, kLineZ - kGap - 0.9f}, x > 0 ? 90.0f : -90.0f,
                            "NO ENTRY", P::kCarRed, P::kShirtWhite);
    }

    // The solid pieces inside the fences are baked; the land beyond has no colliders.
    rail.BuildColliders(w, yard);
    street.BuildColliders(w, yard);
    BuildBeyond(rail, street, y);
    GameObject* scenery = w.CreateObject("Scenery");
    scenery->AddComponent<NavMeshModifier>(NavArea::Ignore);
    rail.BuildMeshes(w, scenery);
    street.BuildMeshes(w, scenery);

    // The main line: its trains wait east of the yard and the line sends one every 25 to 39 s,
    // sounding the horn from the east end of the yard; the end of the line, a trigger tagged
    // "Respawn" far to the west, switches a train off.
    GameObject* line = w.CreateObject("MainLine");
    line->transform().SetPosition({kFence, top, kLineZ});
    line->AddComponent<NavMeshModifier>(NavArea::Ignore);
    auto* horn = line->AddComponent<AudioSource>();
    horn->clip = HazardSounds::Game().Get("TrainHorn");
    auto* trains = line->AddComponent<TrainSystem>();
    for (int i = 0; i < kTrainCount; ++i)
        trains->train.emplace_back(&BuildTrain(w, line, {kTrainStartX, top, kLineZ}, i)->transform());
    GameObject* end = w.CreateObject("LineEnd", line);
    end->tag = tags::kRespawn;
    end->transform().SetPosition({kLineEndX, top + 0.6f, kLineZ});
    end->AddComponent<BoxCollider>(Vec3(0.6f, 1.2f, 1.4f), Vec3(0, 0, 0))->SetIsTrigger(true);
}

}  // namespace dw
