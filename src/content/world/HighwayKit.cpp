// The highway kit's pieces: each adds flat-shaded shapes to the builder of its material and, when it
// is solid, a box for its collider.
#include "content/world/HighwayKit.h"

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

constexpr Color kConcrete{0.74f, 0.73f, 0.70f};
constexpr Color kConcreteDark{0.58f, 0.57f, 0.55f};
constexpr Color kWallPanel{0.52f, 0.60f, 0.56f};
constexpr Color kSteel{0.70f, 0.72f, 0.75f};
constexpr Color kGantry{0.55f, 0.58f, 0.62f};

// Builds a turn and a shift without any scale, so a method that places with this must multiply its
// metre sizes by `scale_` itself. `At` is the counterpart that scales, and takes plain metres
// afterwards.
Mat4 Base(const Vec3& at, float yaw) {
    return glm::translate(Mat4(1.0f), at) * glm::mat4_cast(EulerToQuat({0, yaw, 0}));
}

// The yaw that turns local +z from `a` toward `b`, and the distance.
float Heading(const Vec3& a, const Vec3& b, float& length) {
    // Height is ignored: a run of barrier or rail is level at the y of `a`. With x as the first
    // atan2 argument, a `b` straight along +z gives 0 degrees and one straight along +x gives 90.
    // Two points that differ only in y give length 0, which the callers turn away.
    const Vec3 d = b - a;
    length = glm::length(Vec2(d.x, d.z));
    return glm::degrees(std::atan2(d.x, d.z));
}

constexpr auto Static = &SceneryParts::Static;
}  // namespace

HighwayKit::HighwayKit(float scale) : scale_(scale) {}

// After this call shapes are given in metres. The placement stays on the builder until it is
// replaced or reset, so each method ends with ResetPlacement; AddPaving relies on that, as it sets
// no placement of its own.
void HighwayKit::At(MeshBuilder& b, const Vec3& at, float yaw) const {
    b.Place(at, {0, yaw, 0}, {scale_, scale_, scale_});
}

// `localCenter` and `size` must already be in world units. Only the centre is turned here; the
// size is stored unturned beside the yaw. With yaw 90, a local centre of {0, 0, 5} ends up 5 units
// along +x from `at`.
void HighwayKit::AddSolid(const char* name, const Vec3& at, float yaw, const Vec3& localCenter,
                          const Vec3& size) {
    const Vec3 c = at + Vec3(glm::mat4_cast(EulerToQuat({0, yaw, 0})) * Vec4(localCenter, 0.0f));
    solids_.push_back({name, c, size, yaw});
}

// The plane is lifted 4 mm (times scale) so that it is not coplanar with a road surface at the
// height of `center`, which would flicker. It adds no solid.
void HighwayKit::AddPaving(const Vec3& center, const Vec2& size, const Color& color) {
    concrete_.SetColor(color).Plane(center + Vec3(0, 0.004f * scale_, 0), size, 2.0f);
}

void HighwayKit::AddJerseyBarrier(const Vec3& a, const Vec3& b) {
    float len = 0;
    const float yaw = Heading(a, b, len), s = scale_;
    // With no length there is no heading either, and the piece length below would come out
    // negative.
    if (len <= 0) return;
    concrete_.SetPlacement(Base(a, yaw));
    // Rounds to the nearest whole number of pieces about 3 m long, then stretches them to fill the
    // run exactly: 10 m at scale 1 gives 3 pieces of 3.33 m. At least one piece is kept for a
    // short run.
    const int n = std::max(1, static_cast<int>(std::round(len / (3.0f * s))));
    const float step = len / static_cast<float>(n);
    for (int i = 0; i < n; ++i) {
        // `z` is the middle of piece i, measured from `a`; the 0.04 m taken off its length shows
        // as a joint between neighbours.
        const float z = (static_cast<float>(i) + 0.5f) * step, l = step - 0.04f * s;
        // A wide foot, a sloped waist and a narrow top: the safety shape in three steps.
        concrete_.SetColor(i % 2 ? kConcrete : Lerp(kConcrete, kConcreteDark, 0.25f))
            .Box({0, 0.1f * s, z}, {0.62f * s, 0.2f * s, l})
            .Box({0, 0.3f * s, z}, {0.42f * s, 0.2f * s, l})
            .Box({0, 0.6f * s, z}, {0.22f * s, 0.42f * s, l});
    }
    concrete_.ResetPlacement();
    // One box covers the whole run, joints included, so nothing can catch between pieces. Its
    // centre lies half the length along local z because the placement starts at `a`, not in the
    // middle.
    AddSolid("Barrier", a, yaw, {0, 0.4f * s, 0.5f * len}, {0.62f * s, 0.8f * s, len});
}

