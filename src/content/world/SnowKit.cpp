// The snow kit's pieces: each adds flat-shaded shapes to the builder of its material and, when it is
// solid, a box for its collider.
#include "content/world/SnowKit.h"

#include <cmath>

#include "content/Palette.h"
#include "content/world/SceneryParts.h"
#include "platform/core/World.h"
#include "platform/nav/NavMeshModifier.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"

namespace dw {

namespace {
using P = Palette;

// Colours are set on the builder shape by shape, so pieces of different colours can share one mesh
// and one plain material.
constexpr Color kSnow{0.92f, 0.94f, 0.98f};
constexpr Color kSnowShade{0.80f, 0.84f, 0.93f};
constexpr Color kRut{0.62f, 0.66f, 0.76f};
constexpr Color kPath{0.74f, 0.77f, 0.85f};
constexpr Color kPackedSnow{0.76f, 0.79f, 0.86f};
constexpr Color kNeedles{0.13f, 0.33f, 0.25f};
constexpr Color kNeedlesDark{0.09f, 0.25f, 0.20f};
constexpr Color kBark{0.36f, 0.24f, 0.16f};
constexpr Color kStone{0.52f, 0.52f, 0.55f};
constexpr Color kDoor{0.30f, 0.20f, 0.14f};
constexpr Color kIce{0.70f, 0.84f, 0.94f};

// Turns by the yaw first and then moves to the point. It holds no scale, so callers either
// multiply their metre sizes by the scale themselves, as the cabin and shed do, or append a
// glm::scale, as the snowman and woodpile do.
Mat4 Base(const Vec3& at, float yaw) {
    return glm::translate(Mat4(1.0f), at) * glm::mat4_cast(EulerToQuat({0, yaw, 0}));
}

// Angles are in degrees. Placed on the right of a placement matrix, the turn acts about the
// shape's own origin before the placement moves it.
Mat4 Turn(const Vec3& euler) {
    return glm::mat4_cast(EulerToQuat(euler));
}

constexpr auto Static = &SceneryParts::Static;
}  // namespace

SnowKit::SnowKit(float scale) : scale_(scale) {}

// The district has to exist before the flag is set, because Wood() and Snow() then read
// districts_.back(), which needs a list that is not empty. Only AddPine and AddHill go through
// those two accessors; the other pieces write to the near builders directly and ignore the flag.
void SnowKit::BeginDistrict() {
    districts_.emplace_back();
    distant_ = true;
}

// Puts the scale into the placement, so shapes added after it are given in metres. It stays in
// force until the builder's next placement or reset; callers reset it because pieces such as the
// pond add shapes in plain world coordinates.
void SnowKit::At(MeshBuilder& b, const Vec3& at, float yaw) const {
    b.Place(at, {0, yaw, 0}, {scale_, scale_, scale_});
}

// The local centre and the size must already be in world units, as no scale is applied here. The
// zero in the fourth component keeps the turn free of any translation, so the base is added once.
// With a base of (10, 0, 5), yaw 90 and local centre (0, 1, 2), the box is centred at (12, 1, 5).
void SnowKit::AddSolid(const char* name, const Vec3& at, float yaw, const Vec3& localCenter,
                       const Vec3& size) {
    const Vec3 c = at + Vec3(glm::mat4_cast(EulerToQuat({0, yaw, 0})) * Vec4(localCenter, 0.0f));
    solids_.push_back({name, c, size, yaw});
}

// Sizes are multiplied by `size` here and by the kit's scale through At, so the collider, which
// gets no placement, has to multiply by both.
void SnowKit::AddPine(const Vec3& base, float size, bool solid) {
    const float k = size;
    At(Wood(), base, 0);
    Wood().SetColor(kBark).Cylinder({0, 0.6f * k, 0}, 0.18f * k, 1.2f * k, 6);
    // Three tiers of needles, each with snow lying on its top.
    struct Tier {
        float y, r, h;
    };
    // In metres at size 1: the foot of the cone, its radius and its height. Each tier starts below
    // the tip of the one under it (1.9 against 0.7 + 2.0 = 2.7), which leaves no gap, and the top
    // one ends at 4.7.
    constexpr Tier kTiers[] = {{0.7f, 1.6f, 2.0f}, {1.9f, 1.25f, 1.8f}, {3.0f, 0.9f, 1.7f}};
    for (int i = 0; i < 3; ++i) {
        const Tier& t = kTiers[i];
        Wood().SetColor(i == 0 ? kNeedlesDark : kNeedles).Cone({0, t.y * k, 0}, t.r * k, t.h * k, 8);
    }
    Wood().ResetPlacement();
    At(Snow(), base, 22.5f);  // the snow's facets sit between the needles'
    // A cap starts 45% up its tier, where the needles have narrowed to 0.55 of their radius, so
    // 0.62 lies just outside them. It ends at 0.45 + 0.58 = 1.03 of the height, just over the tip.
    // On the lowest tier that is a radius of 0.99 against 0.88 and a tip at 2.76 against 2.7.
    for (const Tier& t : kTiers)
        Snow().SetColor(kSnow).Cone({0, (t.y + 0.45f * t.h) * k, 0}, 0.62f * t.r * k, 0.58f * t.h * k, 8);
    Snow().ResetPlacement();
    // The box is 1.1 wide while the lowest needles reach 1.6 out from the trunk, so one can walk
    // in under the outer branches.
    if (solid) AddSolid("Pine", base, 0, {0, 1.0f * k * scale_, 0}, Vec3(1.1f, 2.0f, 1.1f) * k * scale_);
}

// Width and depth are world units and stay unscaled; only heights and details take the scale. The
// origin is the foot of the front wall, so z = 0 is the front face and z = depth the back.
void SnowKit::AddCabin(const Vec3& front, float yaw, float width, float depth, const Color& logs) {
    const float s = scale_, w = width, d = depth, h = 2.6f * s;
    // The roof pitch is fixed, so the gable's height follows from the width: 6 units wide gives 3
    // * tan(35) = 2.1 above the walls.
    const float pitch = 35.0f * kDegToRad, ridge = 0.5f * w * std::tan(pitch);
    const Mat4 base = Base(front, yaw);
    wood_.SetPlacement(base);
    wood_.SetColor(logs).Box({0, 0.5f * h, 0.5f * d}, {w, h, d});
    // Log courses stand a little proud of the walls all round.
    const Color course = Lerp(logs, P::kBlack, 0.3f);
    wood_.SetColor(course);
    // The wall is 2.6 m high, so courses run at 0.3, 0.66 and so on up to 2.46, seven in all. They
    // are 0.2 m longer than their wall, so their ends cross at the corners like stacked logs.
    for (float y = 0.3f * s; y < h; y += 0.36f * s) {
        wood_.Box({0, y, -0.03f * s}, {w + 0.2f * s, 0.07f * s, 0.06f * s})
            .Box({0, y, d + 0.03f * s}, {w + 0.2f * s, 0.07f * s, 0.06f * s})
            .Box({-0.5f * w - 0.03f * s, y, 0.5f * d}, {0.06f * s, 0.07f * s, d + 0.2f * s})
            .Box({0.5f * w + 0.03f * s, y, 0.5f * d}, {0.06f * s, 0.07f * s, d + 0.2f * s});
    }
    // The gables: a triangular prism from the front wall to the back.
    wood_.SetPlacement(base * glm::translate(Mat4(1.0f), Vec3(0, h, 0)) * Turn({90, 0, 0}));
    // The outline lies in x and z and is extruded along y. The quarter turn about x sends y to the
    // back of the cabin and z downwards, which is why the ridge point has a negative z: it ends up
    // above the walls.
    wood_.SetColor(Lerp(logs, P::kCream, 0.15f))
        .ExtrudedPolygon({{-0.5f * w, 0}, {0.5f * w, 0}, {0, -ridge}}, 0.0f, d);
    // Door, frames and the chimney.
    wood_.SetPlacement(base);
    // The door's outer face is 0.09 m in front of the wall and the log courses end at 0.06, so the
    // courses do not show through it.
    wood_.SetColor(kDoor).Box({0.18f * w, 0.95f * s, -0.05f * s}, {0.9f * s, 1.9f * s, 0.08f * s});
    wood_.SetColor(course)
        .Box({-0.22f * w, 1.35f * s, -0.06f * s}, {1.1f * s, 0.95f * s, 0.06f * s})
        .Box({-0.5f * w - 0.06f * s, 1.35f * s, 0.5f * d}, {0.06f * s, 0.95f * s, 1.1f * s})
        .Box({0.5f * w + 0.06f * s, 1.35f * s, 0.5f * d}, {0.06f * s, 0.95f * s, 1.1f * s});
    // The stack starts 0.6 m below the wall top, so no gap shows where it meets the slope, and it
    // rises past the ridge by a fifth of the gable height plus 0.6 m.
    const Vec3 chimney{0.25f * w, h + ridge * 0.6f, 0.65f * d};
    wood_.SetColor(kStone).Box(chimney, {0.6f * s, ridge * 1.2f + 1.2f * s, 0.6f * s});
    wood_.ResetPlacement();
    // Warm windows: one beside the door, one on each side wall.
    glow_.SetPlacement(base);
    // The panes reach 0.1 m out and their frames 0.09, so the glass is not hidden. They are plain
    // white because the lamp colour is set on the material in BuildMeshes.
    glow_.SetColor({1, 1, 1})
        .Box({-0.22f * w, 1.35f * s, -0.08f * s}, {0.9f * s, 0.75f * s, 0.04f * s})
        .Box({-0.5f * w - 0.08f * s, 1.35f * s, 0.5f * d}, {0.04f * s, 0.75f * s, 0.9f * s})
        .Box({0.5f * w + 0.08f * s, 1.35f * s, 0.5f * d}, {0.04f * s, 0.75f * s, 0.9f * s});
    glow_.ResetPlacement();
    // Two roof slopes, boards under a thick layer of snow, from the ridge out past the eaves.
    const float over = 0.4f * s, half = 0.5f * w + over;
    // Length measured along the slope, not across the ground. For a 6 m wide cabin at scale 1 the
    // half span is 3.4 with the overhang, and 3.4 / cos(35) gives 4.15.
    const float slope = half / std::cos(pitch);
    for (int side = -1; side <= 1; side += 2) {
        const Vec3 ridgeAt{0, h + ridge, 0};
        // Following the same pitch past the wall puts the eave 0.28 m below the wall top, so the
        // roof plane still rests on the wall's upper edge.
        const Vec3 eave{side * half, h + ridge - half * std::tan(pitch), 0};
        const Vec3 mid = 0.5f * (ridgeAt + eave);
        const Vec3 normal{side * std::sin(pitch), std::cos(pitch), 0};
        const Mat4 tilt = Turn({0, 0, -side * 35.0f});
        // Layers are stacked along the slope's normal. The boards are 0.16 thick and raised by
        // half of that, so their underside lies on the gable; the snow starts at 0.15, just inside
        // the boards, so no slit opens between them.
        wood_.SetPlacement(
            base * glm::translate(Mat4(1.0f), mid + normal * (0.08f * s) + Vec3(0, 0, 0.5f * d)) * tilt);
        wood_.SetColor(kDoor).Box({0, 0, 0}, {slope, 0.16f * s, d + 2 * over});
        snow_.SetPlacement(
            base * glm::translate(Mat4(1.0f), mid + normal * (0.25f * s) + Vec3(0, 0, 0.5f * d)) * tilt);
        snow_.SetColor(kSnow).RoundedBox({0, 0, 0}, {slope + 0.1f * s, 0.2f * s, d + 2 * over + 0.1f * s},
                                         0.06f * s);
    }
    snow_.SetPlacement(base);
    // The cap's centre is 0.02 m above the chimney's top and the cap is 0.12 thick, so it sinks in
    // slightly and the two faces never coincide.
    snow_.SetColor(kSnow).Box(chimney + Vec3(0, 0.6f * ridge + 0.62f * s, 0),
                              {0.7f * s, 0.12f * s, 0.7f * s});
    // Drifts against the front wall.
    snow_.SetColor(kSnowShade);
    snow_.SetPlacement(base * glm::translate(Mat4(1.0f), Vec3(-0.4f * w, 0, -0.1f * s)) *
                       glm::scale(Mat4(1.0f), Vec3(0.9f * s, 0.35f * s, 0.5f * s)));
    snow_.Sphere({0, 0, 0}, 1.0f, 10, 5);
    snow_.ResetPlacement();
    wood_.ResetPlacement();
    // One box up to the ridge, without the roof's overhang, so the space under the eaves stays
    // free.
    AddSolid("Cabin", front, yaw, {0, 0.5f * (h + ridge), 0.5f * d}, {w, h + ridge, d});
}

// The origin and the units follow the cabin's rule. The walls are a box up to the back height of
// 1.8 m, and the wedge on top adds the remaining 0.5 m at the front.
void SnowKit::AddShed(const Vec3& front, float yaw, float width, float depth, const Color& planks) {
    const float s = scale_, w = width, d = depth, hf = 2.3f * s, hb = 1.8f * s;
    const Mat4 base = Base(front, yaw);
    wood_.SetPlacement(base);
    wood_.SetColor(planks).Box({0, 0.5f * hb, 0.5f * d}, {w, hb, d});
    // The front stands taller than the back: a wedge on the walls, its profile in the y-z plane and
    // run across the width, carries the lean-to roof that falls away from the door.
    Mat4 wedge(0.0f);
    // The three axes are swapped in a cycle, which is a pure turn and not a mirror image, so the
    // faces of the wedge keep pointing outwards.
    wedge[0] = Vec4(0, 0, 1, 0);  // outline x -> z
    wedge[1] = Vec4(1, 0, 0, 0);  // extrusion -> x
    wedge[2] = Vec4(0, 1, 0, 0);  // outline z -> y
    wedge[3] = Vec4(0, hb, 0, 1);
    wood_.SetPlacement(base * wedge);
    wood_.SetColor(planks).ExtrudedPolygon({{0, 0}, {d, 0}, {0, hf - hb}}, -0.5f * w, w);
    wood_.SetPlacement(base);
    const Color seam = Lerp(planks, P::kBlack, 0.35f);
    wood_.SetColor(seam);
    for (float x = -0.5f * w + 0.35f * s; x < 0.5f * w; x += 0.45f * s)
        wood_.Box({x, 0.5f * hb, -0.02f * s}, {0.05f * s, hb, 0.04f * s});
    wood_.SetColor(kDoor).Box({0, 0.9f * s, -0.06f * s}, {1.1f * s, 1.8f * s, 0.06f * s});
    wood_.SetColor(seam).Box({0, 0.9f * s, -0.1f * s}, {1.1f * s, 0.1f * s, 0.04f * s});
    // The angle follows from the drop over the depth: 0.5 m over 3 m is about 9.5 degrees. A
    // positive turn about x lowers the back edge, and metal and snow share it so that they stay
    // parallel.
    const float fall = std::atan2(hf - hb, d) * kRadToDeg;
    wood_.SetPlacement(base * glm::translate(Mat4(1.0f), Vec3(0, 0.5f * (hf + hb) + 0.08f * s, 0.5f * d)) *
                       Turn({fall, 0, 0}));
    wood_.SetColor(P::kMetal).Box({0, 0, 0}, {w + 0.5f * s, 0.1f * s, d + 0.6f * s});
    snow_.SetPlacement(base * glm::translate(Mat4(1.0f), Vec3(0, 0.5f * (hf + hb) + 0.2f * s, 0.5f * d)) *
                       Turn({fall, 0, 0}));
    snow_.SetColor(kSnow).RoundedBox({0, 0, 0}, {w + 0.4f * s, 0.18f * s, d + 0.5f * s}, 0.06f * s);
    snow_.ResetPlacement();
    wood_.ResetPlacement();
    // The box has the front's full height over the whole depth, so it stands a little above the
    // low back wall.
    AddSolid("Shed", front, yaw, {0, 0.5f * hf, 0.5f * d}, {w, hf, d});
}

void SnowKit::AddFence(const Vec3& a, const Vec3& b) {
    const Vec3 dir = b - a;
    const float len = glm::length(dir);
    // Two equal points give no direction and no length, so nothing is added, not even a collider.
    if (len <= 0) return;
    const float s = scale_, yaw = glm::degrees(std::atan2(dir.x, dir.z));
    const Mat4 base = Base(a, yaw);
    wood_.SetPlacement(base);
    const Color rail = Lerp(P::kWood, P::kBlack, 0.2f);
    // This counts the spans between posts; the loop below sets one post more. Five metres give
    // round(3.125) = 3 spans of 1.67 m and four posts. The minimum of one keeps the division below
    // valid for short fences and still gives a post at either end.
    const int posts = std::max(1, static_cast<int>(std::round(len / (1.6f * s))));
    for (int i = 0; i <= posts; ++i) {
        const float z = len * static_cast<float>(i) / static_cast<float>(posts);
        wood_.SetColor(rail).Box({0, 0.6f * s, z}, {0.14f * s, 1.2f * s, 0.14f * s});
    }
    wood_.SetColor(P::kWood)
        .Box({0, 0.5f * s, 0.5f * len}, {0.06f * s, 0.12f * s, len})
        .Box({0, 0.98f * s, 0.5f * len}, {0.06f * s, 0.12f * s, len});
    wood_.ResetPlacement();
    snow_.SetPlacement(base);
    // The upper rail ends at 1.04 m, which is where this strip begins.
    snow_.SetColor(kSnow).Box({0, 1.07f * s, 0.5f * len}, {0.1f * s, 0.06f * s, len});
    // Snow drifted against the foot of the fence.
    snow_.SetPlacement(base * glm::translate(Mat4(1.0f), Vec3(0, 0, 0.5f * len)) *
                       glm::scale(Mat4(1.0f), Vec3(0.35f * s, 0.25f * s, 0.5f * len)));
    snow_.SetColor(kSnowShade).Sphere({0, 0, 0}, 1.0f, 8, 4);
    snow_.ResetPlacement();
    // The origin is the end `a`, so the box is centred half a length along. It is 0.3 m thick,
    // wider than the posts.
    AddSolid("Fence", a, yaw, {0, 0.6f * s, 0.5f * len}, {0.3f * s, 1.2f * s, len});
}

void SnowKit::AddSnowbank(const Vec3& center, const Vec3& size, float yaw, bool solid) {
    // A unit sphere has radius 1, so the footprint is halved but the height is not: the centre is
    // at ground level and only the upper half shows. A size of (4, 1, 2) gives radii of 2, 1 and
    // 1.
    snow_.SetPlacement(Base(center, yaw) *
                       glm::scale(Mat4(1.0f), 0.5f * Vec3(size.x, 2.0f * size.y, size.z)));
    snow_.SetColor(kSnowShade).Sphere({0, 0, 0}, 1.0f, 12, 6);
    snow_.SetPlacement(Base(center + Vec3(0.1f * size.x, 0, 0.05f * size.z), yaw + 20) *
                       glm::scale(Mat4(1.0f), 0.35f * Vec3(size.x, 2.4f * size.y, size.z)));
    snow_.SetColor(kSnow).Sphere({0, 0, 0}, 1.0f, 10, 5);
    snow_.ResetPlacement();
    // The collider has 0.8 of the footprint, since the mound is low towards its rim.
    if (solid)
        AddSolid("Snowbank", center, yaw, {0, 0.5f * size.y, 0}, {0.8f * size.x, size.y, 0.8f * size.z});
}

void SnowKit::AddPond(const Vec3& center, float radius) {
    const float s = scale_;
    // No placement is set, so these are world coordinates. The disc's top is at 0.02 m and the
    // cracks lie at 0.03, clear of it.
    ice_.SetColor(kIce).Cylinder(center + Vec3(0, 0.01f * s, 0), radius, 0.02f * s, 24);
    // Cracks in the ice and a rim of snow round it.
    ground_.SetColor({0.92f, 0.96f, 1.0f});
    for (int i = 0; i < 5; ++i) {
        const float a = static_cast<float>(i) * 71.0f;
        // Lengths run through 0.5, 0.6 and 0.7 of the radius. Each crack starts 0.15 of the radius
        // from the centre and points straight outwards, so the longest ends at 0.85 and stays on
        // the ice.
        const float l = radius * (0.5f + 0.1f * static_cast<float>(i % 3));
        const Vec3 off = Vec3(std::sin(a * kDegToRad), 0, std::cos(a * kDegToRad)) * (0.15f * radius);
        ground_.Place(center + off + Vec3(0, 0.03f * s, 0), {0, a, 0});
        ground_.Plane({0, 0, 0.5f * l}, {0.04f * s, l});
    }
    ground_.ResetPlacement();
    for (int i = 0; i < 20; ++i) {
        const float a = static_cast<float>(i) * 18.0f * kDegToRad;
        const Vec3 at = center + Vec3(std::sin(a), 0, std::cos(a)) * (radius + 0.1f * s);
        snow_.SetPlacement(glm::translate(Mat4(1.0f), at) * Turn({0, static_cast<float>(i) * 18.0f, 0}) *
                           glm::scale(Mat4(1.0f), Vec3(0.45f, 0.12f, 0.3f) * (i % 3 == 0 ? 1.3f : 1.0f)));
        snow_.SetColor(i % 2 ? kSnow : kSnowShade).Sphere({0, 0, 0}, 1.0f, 8, 4);
    }
    snow_.ResetPlacement();
}

void SnowKit::AddPackedSnow(const Vec3& center, const Vec2& size) {
    // Flat layers are kept apart by height so that they do not flicker: packed snow at 0.004 m,
    // tracks over it at 0.006.
    ground_.SetColor(kPackedSnow).Plane(center + Vec3(0, 0.004f * scale_, 0), size, 2.0f);
}

void SnowKit::AddTrack(const Vec3& a, const Vec3& b, bool ruts) {
    const Vec3 d = b - a;
    const float len = glm::length(d);
    if (len <= 0) return;
    const float s = scale_;
    // The origin is halfway between the ends, so planes centred on it reach both. The yaw turns
    // local z along the track.
    ground_.Place(0.5f * (a + b) + Vec3(0, 0.006f * s, 0), {0, glm::degrees(std::atan2(d.x, d.z)), 0});
    if (ruts) {
        ground_.SetColor(kRut)
            .Plane({-0.8f * s, 0, 0}, {0.35f * s, len}, 2.0f)
            .Plane({0.8f * s, 0, 0}, {0.35f * s, len}, 2.0f);
    } else {
        ground_.SetColor(kPath).Plane({0, 0, 0}, {0.9f * s, len}, 2.0f);
        // Footprints trodden into the middle of the path.
        ground_.SetColor(kRut);
        for (float t = -0.5f * len + 0.3f * s; t < 0.5f * len; t += 0.7f * s) {
            const float side = std::fmod(t / (0.7f * s), 2.0f) < 1.0f ? -0.12f : 0.12f;
            ground_.Plane({side * s, 0.002f * s, t}, {0.14f * s, 0.28f * s});
        }
    }
    ground_.ResetPlacement();
}

void SnowKit::AddCarSnow(const Vec3& center, float heading) {
    // The numbers here follow the shapes in StreetKit::AddCar: its cabin roof is at 1.45 m and its
    // bonnet at 0.9, and the layers start 0.02 and 0.01 below those. If the car's body changes,
    // these have to change too.
    At(snow_, center, heading);
    snow_.SetColor(kSnow)
        .RoundedBox({0, 1.5f, -0.2f}, {1.5f, 0.14f, 1.9f}, 0.06f)
        .RoundedBox({0, 0.95f, 1.3f}, {1.7f, 0.12f, 1.2f}, 0.05f)
        .RoundedBox({0, 0.95f, -1.65f}, {1.7f, 0.12f, 0.6f}, 0.05f);
    snow_.ResetPlacement();
}

void SnowKit::AddRoofSnow(const Vec3& center, const Vec2& size, float yaw) {
    // The size is in world units, so the placement carries no scale and only the thickness is
    // scaled. `center` is the roof surface itself: the box is raised by half its thickness.
    snow_.Place(center, {0, yaw, 0});
    snow_.SetColor(kSnow).Box({0, 0.5f * 0.18f * scale_, 0}, {size.x, 0.18f * scale_, size.y});
    snow_.ResetPlacement();
}

// The face looks along local -z. The balls overlap, and the lowest sinks 0.06 m into the ground,
// so there are no gaps.
void SnowKit::AddSnowman(const Vec3& base, float yaw) {
    At(snow_, base, yaw);
    snow_.SetColor(kSnow).Sphere({0, 0.42f, 0}, 0.48f, 10, 6).Sphere({0, 1.08f, 0}, 0.34f, 10, 6);
    snow_.Sphere({0, 1.56f, 0}, 0.24f, 10, 6);
    snow_.ResetPlacement();
    At(wood_, base, yaw);
    wood_.SetColor(P::kBlack)
        .Cylinder({0, 1.86f, 0}, 0.18f, 0.3f, 8)
        .Cylinder({0, 1.73f, 0}, 0.27f, 0.04f, 8)
        .Box({-0.08f, 1.62f, -0.21f}, {0.05f, 0.05f, 0.04f})
        .Box({0.08f, 1.62f, -0.21f}, {0.05f, 0.05f, 0.04f})
        .Box({0, 1.16f, -0.33f}, {0.06f, 0.06f, 0.04f})
        .Box({0, 1.0f, -0.33f}, {0.06f, 0.06f, 0.04f});
    wood_.SetColor(P::kShirtRed).Box({0, 1.36f, 0}, {0.56f, 0.1f, 0.56f});
    // A cone grows along y, so a quarter turn about x lays the nose forwards. The scale is written
    // out because a full matrix replaces what At has set.
    wood_.SetPlacement(Base(base, yaw) * glm::scale(Mat4(1.0f), Vec3(scale_)) *
                       glm::translate(Mat4(1.0f), Vec3(0, 1.55f, -0.22f)) * Turn({-90, 0, 0}));
    wood_.SetColor(P::kShirtOrange).Cone({0, 0, 0}, 0.05f, 0.26f, 6);
    for (int side = -1; side <= 1; side += 2) {
        // The 60 degree turn is mirrored by side, so both sticks rise outwards. Their inner ends,
        // 0.29 m from the axis, are inside the middle ball.
        wood_.SetPlacement(Base(base, yaw) * glm::scale(Mat4(1.0f), Vec3(scale_)) *
                           glm::translate(Mat4(1.0f), Vec3(side * 0.55f, 1.2f, 0)) *
                           Turn({0, 0, side * -60.0f}));
        wood_.SetColor(kBark).Box({0, 0, 0}, {0.04f, 0.6f, 0.04f});
    }
    wood_.ResetPlacement();
    AddSolid("Snowman", base, yaw, {0, 0.8f * scale_, 0}, Vec3(0.9f, 1.6f, 0.9f) * scale_);
}

void SnowKit::AddWoodpile(const Vec3& base, float yaw) {
    const Mat4 m = Base(base, yaw) * glm::scale(Mat4(1.0f), Vec3(scale_));
    constexpr int kRows[] = {5, 4, 3};
    for (int row = 0; row < 3; ++row) {
        for (int i = 0; i < kRows[row]; ++i) {
            // Centres each row on the pile, 0.3 m apart. Five logs run from -0.6 to 0.6 and four
            // from -0.45 to 0.45, so each row lies in the hollows of the one below; that is why
            // rows rise by 0.27 and not by a full diameter.
            const float x = (static_cast<float>(i) - 0.5f * static_cast<float>(kRows[row] - 1)) * 0.3f;
            wood_.SetPlacement(m * glm::translate(Mat4(1.0f), Vec3(x, 0.15f + 0.27f * row, 0)) *
                               Turn({90, 0, 0}));
            wood_.SetColor((i + row) % 2 ? P::kWood : Lerp(P::kWood, P::kCream, 0.3f))
                .Cylinder({0, 0, 0}, 0.15f, 1.4f, 7);
        }
    }
    wood_.ResetPlacement();
    snow_.SetPlacement(m);
    snow_.SetColor(kSnow).RoundedBox({0, 0.86f, 0}, {1.0f, 0.1f, 1.4f}, 0.04f);
    snow_.ResetPlacement();
    AddSolid("Woodpile", base, yaw, {0, 0.45f * scale_, 0}, Vec3(1.6f, 0.9f, 1.5f) * scale_);
}

void SnowKit::AddHill(const Vec3& center, float radius, float height) {
    // The sphere is centred at ground level, so `height` is what shows above it and the lower half
    // is buried.
    Snow().SetPlacement(glm::translate(Mat4(1.0f), center) *
                        glm::scale(Mat4(1.0f), Vec3(radius, height, radius)));
    Snow().SetColor(kSnowShade).Sphere({0, 0, 0}, 1.0f, 16, 8);
    Snow().ResetPlacement();
}

void SnowKit::BuildMeshes(World& w, GameObject* parent) {
    // A builder without vertices creates no object. Wood and snow cast shadows; the flat ground
    // marks, the ice and the panes do not.
    if (wood_.VertexCount()) Static(w, parent, "SnowWood", wood_.Build("SnowWood"), Material{}, true);
    if (snow_.VertexCount()) Static(w, parent, "SnowCover", snow_.Build("SnowCover"), Material{}, true);
    if (ground_.VertexCount())
        Static(w, parent, "SnowTracks", ground_.Build("SnowTracks"), Material{}, false);
    if (ice_.VertexCount()) {
        Material ice;
        ice.emission = {0.08f, 0.1f, 0.14f, 1};  // the ice keeps a sheen in the shade
        Static(w, parent, "Ice", ice_.Build("Ice"), ice, false);
    }
    if (glow_.VertexCount()) {
        Material lit;
        // Unlit, so the windows stay bright whatever the scene's light is.
        lit.unlit = true;
        lit.color = P::kLamp;
        lit.emission = {0.3f, 0.25f, 0.1f, 1};
        Static(w, parent, "CabinWindows", glow_.Build("CabinWindows"), lit, false);
    }
}

void SnowKit::BuildColliders(World& w, GameObject* parent) const {
    // The list of solids is kept, so a second call would add a second set of colliders.
    SceneryParts::BuildColliders(w, parent, solids_);
}

}  // namespace dw
