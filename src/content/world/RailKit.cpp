// The rail-yard kit's pieces: each adds flat-shaded shapes to the builder of its material and, when it
// is solid, a box for its collider.
#include "content/world/RailKit.h"

#include <algorithm>
#include <cmath>

#include "content/Palette.h"
#include "content/tex/TextureFactory.h"
#include "content/world/SceneryParts.h"
#include "platform/core/World.h"
#include "platform/nav/NavMeshModifier.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"

namespace dw {

namespace {
using P = Palette;

// Metres: the track's build-up above the ground.
constexpr float kBedTop = 0.08f;      // ballast
constexpr float kSleeperTop = 0.16f;  // sleepers
// AddWagon does not add this height. A wagon on a track needs a `center` that is already 0.30 m
// times the scale above the track's points, or its wheels sink into the bed.
constexpr float kRailTop = 0.30f;     // rail head, where wagon wheels stand

constexpr Color kBallast{0.52f, 0.50f, 0.47f};
constexpr Color kSleeper{0.33f, 0.25f, 0.19f};
constexpr Color kRail{0.46f, 0.40f, 0.36f};
constexpr Color kRailHead{0.74f, 0.74f, 0.76f};
constexpr Color kUnderframe{0.14f, 0.14f, 0.15f};
constexpr Color kConcrete{0.66f, 0.65f, 0.62f};
constexpr Color kHazardYellow{0.96f, 0.78f, 0.12f};
constexpr Color kSignalBrick{0.62f, 0.30f, 0.24f};
constexpr Color kCream{0.92f, 0.88f, 0.76f};
constexpr Color kGreenPaint{0.20f, 0.36f, 0.26f};

Mat4 Translate(const Vec3& v) {
    return glm::translate(Mat4(1.0f), v);
}
Mat4 Rotate(const Vec3& eulerDegrees) {
    return glm::mat4_cast(EulerToQuat(eulerDegrees));
}

Material Textured(TextureRef t) {
    Material m;
    m.mainTexture = std::move(t);
    return m;
}

// Wraps the shared helper so that a kit without pieces of some material makes no empty object. The
// same name serves the mesh and the object.
void Static(World& w, GameObject* parent, const char* name, MeshBuilder& b, const Material& m,
            bool castShadows) {
    if (b.VertexCount()) SceneryParts::Static(w, parent, name, b.Build(name), m, castShadows);
}

// A box long along local z cut into pieces of at most `piece` along it: the renderer fogs and lights
// per vertex, so one long box would take the haze of its far ends across its whole length.
void LongBox(MeshBuilder& b, const Vec3& center, const Vec3& size, float piece) {
    // Rounds up, so no piece is longer than `piece`: 10 long with a limit of 3 gives 4 pieces of
    // 2.5. At least one piece is kept, which avoids dividing by zero for a zero length. `size` and
    // `piece` must be in the same unit.
    const int n = std::max(1, static_cast<int>(std::ceil(size.z / piece)));
    const float len = size.z / static_cast<float>(n);
    for (int i = 0; i < n; ++i)
        b.Box({center.x, center.y, center.z - 0.5f * size.z + (i + 0.5f) * len}, {size.x, size.y, len});
}

// A deterministic value in [0, 1) from a seed and a salt.
float Hash(unsigned seed, unsigned salt) {
    // Unsigned overflow wraps by definition, so the result is the same on each run and platform
    // with 32-bit unsigned.
    unsigned h = seed * 2654435761u ^ (salt + 0x9E3779B9u) * 40503u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    // Only the low 16 bits are used, and the largest, 65535, divided by 65536 stays below 1.
    return static_cast<float>(h & 0xffff) / 65536.0f;
}

// A wheel set's two wheels and axle, the axle across local x; metres in `base`.
void Wheels(MeshBuilder& b, const Mat4& base, float z) {
    b.SetColor(P::kTyre);
    for (const float x : {-0.72f, 0.72f}) {
        // Centre height equals the radius, so the wheel just touches y 0, the rail head. The turn
        // about z lays the upright cylinder across the track.
        b.SetPlacement(base * Translate({x, 0.46f, z}) * Rotate({0, 0, 90}));
        b.Cylinder({0, 0, 0}, 0.46f, 0.12f, 8);
    }
    // Puts back the vehicle's placement: Running goes on to draw in it after each wheel set.
    b.SetPlacement(base);
}

// Underframe, buffers and two bogies of a vehicle `length` metres long centred on `base` (rail head
// level at y 0).
void Running(MeshBuilder& b, const Mat4& base, float length, bool wheels = true) {
    b.SetPlacement(base);
    const float half = 0.5f * length;
    b.SetColor(kUnderframe).Box({0, 1.05f, 0}, {2.6f, 0.35f, length - 1.0f});
    for (const float z : {-half + 0.25f, half - 0.25f}) {
        b.SetColor(kUnderframe).Box({0, 1.05f, z}, {2.8f, 0.45f, 0.3f});
        b.SetColor(P::kMetal);
        // The buffers point outward at either end and reach 0.25 m beyond the nominal length.
        // Vehicles set 0.6 m apart, as in BuildTrain, therefore keep 0.1 m between buffers.
        for (const float x : {-0.85f, 0.85f})
            b.Box({x, 1.05f, z + (z > 0 ? 0.3f : -0.3f)}, {0.32f, 0.32f, 0.4f});
    }
    // Bogies sit 3 m in from the ends, so the length has to be well over 6 m for them not to meet.
    // An 18 m locomotive has them at -6 and 6, with wheel sets 0.9 m either side of each.
    const float bogie = half - 3.0f;
    for (const float z : {-bogie, bogie}) {
        b.SetColor(kUnderframe).Box({0, 0.62f, z}, {2.1f, 0.4f, 2.6f});
        if (wheels) {
            Wheels(b, base, z - 0.9f);
            Wheels(b, base, z + 0.9f);
        } else {
            // One block about as wide, high and long as the wheels it stands for.
            b.SetColor(P::kTyre).Box({0, 0.46f, z}, {1.56f, 0.9f, 2.7f});
        }
    }
}

// A container body in metres, its floor centre at `base`; ribbed walls go to `clad`.
void ContainerBody(MeshBuilder& props, MeshBuilder& clad, const Mat4& base, const Color& paint,
                   float length) {
    // The two builders may be one and the same, as in BuildTrain: both get the same placement, and
    // each group of shapes sets its colour first. The placement is left set on return, for the
    // caller to reset.
    const float w = RailKit::kContainerWidth, h = RailKit::kContainerHeight;
    clad.SetPlacement(base);
    clad.SetColor(paint).Box({0, 0.5f * h, 0}, {w, h, length});
    props.SetPlacement(base);
    const Color dark = Lerp(paint, P::kBlack, 0.35f);
    props.SetColor(dark);
    // Corner posts are centred on the body's edges, so they stand 0.08 m out from the walls.
    for (const float x : {-0.5f * w, 0.5f * w})
        for (const float z : {-0.5f * length, 0.5f * length}) props.Box({x, 0.5f * h, z}, {0.16f, h, 0.16f});
    for (const float x : {-0.5f * w, 0.5f * w}) {
        props.Box({x, h - 0.06f, 0}, {0.12f, 0.14f, length});
        props.Box({x, 0.07f, 0}, {0.12f, 0.14f, length});
    }
    // Doors at the +z end: four lock bars and the seam.
    props.SetColor(Lerp(paint, P::kBlack, 0.2f))
        .Box({0, 0.5f * h, 0.5f * length + 0.02f}, {w - 0.2f, h - 0.3f, 0.04f});
    props.SetColor(P::kMetal);
    for (const float x : {-0.85f, -0.35f, 0.35f, 0.85f})
        props.Box({x, 0.5f * h, 0.5f * length + 0.06f}, {0.05f, h - 0.4f, 0.05f});
    // Raised a little above the top face, so the roof's own colour covers the cladding without
    // lying in the same plane.
    props.SetColor(P::kRoof).Box({0, h + 0.01f, 0}, {w - 0.1f, 0.03f, length - 0.2f});
}

// One freight wagon in metres; `base` at its centre on the rail head.
void WagonBody(MeshBuilder& props, MeshBuilder& clad, const Mat4& base, RailKit::Wagon kind,
               const Color& paint, unsigned seed, bool wheels = true) {
    // The body is 1 m shorter than the wagon, which leaves half a metre at each end for the buffer
    // beams.
    const float len = RailKit::kWagonLength, bodyLen = len - 1.0f;
    Running(props, base, len, wheels);
    props.SetPlacement(base);
    const Color dark = Lerp(paint, P::kBlack, 0.3f);
    switch (kind) {
        case RailKit::Wagon::Van: {
            clad.SetPlacement(base);
            clad.SetColor(paint).Box({0, 2.62f, 0}, {RailKit::kWagonWidth, 2.75f, bodyLen});
            props.SetColor(Lerp(paint, P::kShirtWhite, 0.35f))
                .Box({0, 4.02f, 0}, {2.75f, 0.12f, bodyLen + 0.1f});
            props.SetColor(dark);
            for (const float x : {-1.47f, 1.47f}) {
                props.Box({x, 2.5f, 0}, {0.06f, 2.3f, 3.4f});
                props.SetColor(P::kMetal).Box({x * 1.01f, 3.72f, 0}, {0.06f, 0.1f, 7.0f});
                // Back to the dark paint, because the second side's door is drawn at the top of
                // the next pass.
                props.SetColor(dark);
            }
            // Graffiti on one side: a few bright slabs.
            const Color tags[] = {P::kShirtPurple, P::kCarYellow, P::kShirtOrange, P::kMint};
            for (int i = 0; i < 3; ++i) {
                // Slots are 1.6 m apart with up to 0.6 m of jitter. Each question asked of Hash
                // uses its own salt (i, 10 + i, 20 + i), so place, presence and height vary
                // independently for one seed.
                const float z = -5.0f + i * 1.6f + Hash(seed, i) * 0.6f;
                // Leaves out about a third of the slabs, so some vans have fewer than three and
                // some none.
                if (Hash(seed, 10 + i) < 0.35f) continue;
                // Consecutive indices modulo 4 give the three slabs of a van different colours.
                props.SetColor(tags[(seed + i) % 4])
                    .Box({1.475f, 1.9f + 0.4f * Hash(seed, 20 + i), z}, {0.03f, 0.6f, 1.2f});
            }
            break;
        }
        case RailKit::Wagon::Open: {
            props.SetColor(dark).Box({0, 1.3f, 0}, {2.9f, 0.12f, bodyLen});
            props.SetColor(paint);
            for (const float x : {-1.38f, 1.38f}) props.Box({x, 1.95f, 0}, {0.14f, 1.3f, bodyLen});
            for (const float z : {-0.5f * bodyLen + 0.07f, 0.5f * bodyLen - 0.07f})
                props.Box({0, 1.95f, z}, {2.9f, 1.3f, 0.14f});
            props.SetColor(dark);
            // Ribs are at fixed steps from -5.4 to 5.4 m and do not follow the wagon's length; a
            // change to that length has to be matched here.
            for (int i = -3; i <= 3; ++i)
                for (const float x : {-1.46f, 1.46f}) props.Box({x, 1.95f, i * 1.8f}, {0.05f, 1.3f, 0.12f});
            // A heap of scrap or coal.
            const bool coal = Hash(seed, 1) < 0.5f;
            props.SetColor(coal ? Color{0.13f, 0.13f, 0.14f} : Color{0.45f, 0.33f, 0.26f})
                .Box({0, 2.25f, 0}, {2.6f, 0.5f, bodyLen - 0.3f});
            for (int i = 0; i < 6; ++i) {
                const float z = -5.0f + 2.0f * i, x = (Hash(seed, 30 + i) - 0.5f) * 1.6f;
                // Each lump gets its own tilt and sideways shift. Its centre lies just above the
                // flat heap, whose top is at 2.5 m, so it breaks up the surface.
                props.SetPlacement(base * Translate({x, 2.55f, z}) *
                                   Rotate({20.0f * Hash(seed, 40 + i), 60.0f * i, 15}));
                props.SetColor(coal ? Color{0.18f, 0.18f, 0.2f}
                                    : (i % 2 ? P::kMetal : Color{0.55f, 0.35f, 0.22f}));
                props.Box({0, 0, 0}, {0.9f, 0.4f, 1.1f});
            }
            // Drops the last lump's tilt before anything else is drawn on the wagon.
            props.SetPlacement(base);
            break;
        }
        case RailKit::Wagon::Tank: {
            props.SetColor(dark).Box({0, 1.3f, 0}, {2.4f, 0.15f, bodyLen});
            // Moves the origin to the tank's axis and lays the cylinder along the wagon.
            props.SetPlacement(base * Translate({0, 2.65f, 0}) * Rotate({90, 0, 0}));
            props.SetColor(paint).Cylinder({0, 0, 0}, 1.32f, bodyLen - 1.2f, 14);
            // The ends are spheres flattened to 35% along z: 1.32 m becomes a bulge of 0.46 m,
            // which fits in the 0.6 m left free at each end of the body.
            props.SetPlacement(base * Translate({0, 2.65f, 0.5f * (bodyLen - 1.2f)}) *
                               glm::scale(Mat4(1.0f), {1, 1, 0.35f}));
            props.Sphere({0, 0, 0}, 1.32f, 14, 6);
            props.SetPlacement(base * Translate({0, 2.65f, -0.5f * (bodyLen - 1.2f)}) *
                               glm::scale(Mat4(1.0f), {1, 1, 0.35f}));
            props.Sphere({0, 0, 0}, 1.32f, 14, 6);
            props.SetPlacement(base);
            props.SetColor(dark).Cylinder({0, 4.05f, 0}, 0.45f, 0.3f, 10);
            props.SetColor(kHazardYellow).Box({0, 4.0f, 0}, {1.4f, 0.06f, 2.0f});
            props.SetColor(P::kShirtWhite).Box({1.33f, 2.4f, 0}, {0.02f, 0.5f, 4.0f});
            break;
        }
        case RailKit::Wagon::Flat: {
            props.SetColor(dark).Box({0, 1.35f, 0}, {2.8f, 0.2f, bodyLen});
            const Color boxes[] = {P::kAwningBlue, P::kCarRed, P::kTeal, P::kShirtOrange};
            // 1.45 m is the top of the deck, where the container's floor belongs. The seed picks
            // its colour; `paint` only tints the deck.
            ContainerBody(props, clad, base * Translate({0, 1.45f, 0}), boxes[seed % 4], 12.19f);
            break;
        }
    }
    // Both builders are handed back without a placement, since the next piece added may not set
    // one.
    props.ResetPlacement();
    clad.ResetPlacement();
}

// A diesel locomotive in metres, `length` long, centred on `base` with its cab at +z.
void Locomotive(MeshBuilder& b, const Mat4& base, float length, const Color& paint) {
    // Running leaves its placement set to `base`, and the body is then built up from the ends: cab
    // and nose are measured from the front, and the hood takes what remains of the length.
    Running(b, base, length);
    b.SetPlacement(base);
    const float half = 0.5f * length;
    const Color dark = Lerp(paint, P::kBlack, 0.35f);
    // The cab at the front, the long hood behind it, walkways either side.
    b.SetColor(dark).Box({0, 1.3f, 0}, {2.95f, 0.15f, length - 0.6f});
    b.SetColor(paint).Box({0, 2.85f, half - 2.2f}, {2.9f, 2.9f, 3.0f});
    b.SetColor(P::kGlass).Box({0, 3.55f, half - 0.68f}, {2.4f, 0.9f, 0.04f});
    for (const float x : {-1.46f, 1.46f}) b.Box({x, 3.5f, half - 2.0f}, {0.04f, 0.8f, 1.4f});
    b.SetColor(P::kRoof).Box({0, 4.35f, half - 2.2f}, {3.0f, 0.12f, 3.2f});
    b.SetColor(paint).Box({0, 2.6f, half - 0.35f}, {2.6f, 1.9f, 0.7f});
    b.SetColor(paint).Box({0, 2.55f, -1.6f}, {2.1f, 2.35f, length - 4.8f});
    b.SetColor(dark);
    // Seven grilles on the +x side only, stepped from the rear. On an 18 m engine they run from
    // -7.0 to 2.6, within the hood, which ends at 5.0; the count does not adapt to another length.
    for (int i = 0; i < 7; ++i) b.Box({1.06f, 2.9f, -half + 2.0f + 1.6f * i}, {0.04f, 1.1f, 0.9f});
    b.SetColor(P::kMetal)
        .Box({0, 3.85f, -3.0f}, {1.2f, 0.15f, 3.0f})
        .Cylinder({0, 3.95f, 0.4f}, 0.25f, 0.5f, 8);
    // Yellow warning ends with a chevron band, headlights and a number board.
    b.SetColor(kHazardYellow).Box({0, 2.1f, half - 0.02f}, {2.7f, 0.7f, 0.04f});
    b.SetColor(kHazardYellow).Box({0, 2.1f, -half + 0.05f}, {2.2f, 0.7f, 0.04f});
    b.SetColor(P::kLamp);
    for (const float x : {-0.9f, 0.9f}) b.Box({x, 2.1f, half + 0.02f}, {0.3f, 0.3f, 0.04f});
    // A hair wider than the hood, 2.14 against 2.1 m, so the white stripe shows on both sides from
    // one box.
    b.SetColor(P::kShirtWhite).Box({0, 1.95f, -1.6f}, {2.14f, 0.16f, length - 4.9f});
    // Hand rails along the walkways.
    b.SetColor(P::kShirtWhite);
    for (const float x : {-1.42f, 1.42f}) b.Box({x, 2.2f, -1.6f}, {0.04f, 0.04f, length - 4.8f});
    b.ResetPlacement();
}

}  // namespace

namespace {
void SetUvScales(MeshBuilder& clad, MeshBuilder& bed, float scale) {
    // Ribs of cladding about 0.2 m apart: eight stripes per texture repeat.
    clad.SetUvScale(1.0f / (1.6f * scale));
    // Dividing by the scale keeps the grain the same size in metres at any scale: one repeat
    // covers about 2.9 m.
    bed.SetUvScale(0.35f / scale);
}
}  // namespace

RailKit::RailKit(float scale) : scale_(scale) {
    SetUvScales(near_.clad, near_.bed, scale);
}

// Opens a fresh set of builders for far scenery, which BuildMeshes turns into meshes of its own.
// Pieces added from here on have less detail and no colliders, so anything the player can reach
// must be added before.
void RailKit::BeginDistance() {
    far_.emplace_back();
    // New builders start without the kit's texture scales, so they need the same setting the
    // constructor gives the near ones.
    SetUvScales(far_.back().clad, far_.back().bed, scale_);
    distant_ = true;
}

// The scale is applied first, so shapes are given in metres while `at` stays in world units.
// Further matrices multiplied on the right, as for wheels and braces, also work in metres.
Mat4 RailKit::Placement(const Vec3& at, float yaw, float scale) {
    return Translate(at) * Rotate({0, yaw, 0}) * glm::scale(Mat4(1.0f), Vec3(scale));
}

void RailKit::AddSolid(const char* name, const Vec3& at, float yaw, const Vec3& localCenterMetres,
                       const Vec3& sizeMetres) {
    // The one check that keeps distant pieces out of the collider list. AddShed and AddFence do
    // not pass through here and repeat it.
    if (distant_) return;
    // Unlike HighwayKit::AddSolid, this takes metres and scales them itself. Passing values in
    // world units would scale them twice.
    const Vec3 c = at + Vec3(Rotate({0, yaw, 0}) * Vec4(localCenterMetres * scale_, 0.0f));
    solids_.push_back({name, c, sizeMetres * scale_, yaw});
}

void RailKit::AddTrack(const Vec3& a, const Vec3& b) {
    Builders& k = Active();
    const Vec3 d = b - a;
    const float len = glm::length(Vec2(d.x, d.z));
    const float yaw = glm::degrees(std::atan2(d.x, d.z));
    const float s = scale_;
    // Centred between the two points, so local z runs from minus to plus half the length. The y
    // values are averaged and the track is level, even if `a` and `b` differ in height.
    const Mat4 base = Placement(0.5f * (a + b), yaw, s);
    const float metres = len / s;
    k.bed.SetPlacement(base);
    const float piece = 3.0f / s;  // metres of track per piece: three world units
    k.bed.SetColor(kBallast);
    LongBox(k.bed, {0, 0.5f * kBedTop, 0}, {3.4f, kBedTop, metres}, piece);
    // Sleepers and rails lie flat on the bed and share its mesh: their shadows would be a few
    // pixels, not worth a shadow pass over thousands of pieces.
    // Sleepers every 0.65 m (every other one in the distance), a few of them weathered lighter.
    const float pitch = distant_ ? 1.3f : 0.65f;
    // Rounded down, so a rest shorter than one pitch may stay bare at the `b` end: 10 m at 0.65
    // gives 15 sleepers.
    const int n = static_cast<int>(metres / pitch);
    for (int i = 0; i < n; ++i) {
        const float z = -0.5f * metres + 0.5f * pitch + pitch * i;
        // Seeded by the sleeper's number and the track's length, so the weathering does not change
        // between runs; tracks of equal length share a pattern. At most a quarter of the way to
        // concrete grey.
        const float shade = Hash(static_cast<unsigned>(i), static_cast<unsigned>(len * 10)) * 0.25f;
        k.bed.SetColor(Lerp(kSleeper, kConcrete, shade))
            .Box({0, 0.5f * (kBedTop + kSleeperTop), z}, {2.5f, kSleeperTop - kBedTop + 0.02f, 0.24f});
    }
    for (const float x : {-0.5f * kGauge, 0.5f * kGauge}) {
        k.bed.SetColor(kRail);
        // Lowered 2 cm so that the rail's foot is sunk into the sleepers, with no gap under it.
        LongBox(k.bed, {x, 0.5f * (kSleeperTop + kRailTop) - 0.02f, 0},
                {0.09f, kRailTop - kSleeperTop, metres}, piece);
        k.bed.SetColor(kRailHead);
        // The bright head overlaps the rail body below it and ends exactly at kRailTop, the height
        // the wheels stand on.
        LongBox(k.bed, {x, kRailTop - 0.015f, 0}, {0.075f, 0.03f, metres}, piece);
    }
    k.bed.ResetPlacement();
}

// The striped face and the buffers are on local -z and the concrete behind them on +z, so the yaw
// has to point away from the arriving train.
void RailKit::AddBufferStop(const Vec3& base, float yaw) {
    MeshBuilder& b = Active().props;
    b.SetPlacement(Placement(base, yaw, scale_));
    // A steel frame braced back to the rails, a beam across at buffer height with two buffers.
    b.SetColor(P::kCarRed).Box({0, 1.05f, 0}, {2.6f, 0.5f, 0.35f});
    b.SetColor(kHazardYellow);
    for (const float x : {-1.0f, -0.33f, 0.33f, 1.0f}) b.Box({x, 1.05f, -0.18f}, {0.25f, 0.45f, 0.02f});
    b.SetColor(P::kMetal);
    for (const float x : {-0.85f, 0.85f}) b.Cylinder({x, 0.85f, -0.3f}, 0.18f, 0.4f, 8);
    b.SetColor(kUnderframe);
    for (const float x : {-0.72f, 0.72f}) {
        // Built anew for each brace, with the tilt last, so each leans about its own middle.
        b.SetPlacement(Placement(base, yaw, scale_) * Translate({x, 0.7f, 0.9f}) * Rotate({40, 0, 0}));
        b.Box({0, 0, 0}, {0.2f, 0.2f, 2.4f});
    }
    b.SetPlacement(Placement(base, yaw, scale_));
    b.SetColor(kConcrete).Box({0, 0.2f, 1.2f}, {3.0f, 0.4f, 2.8f});
    b.ResetPlacement();
    // Shifted 1 m back to cover the frame and the concrete block together.
    AddSolid("BufferStop", base, yaw, {0, 0.7f, 1.0f}, {3.0f, 1.4f, 2.6f});
}

void RailKit::AddWagon(const Vec3& center, float yaw, Wagon kind, const Color& paint) {
    Builders& k = Active();
    // Seeding by position gives a wagon the same graffiti or load each time the map is built. The
    // abs matters: converting a negative float to unsigned is undefined in C++.
    const unsigned seed = static_cast<unsigned>(std::abs(center.x * 13.0f + center.z * 7.0f));
    // Wagons in the distance stand on plain bogies: their wheels would be a few pixels.
    WagonBody(k.props, k.clad, Placement(center, yaw, scale_), kind, paint, seed, !distant_);
    // 2.6 m is the top of an open wagon's walls; 4.1 m is just over a van's roof at 4.08.
    const float h = kind == Wagon::Open ? 2.6f : 4.1f;
    AddSolid("Wagon", center, yaw, {0, 0.5f * h, 0}, {kWagonWidth, h, kWagonLength});
}

void RailKit::AddContainer(const Vec3& center, float yaw, const Color& paint, int lengthFeet, int tier) {
    Builders& k = Active();
    // Only two lengths exist: 40 feet or more gives the long box, anything less the standard one.
    const float len = lengthFeet >= 40 ? 12.19f : kContainerLength;
    // `center` is the ground under the stack for each tier. Tier 2 is lifted by two container
    // heights, so the boxes rest on each other.
    const Vec3 at = center + Vec3(0, tier * kContainerHeight * scale_, 0);
    ContainerBody(k.props, k.clad, Placement(at, yaw, scale_), paint, len);
    // ContainerBody leaves its placement on both builders, so it is cleared here.
    k.props.ResetPlacement();
    k.clad.ResetPlacement();
    // A stacked box shares its column's collider.
    if (tier == 0)
        AddSolid("Container", center, yaw, {0, 0.5f * kContainerHeight, 0},
                 {kContainerWidth, kContainerHeight, len});
}

void RailKit::AddSignalBox(const Vec3& base, float yaw) {
    MeshBuilder& b = Active().props;
    const Mat4 m = Placement(base, yaw, scale_);
    b.SetPlacement(m);
    // Metres: `w` along local x, `d` along z, with the glazed front on -z.
    const float w = 8.0f, d = 4.5f;
    // Brick locking room with small windows, then the glazed operating floor.
    b.SetColor(kSignalBrick).Box({0, 1.6f, 0}, {w, 3.2f, d});
    b.SetColor(kCream).Box({0, 3.25f, 0}, {w + 0.2f, 0.15f, d + 0.2f});
    b.SetColor(P::kGlass);
    for (const float x : {-2.4f, 0.0f, 2.4f}) b.Box({x, 1.9f, -0.5f * d - 0.02f}, {0.9f, 1.0f, 0.04f});
    // One glass block fills the whole upper floor; the frames, sill and posts around it make it
    // read as windows.
    b.SetColor(P::kGlass).Box({0, 4.3f, 0}, {w - 0.3f, 1.9f, d - 0.3f});
    b.SetColor(kCream);
    b.Box({0, 3.45f, 0}, {w, 0.3f, d});
    // Nine posts split the 8 m front into bays of 1 m. The two side walls get five each, 1.125 m
    // apart.
    for (int i = 0; i <= 8; ++i)
        b.Box({-0.5f * w + i * w / 8.0f, 4.3f, -0.5f * d + 0.1f}, {0.12f, 1.9f, 0.12f});
    for (int i = 0; i <= 4; ++i)
        b.Box({0.5f * w - 0.1f, 4.3f, -0.5f * d + i * d / 4.0f}, {0.12f, 1.9f, 0.12f});
    for (int i = 0; i <= 4; ++i)
        b.Box({-0.5f * w + 0.1f, 4.3f, -0.5f * d + i * d / 4.0f}, {0.12f, 1.9f, 0.12f});
    b.Box({0, 5.28f, 0}, {w + 0.1f, 0.16f, d + 0.1f});
    // Levers seen through the glass.
    for (int i = 0; i < 10; ++i) {
        const Color c = i % 3 == 0 ? P::kCarRed : (i % 3 == 1 ? P::kAwningBlue : P::kShirtWhite);
        b.SetColor(c).Box({-3.0f + 0.65f * i, 3.9f, 0.9f}, {0.1f, 0.9f, 0.1f});
    }
    // A hipped slate roof with a chimney.
    b.SetPlacement(m * Translate({0, 5.36f, 0}) * glm::scale(Mat4(1.0f), {w + 1.0f, 1.7f, d + 1.0f}) *
                   Rotate({0, 45, 0}));
    // A cone with four sides is a pyramid. A radius of 0.7071 and the turn of 45 degrees give it a
    // 1 by 1 base square to the walls, which the scale then stretches to 9 by 5.5 m. The turn has
    // to come before the uneven scale, or the base would be a diamond.
    b.SetColor(Color{0.30f, 0.32f, 0.38f}).Cone({0, 0, 0}, 0.7071f, 1.0f, 4);
    b.SetPlacement(m);
    b.SetColor(kSignalBrick).Box({2.5f, 6.6f, 0.8f}, {0.6f, 1.4f, 0.6f});
    // An outside stair up the +x end to a landing and the door.
    const float sx = 0.5f * w + 0.6f;
    b.SetColor(kGreenPaint).Box({sx, 3.3f, 0.9f}, {1.2f, 0.12f, 1.6f});
    // Eleven treads, each 0.3 m higher and 0.28 m further along z, end at 3.15 m, one short step
    // below the landing.
    for (int i = 0; i < 11; ++i) b.Box({sx, 0.15f + 0.3f * i, -2.1f + 0.28f * i}, {1.0f, 0.08f, 0.3f});
    // The rise of 0.3 over 0.28 m is an angle of about 47 degrees, so the stringers follow the
    // treads. Changing one means changing the other.
    b.SetPlacement(m * Translate({sx + 0.5f, 1.7f, -0.6f}) * Rotate({-47, 0, 0}));
    b.Box({0, 0, 0}, {0.08f, 0.08f, 4.6f});
    b.SetPlacement(m * Translate({sx - 0.5f, 1.7f, -0.6f}) * Rotate({-47, 0, 0}));
    b.Box({0, 0, 0}, {0.08f, 0.08f, 4.6f});
    b.SetPlacement(m);
    b.SetColor(P::kWood).Box({0.5f * w + 0.02f, 4.2f, 0.9f}, {0.05f, 1.8f, 0.9f});
    b.ResetPlacement();
    // Offset by 0.6 m and widened so that the one box also takes in the outside stair, whose edge
    // is at x 5.2 m.
    AddSolid("SignalBox", base, yaw, {0.6f, 3.0f, 0}, {w + 1.4f, 6.0f, d + 0.3f});
}

void RailKit::AddShed(const Vec3& front, float yaw, float width, float depth, float height,
                      const Color& cladding) {
    Builders& k = Active();
    const float s = scale_;
    // World units in the placement; details are sized in metres times s.
    const Mat4 m = Translate(front) * Rotate({0, yaw, 0});
    // `front` is the middle of the front wall at ground level; the body extends from there along
    // local +z, and the door and fittings stand out toward -z.
    k.clad.SetPlacement(m);
    k.clad.SetColor(cladding).Box({0, 0.5f * height, 0.5f * depth}, {width, height, depth});
    k.clad.ResetPlacement();
    MeshBuilder& b = k.props;
    b.SetPlacement(m);
    const Color trim = Lerp(cladding, P::kBlack, 0.35f);
    b.SetColor(kConcrete).Box({0, 0.25f * s, 0.5f * depth}, {width + 0.1f, 0.5f * s, depth + 0.1f});
    b.SetColor(P::kRoof).Box({0, height + 0.1f * s, 0.5f * depth},
                             {width + 0.5f * s, 0.2f * s, depth + 0.5f * s});
    // A glazed ridge light along the roof.
    b.SetColor(P::kGlass).Box({0, height + 0.45f * s, 0.5f * depth},
                              {0.3f * width, 0.6f * s, depth - 1.0f * s});
    b.SetColor(trim).Box({0, height + 0.8f * s, 0.5f * depth},
                         {0.3f * width + 0.3f * s, 0.12f * s, depth - 0.8f * s});
    // The big door: a dark opening with a roller shutter and hazard-striped posts.
    const float dw = std::min(0.55f * width, 4.2f * s), dh = std::min(0.7f * height, 4.0f * s);
    b.SetColor(Color{0.30f, 0.31f, 0.33f}).Box({0, 0.5f * dh, -0.03f * s}, {dw, dh, 0.08f * s});
    b.SetColor(Color{0.40f, 0.41f, 0.43f});
    // Slats at each eighth of the door's height, leaving out the very bottom and top.
    for (int i = 1; i < 8; ++i) b.Box({0, dh * i / 8.0f, -0.08f * s}, {dw, 0.05f * s, 0.03f * s});
    for (const float x : {-0.5f * dw, 0.5f * dw}) {
        for (int i = 0; i < 6; ++i) {
            // Six blocks per post, yellow at the bottom and alternating upward; they scale with
            // the door, so the stripes always fill its height.
            b.SetColor(i % 2 ? P::kBlack : kHazardYellow)
                .Box({x, dh * (i + 0.5f) / 6.0f, -0.08f * s}, {0.25f * s, dh / 6.0f, 0.12f * s});
        }
    }
    b.SetColor(trim).Box({0, dh + 0.15f * s, -0.06f * s}, {dw + 0.5f * s, 0.3f * s, 0.1f * s});
    // A side door, gutters and down pipes.
    b.SetColor(kGreenPaint)
        .Box({0.5f * dw + 1.2f * s, 1.05f * s, -0.04f * s}, {0.95f * s, 2.1f * s, 0.06f * s});
    b.SetColor(trim).Box({0, height - 0.05f * s, -0.1f * s}, {width + 0.1f, 0.15f * s, 0.2f * s});
    for (const float x : {-0.5f * width + 0.2f * s, 0.5f * width - 0.2f * s})
        b.Cylinder({x, 0.5f * height, -0.12f * s}, 0.07f * s, height, 6);
    // A lamp over the door.
    b.SetColor(P::kMetal).Box({0, dh + 0.55f * s, -0.3f * s}, {0.5f * s, 0.12f * s, 0.5f * s});
    b.ResetPlacement();
    // The lit face belongs to the glowing mesh and needs the shed's placement on that builder too.
    // It hangs just under the metal plate drawn above.
    k.lamps.SetPlacement(m);
    k.lamps.SetColor(P::kLamp).Box({0, dh + 0.47f * s, -0.3f * s}, {0.4f * s, 0.05f * s, 0.4f * s});
    k.lamps.ResetPlacement();
    if (!distant_) {
        // Width, height and depth are already in world units, so the solid is added directly;
        // AddSolid would scale them again. The body's centre lies half the depth behind `front`.
        const Vec3 c = front + Vec3(Rotate({0, yaw, 0}) * Vec4(0, 0.5f * height, 0.5f * depth, 0));
        solids_.push_back({"Shed", c, {width, height, depth}, yaw});
    }
}

// `aspect` is 0 for red, 1 for amber and 2 for green, from the top down. Another value matches no
// lamp and leaves the signal dark. The lamps face local -z.
void RailKit::AddSignal(const Vec3& base, float yaw, int aspect) {
    Builders& k = Active();
    const Mat4 m = Placement(base, yaw, scale_);
    MeshBuilder& b = k.props;
    b.SetPlacement(m);
    b.SetColor(kConcrete).Box({0, 0.2f, 0}, {0.6f, 0.4f, 0.6f});
    b.SetColor(P::kMetal).Cylinder({0, 2.6f, 0}, 0.09f, 4.6f, 8);
    b.SetColor(P::kBlack).Box({0, 4.9f, 0}, {0.55f, 1.45f, 0.3f});
    b.SetColor(P::kShirtWhite).Box({0, 4.9f, 0.16f}, {0.75f, 1.65f, 0.03f});  // the sighting board behind
    const Color lit[] = {{1.0f, 0.12f, 0.08f}, {1.0f, 0.75f, 0.1f}, {0.2f, 1.0f, 0.35f}};
    const Color off[] = {{0.25f, 0.06f, 0.05f}, {0.25f, 0.2f, 0.05f}, {0.05f, 0.22f, 0.08f}};
    for (int i = 0; i < 3; ++i) {
        const float y = 5.35f - 0.45f * i;
        b.SetColor(P::kBlack).Box({0, y + 0.14f, -0.28f}, {0.4f, 0.05f, 0.3f});  // hood
        // The lit lamp goes to the glowing mesh and the two others, in dull versions of their
        // colours, to the ordinary one. Both are turned about x so that the disc faces forward.
        if (i == aspect) {
            k.lamps.SetPlacement(m * Translate({0, y, -0.16f}) * Rotate({90, 0, 0}));
            k.lamps.SetColor(lit[i]).Cylinder({0, 0, 0}, 0.14f, 0.04f, 10);
            k.lamps.ResetPlacement();
        } else {
            b.SetPlacement(m * Translate({0, y, -0.16f}) * Rotate({90, 0, 0}));
            b.SetColor(off[i]).Cylinder({0, 0, 0}, 0.14f, 0.04f, 10);
            // Undoes the lamp's turn, because the next hood is drawn in the signal's own
            // placement.
            b.SetPlacement(m);
        }
    }
    // A ladder up the post.
    b.SetColor(P::kMetal);
    for (const float x : {-0.22f, 0.22f}) b.Box({x, 2.1f, 0.15f}, {0.04f, 3.6f, 0.04f});
    for (int i = 0; i < 10; ++i) b.Box({0, 0.6f + 0.35f * i, 0.15f}, {0.44f, 0.03f, 0.03f});
    b.ResetPlacement();
    // The box covers the post up to 2 m only; the head is far above anything on the ground.
    AddSolid("Signal", base, yaw, {0, 1.0f, 0}, {0.6f, 2.0f, 0.6f});
}

void RailKit::AddFloodlight(const Vec3& base, float yaw) {
    Builders& k = Active();
    const Mat4 m = Placement(base, yaw, scale_);
    MeshBuilder& b = k.props;
    b.SetPlacement(m);
    b.SetColor(kConcrete).Box({0, 0.3f, 0}, {1.0f, 0.6f, 1.0f});
    b.SetColor(Color{0.55f, 0.57f, 0.6f}).Cylinder({0, 6.5f, 0}, 0.16f, 12.0f, 8);
    b.SetColor(P::kMetal)
        .Box({0, 12.4f, -0.1f}, {2.6f, 0.14f, 0.5f})
        .Box({0, 12.9f, -0.1f}, {2.6f, 0.1f, 0.1f});
    for (int i = 0; i < 4; ++i) {
        const float x = -0.95f + 0.63f * i;
        // Tilted so that the local -z face looks 30 degrees below level.
        b.SetPlacement(m * Translate({x, 12.95f, -0.3f}) * Rotate({-30, 0, 0}));
        b.SetColor(P::kBlack).Box({0, 0, 0.05f}, {0.55f, 0.55f, 0.25f});
        // The same matrix as the housing, on the other builder, keeps the lens on the housing's
        // front, which it covers by a few centimetres.
        k.lamps.SetPlacement(m * Translate({x, 12.95f, -0.3f}) * Rotate({-30, 0, 0}));
        k.lamps.SetColor(P::kLamp).Box({0, 0, -0.09f}, {0.45f, 0.45f, 0.04f});
        k.lamps.ResetPlacement();
    }
    b.ResetPlacement();
    // One light point per mast, not per lamp: a metre in front of the mast and a little below the
    // heads, outside their geometry. Distant masts give none.
    if (!distant_)
        lampLights_.push_back(base + Vec3(Rotate({0, yaw, 0}) * Vec4(0, 12.5f * scale_, -1.0f * scale_, 0)));
    AddSolid("Mast", base, yaw, {0, 1.0f, 0}, {1.0f, 2.0f, 1.0f});
}

// `size` is in world units along world x and z; only the height and the trim widths are metres
// times the scale.
void RailKit::AddPlatform(const Vec3& center, const Vec2& size) {
    Builders& k = Active();
    const float s = scale_, top = 0.15f * s;
    MeshBuilder& b = k.props;
    b.ResetPlacement();
    // Along local z after a quarter turn, so the long edges can be cut into pieces.
    b.SetPlacement(Translate(center) * Rotate({0, 90, 0}));
    b.SetColor(kConcrete);
    // The quarter turn swaps the axes, so `size.y` is the width here and `size.x` the length to be
    // cut. With {40, 6} that is 14 pieces of about 2.86.
    LongBox(b, {0, 0.5f * top, 0}, {size.y, top, size.x}, 3.0f);
    // Light coping and a yellow line along both long edges.
    for (const float side : {-1.0f, 1.0f}) {
        b.SetColor(Color{0.86f, 0.85f, 0.80f});
        // The coping is flush with the edge and 0.4 m wide; the yellow line is centred 0.75 m in,
        // so the two do not overlap. Both rest on the top face, not in its plane.
        LongBox(b, {side * (0.5f * size.y - 0.2f * s), top + 0.005f, 0}, {0.4f * s, 0.01f, size.x}, 3.0f);
        b.SetColor(kHazardYellow);
        LongBox(b, {side * (0.5f * size.y - 0.75f * s), top + 0.006f, 0}, {0.12f * s, 0.01f, size.x - 0.2f},
                3.0f);
    }
    b.ResetPlacement();
}

void RailKit::AddFence(const Vec3& a, const Vec3& b) {
    Builders& k = Active();
    const Vec3 d = b - a;
    const float len = glm::length(Vec2(d.x, d.z));
    const float yaw = glm::degrees(std::atan2(d.x, d.z));
    const float metres = len / scale_;
    const Mat4 m = Placement(0.5f * (a + b), yaw, scale_);
    MeshBuilder& p = k.props;
    p.SetPlacement(m);
    const Color steel{0.30f, 0.36f, 0.34f};
    p.SetColor(steel);
    for (const float y : {0.35f, 1.9f}) LongBox(p, {0, y, 0}, {0.05f, 0.08f, metres}, 8.0f);
    // Rounded down, so the bays are stretched rather than squeezed: 10 m gives 3 bays of 3.33 m
    // and, with the inclusive loop, 4 posts.
    const int posts = std::max(1, static_cast<int>(metres / 2.6f));
    for (int i = 0; i <= posts; ++i)
        p.Box({0, 1.15f, -0.5f * metres + metres * i / posts}, {0.12f, 2.3f, 0.12f});
    // Pales keep a fixed 0.34 m pitch instead of stretching, so a gap shorter than one pitch may
    // be left at the end.
    const int pales = static_cast<int>(metres / 0.34f);
    for (int i = 0; i < pales; ++i) {
        const float z = -0.5f * metres + 0.17f + 0.34f * i;
        p.Box({0.04f, 1.1f, z}, {0.03f, 2.2f, 0.07f});
        // A three-pointed top.
        p.SetPlacement(m * Translate({0.04f, 2.22f, z}) * Rotate({45, 0, 0}));
        // A small square box set on its corner, so an edge points up.
        p.Box({0, 0, 0}, {0.03f, 0.09f, 0.09f});
        p.SetPlacement(m);
    }
    p.ResetPlacement();
    // The length is already in world units, so the solid is built here rather than through
    // AddSolid, with its centre at half of the 2.2 m height.
    if (!distant_)
        solids_.push_back(
            {"Fence", 0.5f * (a + b) + Vec3(0, 1.1f * scale_, 0), {0.3f * scale_, 2.2f * scale_, len}, yaw});
}

void RailKit::AddSleeperStack(const Vec3& base, float yaw) {
    MeshBuilder& b = Active().props;
    b.SetPlacement(Placement(base, yaw, scale_));
    // Each layer lies across the one below it. Layers are 0.18 m apart and the timbers 0.16 m
    // thick, which leaves a thin gap; the fourth ends at 0.71 m, just inside the collider.
    for (int layer = 0; layer < 4; ++layer) {
        for (int i = 0; i < 5; ++i) {
            b.SetColor(Lerp(kSleeper, kConcrete, 0.1f * ((i + layer) % 3)));
            const float o = -1.0f + 0.5f * i;
            if (layer % 2)
                b.Box({o, 0.09f + 0.18f * layer, 0}, {0.26f, 0.16f, 2.5f});
            else
                b.Box({0, 0.09f + 0.18f * layer, o}, {2.5f, 0.16f, 0.26f});
        }
    }
    b.ResetPlacement();
    AddSolid("Sleepers", base, yaw, {0, 0.36f, 0}, {2.5f, 0.72f, 2.5f});
}

void RailKit::AddCabinet(const Vec3& base, float yaw) {
    MeshBuilder& b = Active().props;
    b.SetPlacement(Placement(base, yaw, scale_));
    b.SetColor(kConcrete).Box({0, 0.1f, 0}, {1.4f, 0.2f, 0.8f});
    b.SetColor(Color{0.55f, 0.60f, 0.52f}).Box({0, 0.95f, 0}, {1.2f, 1.5f, 0.6f});
    b.SetColor(Color{0.45f, 0.50f, 0.43f}).Box({0, 1.74f, 0}, {1.3f, 0.08f, 0.7f});
    b.SetColor(P::kMetal)
        .Box({-0.3f, 0.95f, -0.31f}, {0.02f, 1.3f, 0.02f})
        .Box({0.3f, 0.95f, -0.31f}, {0.02f, 1.3f, 0.02f});
    // The label and the door handles lie just in front of the case's face at z -0.3, so the
    // cabinet opens toward local -z.
    b.SetColor(kHazardYellow).Box({0, 1.45f, -0.31f}, {0.25f, 0.2f, 0.01f});
    b.ResetPlacement();
    AddSolid("Cabinet", base, yaw, {0, 0.9f, 0}, {1.4f, 1.8f, 0.8f});
}

void RailKit::AddCableDrum(const Vec3& base, float yaw) {
    MeshBuilder& b = Active().props;
    const Mat4 m = Placement(base, yaw, scale_);
    // The drum stands on its rims: flange radius and centre height are both 0.8 m. The core is 0.9
    // m long, exactly the space between the two flanges.
    for (const float x : {-0.5f, 0.5f}) {
        b.SetPlacement(m * Translate({x, 0.8f, 0}) * Rotate({0, 0, 90}));
        b.SetColor(P::kWood).Cylinder({0, 0, 0}, 0.8f, 0.1f, 12);
    }
    b.SetPlacement(m * Translate({0, 0.8f, 0}) * Rotate({0, 0, 90}));
    b.SetColor(P::kBlack).Cylinder({0, 0, 0}, 0.55f, 0.9f, 12);
    b.ResetPlacement();
    AddSolid("CableDrum", base, yaw, {0, 0.8f, 0}, {1.1f, 1.6f, 1.6f});
}

void RailKit::AddGround(const Vec3& center, const Vec2& size, const Color& color) {
    MeshBuilder& b = Active().bed;
    // Corners are given in world space, so no placement may be active.
    b.ResetPlacement();
    // Goes to the bed's builder, so it takes the gravel texture and casts no shadow. The small
    // lift keeps it from flickering against ground at the same height.
    b.SetColor(color).Plane(center + Vec3(0, 0.004f, 0), size, 2.0f);
}

// Builds the whole train into one mesh around the origin: the locomotive's front is at z 0 and the
// wagons trail along -z. Cladding shares the builder with the rest. It registers no solids or
// lights, so whoever moves the train must provide its collider.
float RailKit::BuildTrain(MeshBuilder& b, float scale, int wagons, const Color& loco, unsigned seed) {
    const float locoLen = 18.0f, gap = 0.6f;
    const Mat4 root = glm::scale(Mat4(1.0f), Vec3(scale));
    Locomotive(b, root * Translate({0, 0, -0.5f * locoLen}), locoLen, loco);
    const Color paints[] = {Color{0.50f, 0.24f, 0.18f}, Color{0.25f, 0.35f, 0.45f},
                            Color{0.38f, 0.40f, 0.30f}, Color{0.72f, 0.62f, 0.42f},
                            Color{0.22f, 0.22f, 0.24f}};
    const Wagon kinds[] = {Wagon::Van, Wagon::Open, Wagon::Tank, Wagon::Flat};
    float z = -locoLen - gap;
    for (int i = 0; i < wagons; ++i) {
        // Steps of 3 modulo 4 go through all four kinds before repeating: seed 1 gives picks 7,
        // 10, 13, 16, so flat, tank, open, van. Dividing by 4 first lets the paint vary separately
        // from the kind.
        const unsigned pick = seed * 7u + static_cast<unsigned>(i) * 3u;
        // `z` is the front end of the wagon, while WagonBody wants its centre, half a length
        // further back.
        WagonBody(b, b, root * Translate({0, 0, z - 0.5f * kWagonLength}), kinds[pick % 4],
                  paints[(pick / 4) % 5], pick);
        z -= kWagonLength + gap;
    }
    b.ResetPlacement();
    // The length in world units, including the gap behind the last vehicle: with no wagons, 18.6
    // times the scale.
    return -z * scale;
}

void RailKit::BuildMeshes(World& w, GameObject* parent) {
    // Both textures are made once and shared by the near meshes and each distant set.
    const auto ribs = TextureFactory::Stripes("Cladding", 64, {1, 1, 1}, Color{0.80f, 0.80f, 0.80f}, 8, true);
    const auto gravel =
        TextureFactory::Noise("Ballast", 128, {0.78f, 0.77f, 0.75f}, {1.0f, 0.98f, 0.95f}, 40, 7);
    Material lamp;
    lamp.unlit = true;
    lamp.emission = {0.3f, 0.25f, 0.1f, 1};
    Static(w, parent, "RailProps", near_.props, Material{}, true);
    Static(w, parent, "RailCladding", near_.clad, Textured(ribs), true);
    Static(w, parent, "RailBed", near_.bed, Textured(gravel), false);
    Static(w, parent, "RailLamps", near_.lamps, lamp, false);
    // One group of objects per BeginDistance call, none of them casting shadows.
    for (Builders& f : far_) {
        Static(w, parent, "FarRailProps", f.props, Material{}, false);
        Static(w, parent, "FarRailCladding", f.clad, Textured(ribs), false);
        Static(w, parent, "FarRailBed", f.bed, Textured(gravel), false);
        Static(w, parent, "FarRailLamps", f.lamps, lamp, false);
    }
    // The distant builders are gone after this, so more far scenery needs a new BeginDistance
    // first.
    far_.clear();
}

// Covers near pieces only, as distant ones were never listed. The list is kept, so calling this
// twice would pass the same boxes twice.
void RailKit::BuildColliders(World& w, GameObject* parent) const {
    SceneryParts::BuildColliders(w, parent, solids_);
}

}  // namespace dw