// `height` is in world units and is not multiplied by the scale, unlike the thicknesses. It has to
// be more than 0.5 m times the scale, or the panels get no height.
void HighwayKit::AddSoundWall(const Vec3& a, const Vec3& b, float height) {
    float len = 0;
    const float yaw = Heading(a, b, len), s = scale_;
    if (len <= 0) return;
    concrete_.SetPlacement(Base(a, yaw));
    const int n = std::max(1, static_cast<int>(std::round(len / (4.0f * s))));
    const float step = len / static_cast<float>(n);
    // The plinth runs unbroken under all bays and is 0.5 m high; the panels start at 0.25 m, so
    // their lower edge is buried in it.
    concrete_.SetColor(kConcreteDark).Box({0, 0.25f * s, 0.5f * len}, {0.5f * s, 0.5f * s, len});
    for (int i = 0; i < n; ++i) {
        const float z = (static_cast<float>(i) + 0.5f) * step;
        // The second panel of each group of three is tinted paler, to break up a long wall.
        concrete_.SetColor(i % 3 == 1 ? Lerp(kWallPanel, P::kCream, 0.2f) : kWallPanel)
            .Box({0, 0.5f * height, z}, {0.25f * s, height - 0.5f * s, step - 0.2f * s});
        // Each bay brings only the post at its start, rising 0.2 m above `height`. The far end is
        // closed by one more post after the loop.
        concrete_.SetColor(kConcrete).Box({0, 0.5f * height + 0.1f * s, static_cast<float>(i) * step},
                                          {0.4f * s, height + 0.2f * s, 0.3f * s});
    }
    concrete_.SetColor(kConcrete).Box({0, 0.5f * height + 0.1f * s, len},
                                      {0.4f * s, height + 0.2f * s, 0.3f * s});
    concrete_.ResetPlacement();
    AddSolid("SoundWall", a, yaw, {0, 0.5f * height, 0.5f * len}, {0.5f * s, height, len});
}

// The rail is at local x 0 and its posts stand behind it at +0.12 m, so the face is on local -x.
// Swapping `a` and `b` turns the heading by 180 degrees and puts the face on the other side.
void HighwayKit::AddGuardRail(const Vec3& a, const Vec3& b, bool solid) {
    float len = 0;
    const float yaw = Heading(a, b, len), s = scale_;
    if (len <= 0) return;
    metal_.SetPlacement(Base(a, yaw));
    const int posts = std::max(1, static_cast<int>(std::round(len / (2.0f * s))));
    // The bound is inclusive because `posts` counts the gaps: 10 m at scale 1 gives 5 gaps of 2 m
    // and 6 posts, one at each end.
    for (int i = 0; i <= posts; ++i) {
        const float z = len * static_cast<float>(i) / static_cast<float>(posts);
        metal_.SetColor(P::kMetal).Box({0.12f * s, 0.35f * s, z}, {0.1f * s, 0.7f * s, 0.1f * s});
    }
    metal_.SetColor(kSteel)
        .Box({0, 0.6f * s, 0.5f * len}, {0.06f * s, 0.3f * s, len})
        .Box({-0.02f * s, 0.6f * s, 0.5f * len}, {0.04f * s, 0.1f * s, len});
    metal_.ResetPlacement();
    // Shifted 0.05 m toward the posts so that one box, from x -0.10 to 0.20 m, takes in both the
    // rail and the posts.
    if (solid) AddSolid("GuardRail", a, yaw, {0.05f * s, 0.4f * s, 0.5f * len}, {0.3f * s, 0.8f * s, len});
}

// `center` is at ground level and `height` is the underside of the deck. The girders hang 0.7 m
// below that and the cross beams 1.15 m, so a height of 6 at scale 1 leaves 4.85 clear at the
// piers.
void HighwayKit::AddOverpass(const Vec3& center, float yaw, float span, float height) {
    const float s = scale_, deckW = 9.0f * s, deckT = 1.1f * s;
    concrete_.SetPlacement(Base(center, yaw));
    concrete_.SetColor(kConcrete).Box({0, height + 0.5f * deckT, 0}, {deckW, deckT, span});
    // Girders under the deck, the parapets on it and the street's kerbs.
    concrete_.SetColor(kConcreteDark)
        .Box({-0.3f * deckW, height - 0.35f * s, 0}, {0.6f * s, 0.7f * s, span})
        .Box({0.3f * deckW, height - 0.35f * s, 0}, {0.6f * s, 0.7f * s, span})
        .Box({-0.5f * deckW + 0.15f * s, height + deckT + 0.5f * s, 0}, {0.3f * s, 1.0f * s, span})
        .Box({0.5f * deckW - 0.15f * s, height + deckT + 0.5f * s, 0}, {0.3f * s, 1.0f * s, span});
    // The outer piers stand 1 m inside the ends and the inner pair 12% of the span either side of
    // the middle: a span of 40 at scale 1 puts them at -19, -4.8, 4.8 and 19.
    for (const float z : {-0.5f * span + 1.0f * s, -0.12f * span, 0.12f * span, 0.5f * span - 1.0f * s}) {
        concrete_.SetColor(kConcrete)
            .Box({-0.25f * deckW, 0.5f * height, z}, {1.0f * s, height, 1.0f * s})
            .Box({0.25f * deckW, 0.5f * height, z}, {1.0f * s, height, 1.0f * s});
        // At 0.7 of the deck width the cross beam reaches past both the columns and the girders
        // resting on it.
        concrete_.SetColor(kConcreteDark).Box({0, height - 0.9f * s, z}, {0.7f * deckW, 0.5f * s, 1.3f * s});
    }
    concrete_.ResetPlacement();
    // Placement belongs to one builder, so the steel rails need it set again although the concrete
    // has just used the same one.
    metal_.SetPlacement(Base(center, yaw));
    metal_.SetColor(P::kAwningBlue)
        .Box({-0.5f * deckW + 0.15f * s, height + deckT + 1.2f * s, 0}, {0.08f * s, 0.08f * s, span})
        .Box({0.5f * deckW - 0.15f * s, height + deckT + 1.2f * s, 0}, {0.08f * s, 0.08f * s, span});
    metal_.ResetPlacement();
}

// Each post's collider is only 1.2 m high, around the foot; the upper legs and the truss have
// none. A change to `h` moves the truss and the returned point together.
Vec3 HighwayKit::AddGantry(const Vec3& center, float yaw, float span) {
    const float s = scale_, h = 10.0f * s;  // tall: the follow camera looks under the signs
    metal_.SetPlacement(Base(center, yaw));
    for (const float z : {-0.5f * span, 0.5f * span}) {
        metal_.SetColor(kGantry)
            .Box({-0.35f * s, 0.5f * h, z}, {0.22f * s, h, 0.22f * s})
            .Box({0.35f * s, 0.5f * h, z}, {0.22f * s, h, 0.22f * s})
            .Box({0, 0.15f * s, z}, {1.2f * s, 0.3f * s, 0.8f * s});
        // Rungs tie the two legs of a post: at scale 1 they run from 0.8 to 9.2 in steps of 1.2,
        // eight in all, as the next would be above the 10 m top.
        for (float y = 0.8f * s; y < h; y += 1.2f * s)
            metal_.Box({0, y, z}, {0.7f * s, 0.08f * s, 0.08f * s});
    }
    // A box truss: four chords and diagonal-free cross ties.
    for (const float x : {-0.35f, 0.35f})
        for (const float y : {h - 0.1f * s, h - 1.0f * s})
            metal_.SetColor(kGantry).Box({x * s, y, 0}, {0.12f * s, 0.12f * s, span + 0.3f * s});
    // Cross frames are stepped from one end, so the last one falls short of the other end unless
    // the span is a multiple of 1.5 m. They are centred midway between the chords at h - 0.1 and h
    // - 1.0.
    for (float z = -0.5f * span; z <= 0.5f * span; z += 1.5f * s)
        metal_.Box({0, h - 0.55f * s, z}, {0.7f * s, 0.9f * s, 0.06f * s});
    metal_.ResetPlacement();
    for (const float z : {-0.5f * span, 0.5f * span})
        AddSolid("GantryPost", center, yaw, {0, 0.6f * s, z}, {1.2f * s, 1.2f * s, 0.8f * s});
    // The w of 1 makes the gantry's position count; this is a point, not an offset.
    return Vec3(Base(center, yaw) * Vec4(0, h - 0.55f * s, 0, 1));
}

void HighwayKit::AddHighwayLamp(const Vec3& base, float yaw) {
    At(metal_, base, yaw);
    metal_.SetColor(kGantry)
        .Cylinder({0, 4.5f, 0}, 0.12f, 9.0f, 8)
        .Cylinder({0, 0.25f, 0}, 0.25f, 0.5f, 8)
        .Box({0, 8.9f, 0}, {3.2f, 0.12f, 0.12f});
    metal_.SetColor(P::kMetal)
        .Box({-1.6f, 8.8f, 0}, {0.8f, 0.2f, 0.4f})
        .Box({1.6f, 8.8f, 0}, {0.8f, 0.2f, 0.4f});
    metal_.ResetPlacement();
    // The lenses go to the glowing mesh and hang 5 cm below the steel housings, so they are not
    // hidden inside them.
    At(glow_, base, yaw);
    glow_.SetColor({1, 1, 1})
        .Box({-1.6f, 8.68f, 0}, {0.7f, 0.06f, 0.3f})
        .Box({1.6f, 8.68f, 0}, {0.7f, 0.06f, 0.3f});
    glow_.ResetPlacement();
    // This matrix has no scale, hence the factors on the offsets below. Each lamp stores two
    // points, local -x first, at 8.5 m: under the lenses and clear of the lamp's own geometry.
    const Mat4 m = Base(base, yaw);
    for (const float x : {-1.6f, 1.6f})
        lampLights_.push_back(Vec3(m * Vec4(x * scale_, 8.5f * scale_, 0, 1)));
    // Only the lowest 2 m of the pole get a box, which is enough to stop anything moving on the
    // road.
    AddSolid("Lamp", base, yaw, {0, 1.0f * scale_, 0}, Vec3(0.5f, 2.0f, 0.5f) * scale_);
}

void HighwayKit::AddLorry(const Vec3& center, float heading, const Color& cab, const Color& trailer) {
    At(metal_, center, heading);
    // Cab at the front (local +z), trailer behind on its own axles.
    metal_.SetColor(cab)
        .RoundedBox({0, 1.7f, 5.1f}, {2.4f, 2.4f, 2.2f}, 0.15f)
        .Box({0, 0.75f, 4.6f}, {2.3f, 0.5f, 3.4f});
    metal_.SetColor(P::kGlass).Box({0, 2.15f, 6.22f}, {2.1f, 0.9f, 0.06f});
    metal_.SetColor(P::kMetal).Box({0, 1.0f, 6.25f}, {2.0f, 0.5f, 0.08f});
    metal_.SetColor(trailer).Box({0, 2.2f, -1.2f}, {2.5f, 2.8f, 9.6f});
    metal_.SetColor(P::kMetal).Box({0, 0.65f, -1.2f}, {2.2f, 0.3f, 9.4f});
    metal_.SetColor(P::kTyre);
    // Two axles lie under the cab and two under the trailer. Wheel centre and radius are both 0.5
    // m, so `center` has to be at road level.
    for (const float z : {5.3f, 3.6f, -4.0f, -5.2f}) {
        for (const float x : {-1.05f, 1.05f}) {
            // Read from right to left: the upright cylinder is laid across the lorry, moved to its
            // wheel position in metres, scaled, then put in the world. Scaling after the move is
            // what lets the offsets stay in metres.
            metal_.SetPlacement(Base(center, heading) * glm::scale(Mat4(1.0f), Vec3(scale_)) *
                                glm::translate(Mat4(1.0f), Vec3(x, 0.5f, z)) *
                                glm::mat4_cast(EulerToQuat({0, 0, 90})));
            metal_.Cylinder({0, 0, 0}, 0.5f, 0.35f, 10);
        }
    }
    metal_.ResetPlacement();
    // One box for cab and trailer, from z -5.9 to 6.5 m and up to the trailer's top at 3.6 m.
    AddSolid("Lorry", center, heading, Vec3(0, 1.8f, 0.3f) * scale_, Vec3(2.5f, 3.6f, 12.4f) * scale_);
}

// Uses the glowing builder, so the two lamps are drawn with the same unlit material as the highway
// lamps and keep their red and blue through the vertex colours.
void HighwayKit::AddLightBar(const Vec3& center, float heading) {
    At(glow_, center, heading);
    glow_.SetColor({1.0f, 0.25f, 0.2f}).Box({-0.35f, 1.55f, -0.2f}, {0.6f, 0.14f, 0.25f});
    glow_.SetColor({0.25f, 0.45f, 1.0f}).Box({0.35f, 1.55f, -0.2f}, {0.6f, 0.14f, 0.25f});
    glow_.ResetPlacement();
}

void HighwayKit::AddTyre(const Vec3& base, float yaw) {
    metal_.SetPlacement(Base(base, yaw) * glm::scale(Mat4(1.0f), Vec3(scale_)));
    metal_.SetColor(P::kTyre).Cylinder({0, 0.12f, 0}, 0.45f, 0.24f, 10);
    // The hub disc is slightly thicker than the tyre and set 1 cm higher, so it shows 1.5 cm above
    // the tyre's upper side.
    metal_.SetColor(P::kMetal).Cylinder({0, 0.13f, 0}, 0.22f, 0.25f, 8);
    metal_.ResetPlacement();
}

void HighwayKit::AddCrate(const Vec3& base, float yaw, bool solid) {
    At(metal_, base, yaw);
    metal_.SetColor(P::kWood).Box({0, 0.35f, 0}, {0.8f, 0.7f, 0.8f});
    // The battens start at 0.40 m, exactly on the crate's faces, and stand 2 cm out from them.
    metal_.SetColor(Lerp(P::kWood, P::kBlack, 0.3f))
        .Box({0, 0.35f, -0.41f}, {0.8f, 0.1f, 0.02f})
        .Box({0, 0.35f, 0.41f}, {0.8f, 0.1f, 0.02f});
    metal_.ResetPlacement();
    if (solid) AddSolid("Crate", base, yaw, {0, 0.35f * scale_, 0}, Vec3(0.8f, 0.7f, 0.8f) * scale_);
}

Vec3 HighwayKit::AddBillboardFrame(const Vec3& base, float yaw, float width) {
    const float s = scale_, top = 7.5f * s;
    metal_.SetPlacement(Base(base, yaw));
    metal_.SetColor(kGantry)
        .Box({-0.3f * width, 0.5f * top, 0.3f * s}, {0.3f * s, top, 0.3f * s})
        .Box({0.3f * width, 0.5f * top, 0.3f * s}, {0.3f * s, top, 0.3f * s})
        .Box({0, top - 1.7f * s, 0.2f * s}, {width + 0.3f * s, 3.6f * s, 0.2f * s})
        .Box({0, top - 3.7f * s, -0.4f * s}, {width, 0.08f * s, 0.8f * s});
    metal_.ResetPlacement();
    // The returned point lies 0.08 m in front of the backing panel, whose front is at z 0.1 m, so
    // a sign hung there is not swallowed by it. At scale 1 it is 5.8 above `base`.
    return Vec3(Base(base, yaw) * Vec4(0, top - 1.7f * s, 0.02f * s, 1));
}

// A builder without vertices makes no object. Only the builders are used up: the solids and lamp
// points stay, so BuildColliders may come before or after this.
void HighwayKit::BuildMeshes(World& w, GameObject* parent) {
    if (concrete_.VertexCount())
        Static(w, parent, "HighwayConcrete", concrete_.Build("HighwayConcrete"), Material{}, true);
    if (metal_.VertexCount())
        Static(w, parent, "HighwaySteel", metal_.Build("HighwaySteel"), Material{}, true);
    if (glow_.VertexCount()) {
        Material lit;
        // Unlit keeps the lamps bright whatever the scene's light does; they also cast no shadow,
        // unlike the concrete and steel.
        lit.unlit = true;
        lit.emission = {0.3f, 0.25f, 0.1f, 1};
        Static(w, parent, "HighwayLamps", glow_.Build("HighwayLamps"), lit, false);
    }
}

// The list of solids is read and not emptied, so a second call would hand over the same boxes
// again.
void HighwayKit::BuildColliders(World& w, GameObject* parent) const {
    SceneryParts::BuildColliders(w, parent, solids_);
}

}  // namespace dw
