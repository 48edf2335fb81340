// The street kit's pieces: each adds flat-shaded shapes to the builder of its material and, when it is
// solid, a box for its collider.
#include "content/world/StreetKit.h"

#include <cmath>
#include <cstring>

#include "content/Palette.h"
#include "content/mesh/MeshCells.h"
#include "content/tex/TextureFactory.h"
#include "content/world/SceneryParts.h"
#include "platform/core/World.h"
#include "platform/nav/NavMeshModifier.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

namespace dw {

namespace {
using P = Palette;

// Kept in metres and multiplied by the kit's scale where they are used.
constexpr float kKerbHeight = 0.15f;  // metres
constexpr float kKerbWidth = 0.22f;   // metres

// 5 x 7 block letters, top row first, bit 4 the leftmost pixel.
struct Glyph {
    char c;
    unsigned char rows[7];
};
constexpr Glyph kGlyphs[] = {
    {'A', {14, 17, 17, 31, 17, 17, 17}}, {'B', {30, 17, 17, 30, 17, 17, 30}},
    {'C', {14, 17, 16, 16, 16, 17, 14}}, {'D', {30, 17, 17, 17, 17, 17, 30}},
    {'E', {31, 16, 16, 30, 16, 16, 31}}, {'F', {31, 16, 16, 30, 16, 16, 16}},
    {'G', {14, 17, 16, 23, 17, 17, 15}}, {'H', {17, 17, 17, 31, 17, 17, 17}},
    {'I', {14, 4, 4, 4, 4, 4, 14}},      {'J', {7, 2, 2, 2, 2, 18, 12}},
    {'K', {17, 18, 20, 24, 20, 18, 17}}, {'L', {16, 16, 16, 16, 16, 16, 31}},
    {'M', {17, 27, 21, 21, 17, 17, 17}}, {'N', {17, 17, 25, 21, 19, 17, 17}},
    {'O', {14, 17, 17, 17, 17, 17, 14}}, {'P', {30, 17, 17, 30, 16, 16, 16}},
    {'Q', {14, 17, 17, 17, 21, 18, 13}}, {'R', {30, 17, 17, 30, 20, 18, 17}},
    {'S', {15, 16, 16, 14, 1, 1, 30}},   {'T', {31, 4, 4, 4, 4, 4, 4}},
    {'U', {17, 17, 17, 17, 17, 17, 14}}, {'V', {17, 17, 17, 17, 17, 10, 4}},
    {'W', {17, 17, 17, 21, 21, 21, 10}}, {'X', {17, 17, 10, 4, 10, 17, 17}},
    {'Y', {17, 17, 10, 4, 4, 4, 4}},     {'Z', {31, 1, 2, 4, 8, 16, 31}},
    {'0', {14, 17, 19, 21, 25, 17, 14}}, {'1', {4, 12, 4, 4, 4, 4, 14}},
    {'2', {14, 17, 1, 2, 4, 8, 31}},     {'3', {30, 1, 1, 14, 1, 1, 30}},
    {'4', {2, 6, 10, 18, 31, 2, 2}},     {'5', {31, 16, 30, 1, 1, 17, 14}},
    {'6', {6, 8, 16, 30, 17, 17, 14}},   {'7', {31, 1, 2, 4, 8, 8, 8}},
    {'8', {14, 17, 17, 14, 17, 17, 14}}, {'9', {14, 17, 17, 15, 1, 2, 12}},
};

// Returns null for a character without a glyph, so callers have to check. Only a to z are folded
// to capitals.
const Glyph* Find(char c) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');  // signs are in capitals
    for (const Glyph& g : kGlyphs)
        if (g.c == c) return &g;
    return nullptr;  // spaces and unknown characters stay blank
}

Material Textured(TextureRef t) {
    Material m;
    m.mainTexture = std::move(t);
    return m;
}

constexpr auto Static = &SceneryParts::Static;

// One static object per cell of `cellSize` (one in all when it is 0), all named `name`.
void StaticCells(World& w, GameObject* parent, const char* name, MeshBuilder& b, const Material& m,
                 bool castShadows, float cellSize) {
    // Without a cell size the whole builder becomes a single mesh, whose bounds then span the
    // entire layout.
    if (cellSize <= 0.0f) {
        Static(w, parent, name, b.Build(name), m, castShadows);
        return;
    }
    // Take() moves the geometry out of the builder, and each cell then becomes a mesh and an
    // object with bounds of its own.
    for (MeshData& cell : MeshCells::Split(b.Take(), cellSize))
        Static(w, parent, name, std::make_shared<const Mesh>(name, std::move(cell)), m, castShadows);
}
}  // namespace

// Texture scales are per world unit, so the kit's scale is divided out. At scale 0.5 a storey is
// 1.5 units high and 1.5 / (3 * 0.5) is exactly one repeat. The paving repeats every two metres.
StreetKit::StreetKit(float scale) : scale_(scale) {
    walls_.SetUvScale(1.0f / (3.0f * scale));  // one window cell per 3 m storey
    walks_.SetUvScale(0.5f / scale);
}

// A new district has fresh builders, so the facade's texture scale must be set again or distant
// windows would differ in size from near ones. The flag comes last because AddBuilding reads
// districts_.back() once it is set.
void StreetKit::BeginDistrict() {
    districts_.emplace_back();
    districts_.back().walls.SetUvScale(1.0f / (3.0f * scale_));
    distant_ = true;
}

// Scales the placement, so the shapes that follow are in metres. Pieces with sizes given in world
// units use Place without a scale instead.
void StreetKit::At(MeshBuilder& b, const Vec3& at, float yaw) const {
    b.Place(at, {0, yaw, 0}, {scale_, scale_, scale_});
}

// Expects the local centre and size in world units, already scaled. Only the centre is turned
// here; the yaw is stored beside the unturned size.
void StreetKit::AddSolid(const char* name, const Vec3& at, float yaw, const Vec3& localCenter,
                         const Vec3& size) {
    const Vec3 c = at + Vec3(glm::mat4_cast(EulerToQuat({0, yaw, 0})) * Vec4(localCenter, 0.0f));
    solids_.push_back({name, c, size, yaw});
}

// The same transform as At but as a matrix, for Letters, which has to multiply its own steps onto
// it. Pass a scale of 1 when the text's sizes are already in world units.
Mat4 StreetKit::Placement(const Vec3& at, float yaw, float scale) {
    return glm::translate(Mat4(1.0f), at) * glm::mat4_cast(EulerToQuat({0, yaw, 0})) *
           glm::scale(Mat4(1.0f), Vec3(scale));
}

// `y` is the middle of the text's height and x = 0 the middle of its width. `text` must not be
// null. The builder is left at `base`, not reset, so callers reset it afterwards.
void StreetKit::Letters(MeshBuilder& b, const Mat4& base, const char* text, float y, float z, float pixel,
                        const Color& ink) {
    const int n = static_cast<int>(std::strlen(text));
    // Five pixels of letter and one of gap. The last gap is taken off when centring: three letters
    // at 0.06 are 18 * 0.06 - 0.06 = 1.02 wide and start at -0.51.
    const float advance = 6 * pixel;
    // Seen from the front (local -z), reading runs towards local +x. Each run of lit pixels in a row is
    // one quad facing the reader.
    const float left = -0.5f * (n * advance - pixel);
    // A plane lies flat and faces up. This turn makes it face local -z, and its second size
    // becomes the height of the pixel row.
    const Mat4 facing = glm::mat4_cast(EulerToQuat({-90, 0, 0}));
    b.SetColor(ink);
    for (int i = 0; i < n; ++i) {
        const Glyph* g = Find(text[i]);
        // A character without a glyph draws nothing but still takes its full advance, as positions
        // come from the index.
        if (!g) continue;
        for (int row = 0; row < 7; ++row) {
            // Row 3 of the seven sits on `y`, the top row three pixels above it and the bottom row
            // three below.
            const float py = y + (3 - row) * pixel;
            int col = 0;
            while (col < 5) {
                if (!(g->rows[row] & (16 >> col))) {
                    ++col;
                    continue;
                }
                int end = col;
                while (end < 5 && (g->rows[row] & (16 >> end))) ++end;
                // `end` is one past the last lit column, so lit columns 1 to 3 give one quad three
                // pixels wide instead of three separate ones.
                const float x0 = left + i * advance + col * pixel, x1 = left + i * advance + end * pixel;
                b.SetPlacement(base * glm::translate(Mat4(1.0f), Vec3(0.5f * (x0 + x1), py, z)) * facing);
                b.Plane({0, 0, 0}, {x1 - x0, pixel});
                col = end;
            }
        }
    }
    b.SetPlacement(base);
}

// `front` is the foot of the front wall's middle, and the body extends behind it along local +z.
// Width, depth and height are world units; trim details are in metres times the scale.
void StreetKit::AddBuilding(const Building& b, const Vec3& front, float yaw) {
    const float s = scale_;
    MeshBuilder& walls = distant_ ? districts_.back().walls : walls_;
    MeshBuilder& trims = distant_ ? districts_.back().trims : trims_;
    const float w = b.width, d = b.depth, h = b.height;
    // The body in world units, placed unscaled.
    walls.Place(front, {0, yaw, 0});
    walls.SetColor(b.wall).Box({0, h * 0.5f, d * 0.5f}, {w, h, d});
    walls.ResetPlacement();
    trims.Place(front, {0, yaw, 0});
    if (!b.hasShopFront) {
        // A plain block for the distance: roof slab and one rooftop box, nothing the eye could resolve.
        trims.SetColor(P::kRoof).Box({0, h + 0.12f * s, d * 0.5f}, {w + 0.3f * s, 0.24f * s, d + 0.3f * s});
        trims.SetColor(P::kMetal).Box({-0.2f * w, h + 0.7f * s, d * 0.55f}, {0.3f * w, 1.0f * s, 0.25f * d});
        trims.ResetPlacement();
        // Leaves before the collider step at the end, so a block without a shop front never gets a
        // collider, whatever isSolid says.
        return;
    }
    // Roof slab with a parapet all round (the camera looks down on many roofs), then roof furniture:
    // a water tank on tall buildings, otherwise air-conditioning units; a hatch and a vent on each.
    const Color parapet = Lerp(b.wall, P::kBlack, 0.25f);
    trims.SetColor(P::kRoof).Box({0, h + 0.12f * s, d * 0.5f}, {w + 0.3f * s, 0.24f * s, d + 0.3f * s});
    // The parapet starts at 0.2 m, slightly inside the slab, which ends at 0.24, so no seam shows.
    // The front and back pieces take the full width and the side pieces fit between them.
    trims.SetColor(parapet)
        .Box({0, h + 0.45f * s, 0.1f * s}, {w + 0.3f * s, 0.5f * s, 0.2f * s})
        .Box({0, h + 0.45f * s, d + 0.05f * s}, {w + 0.3f * s, 0.5f * s, 0.2f * s})
        .Box({-0.5f * w - 0.05f * s, h + 0.45f * s, d * 0.5f}, {0.2f * s, 0.5f * s, d})
        .Box({0.5f * w + 0.05f * s, h + 0.45f * s, d * 0.5f}, {0.2f * s, 0.5f * s, d});
    // The choice comes from the building's size, so it varies along a street but is the same on
    // every run. At scale 1, a width of 10 and a height of 14 give 112, even, so a tank; a height
    // of 15 gives 115 and none. Below 12 m there is never a tank.
    const bool tank = h / s >= 12.0f && static_cast<int>(std::round(w * 7 + h * 3)) % 2 == 0;
    const float rx = (tank ? 0.2f : -0.2f) * w, rz = d * 0.55f;
    if (tank) {
        // On narrow buildings the radius is limited to a fifth of the width, and the r / 0.9
        // factor shrinks the heights with it. Width 3 gives a radius of 0.6 and a barrel 1.07 high
        // instead of 1.6.
        const float r = std::min(0.9f * s, 0.2f * w);
        // The barrel spans 0.6 to 2.2 before shrinking, so the lid sits exactly on it and the
        // legs, which end at 0.7, reach into it.
        trims.SetColor(P::kWood).Cylinder({rx, h + 1.4f * r / 0.9f, rz}, r, 1.6f * r / 0.9f, 10);
        trims.SetColor(P::kMetal).Cone({rx, h + 2.2f * r / 0.9f, rz}, 1.1f * r, 0.6f * r / 0.9f, 10);
        for (int i = 0; i < 3; ++i)
            trims.Box({rx - 0.6f * r + 0.6f * r * i, h + 0.4f * r / 0.9f, rz},
                      {0.1f * s, 0.6f * r / 0.9f, 0.1f * s});
    } else {
        // Units are full size from a width of about 8.3 m upwards; a 6 m building gets a factor of
        // 0.72.
        const float unit = std::min(1.0f, 0.12f * w / s);  // metres; narrow roofs get small units
        for (int i = 0; i < 2; ++i) {
            const Vec3 at{rx + (i ? 1.3f : 0.0f) * unit * s, h + 0.24f * s, rz + (i ? -0.2f * d : 0.0f)};
            trims.SetColor(Color{0.78f, 0.79f, 0.8f})
                .Box(at + Vec3(0, 0.35f * unit * s, 0), Vec3(1.1f, 0.7f, 0.9f) * unit * s);
            trims.SetColor(P::kTyre).Cylinder(at + Vec3(0, 0.71f * unit * s, 0), 0.3f * unit * s, 0.03f * s,
                                              8);
        }
    }
    if (b.hasShopFront) {
        trims.SetColor(P::kMetal).Box({0.25f * w, h + 0.34f * s, d * 0.3f}, {0.9f * s, 0.2f * s, 0.9f * s});
        trims.SetColor(P::kCurb).Cylinder({-0.3f * w, h + 0.6f * s, d * 0.8f}, 0.12f * s, 0.8f * s, 6);
    }
    // A storey line on the front and one on each side.
    const Color band = Lerp(b.wall, Color{1, 1, 1}, 0.35f);
    trims.SetColor(band).Box({0, 3.2f * s, -0.03f * s}, {w + 0.02f * s, 0.18f * s, 0.16f * s});
    if (b.hasShopFront) {
        // Ground floor: a dark shop window band, a door, an awning and a sign.
        const float fz = -0.05f * s;
        // Each layer stands further out than the one it must cover: the window 0.11 m from the
        // wall, the sill 0.15, the door 0.12 and the pane in the door 0.13.
        trims.SetColor(P::kGlass).Box({0.1f * w, 1.4f * s, fz}, {w * 0.55f, 1.8f * s, 0.12f * s});
        trims.SetColor(band).Box({0.1f * w, 0.45f * s, fz - 0.02f * s}, {w * 0.58f, 0.12f * s, 0.16f * s});
        trims.SetColor(P::kWood).Box({-w * 0.32f, 1.1f * s, fz}, {1.1f * s, 2.2f * s, 0.14f * s});
        trims.SetColor(P::kGlass).Box({-w * 0.32f, 1.55f * s, fz - 0.03f * s},
                                      {0.6f * s, 0.7f * s, 0.1f * s});
        if (b.hasAwning) {
            // Needs its own matrix because the tilt acts about the awning's middle, after the
            // building's yaw. The negative angle lowers the edge on the street side.
            Mat4 m = glm::translate(Mat4(1.0f), front) * glm::mat4_cast(EulerToQuat({0, yaw, 0})) *
                     glm::translate(Mat4(1.0f), Vec3(0.1f * w, 2.75f * s, -0.7f * s)) *
                     glm::mat4_cast(EulerToQuat({-18.0f, 0, 0}));
            trims.SetPlacement(m);
            trims.SetColor(b.awning).Box({0, 0, 0}, {w * 0.62f, 0.12f * s, 1.5f * s});
            trims.SetColor(Color{1, 1, 1}).Box({0, -0.02f * s, -0.76f * s}, {w * 0.62f, 0.3f * s, 0.04f * s});
            // Back to the building's own frame, as the sign board below is placed relative to the
            // front and not to the tilted awning.
            trims.Place(front, {0, yaw, 0});
        }
        if (b.sign && *b.sign) {
            const float n = static_cast<float>(std::strlen(b.sign));
            // The board is 6n + 4 pixels wide and may take at most 85% of the front. Eight letters
            // on a 6 m front give 5.1 / 52, about 0.098; four letters would allow 0.18 and are
            // held to 0.13.
            const float pixel = std::min(0.13f * s, 0.85f * w / (6 * n + 4));
            trims.SetColor(P::kCream).Box({0, 3.75f * s, -0.08f * s},
                                          {6 * n * pixel + 4 * pixel, 10 * pixel, 0.1f * s});
            // The board's face is at -0.13 m and the letters lie 0.01 in front of it. All sizes
            // are already in world units, hence the scale of 1.
            Letters(marks_, Placement(front, yaw, 1.0f), b.sign, 3.75f * s, -0.14f * s, pixel, b.awning);
            marks_.ResetPlacement();
        }
    }
    trims.ResetPlacement();
    if (b.isSolid) AddSolid("Building", front, yaw, {0, h * 0.5f, d * 0.5f}, {w, h, d});
}

// Center and size are world units. Both sides must be longer than two kerb widths, or the paving
// between them would get a negative size.
void StreetKit::AddSidewalk(const Vec3& center, const Vec2& size, const Color& paving) {
    const float kh = kKerbHeight * scale_, kw = kKerbWidth * scale_;
    walks_.SetColor(paving).Box(center + Vec3(0, kh * 0.5f, 0), {size.x - 2 * kw, kh, size.y - 2 * kw});
    walks_.SetColor(P::kCurb);
    // The kerbs are slightly taller than the paving but share its centre height, so their tops
    // stand just above it. These two take the full length in x; the other two are shortened by a
    // kerb width at either end, so the corners do not overlap.
    walks_.Box(center + Vec3(0, kh * 0.5f, 0.5f * (size.y - kw)), {size.x, kh + 0.01f * scale_, kw});
    walks_.Box(center + Vec3(0, kh * 0.5f, -0.5f * (size.y - kw)), {size.x, kh + 0.01f * scale_, kw});
    walks_.Box(center + Vec3(0.5f * (size.x - kw), kh * 0.5f, 0), {kw, kh + 0.01f * scale_, size.y - 2 * kw});
    walks_.Box(center + Vec3(-0.5f * (size.x - kw), kh * 0.5f, 0),
               {kw, kh + 0.01f * scale_, size.y - 2 * kw});
}

// Stripes are `width` wide in local x and follow each other along local z over `length`.
void StreetKit::AddCrossing(const Vec3& center, float length, float width, float yaw) {
    marks_.Place(center, {0, yaw, 0});
    marks_.SetColor(P::kRoadWhite);
    const float stripe = 0.5f * scale_, step = 0.9f * scale_;
    // The loop tests a stripe's middle, so the last one may reach past the end by up to a quarter
    // of a metre. A length of 4 at scale 1 gives stripes at -1.75, -0.85, 0.05, 0.95 and 1.85.
    for (float z = -0.5f * length + 0.5f * stripe; z < 0.5f * length; z += step)
        marks_.Plane({0, 0.01f * scale_, z}, {width, stripe});
    marks_.ResetPlacement();
}

void StreetKit::AddDashedLine(const Vec3& a, const Vec3& b, const Color& color) {
    const Vec3 d = b - a;
    const float len = glm::length(d);
    // Equal end points give no direction, so nothing is drawn.
    if (len <= 0) return;
    const float yaw = glm::degrees(std::atan2(d.x, d.z));
    marks_.Place(a, {0, yaw, 0});
    marks_.SetColor(color);
    const float dash = 2.0f * scale_, step = 4.0f * scale_;
    // Only whole dashes are drawn, each 2 m long and followed by a 2 m gap. With 11 m they are
    // centred at 1, 5 and 9; with 9 m the third would overrun and is left out, and under 2 m there
    // is none.
    for (float t = 0.5f * dash; t + 0.5f * dash <= len; t += step)
        marks_.Plane({0, 0.01f * scale_, t}, {0.18f * scale_, dash});
    marks_.ResetPlacement();
}

void StreetKit::AddLine(const Vec3& a, const Vec3& b, float widthMetres, const Color& color) {
    const Vec3 d = b - a;
    const float len = glm::length(d);
    if (len <= 0) return;
    // Placed at the midpoint, unlike the dashed line, because the one plane is centred on its
    // origin.
    marks_.Place(0.5f * (a + b), {0, glm::degrees(std::atan2(d.x, d.z)), 0});
    marks_.SetColor(color).Plane({0, 0.01f * scale_, 0}, {widthMetres * scale_, len});
    marks_.ResetPlacement();
}

void StreetKit::AddPatch(const Vec3& center, const Vec2& size, const Color& color) {
    // Lies at half the height of the painted lines, so markings can cross a patch without
    // flickering. It goes to the paving's builder and so gets its texture.
    walks_.SetColor(color).Plane(center + Vec3(0, 0.005f * scale_, 0), size, 2.0f);
}

void StreetKit::AddStain(const Vec3& center, float radius, const Color& color) {
    // Lobes from the position, so every stain differs but a layout always looks the same.
    const float seed = center.x * 1.7f + center.z * 2.3f;
    std::vector<Vec2> outline;
    for (int i = 0; i < 10; ++i) {
        // Ten steps of 0.6283 make one full turn.
        const float a = i * 0.6283f;
        // The two waves keep the radius between 0.25 and 1.15 of the nominal one. It never reaches
        // zero, so the outline goes round the centre without crossing itself.
        const float r =
            radius * (0.7f + 0.3f * std::sin(seed + i * 2.1f) + 0.15f * std::cos(seed * 0.7f + i * 3.7f));
        outline.push_back({r * std::cos(a), r * std::sin(a)});
    }
    marks_.Place(center);
    // The top is at 0.012 m, just over the lines at 0.01, so a stain covers the paint it lies on.
    marks_.SetColor(color).ExtrudedPolygon(outline, 0.0f, 0.012f * scale_);
    marks_.ResetPlacement();
}

void StreetKit::AddManhole(const Vec3& center) {
    At(marks_, center, 0);
    marks_.SetColor(P::kMetal).Cylinder({0, 0.01f, 0}, 0.4f, 0.02f, 12);
    marks_.SetColor(P::kTyre)
        .Box({0, 0.025f, 0}, {0.5f, 0.01f, 0.06f})
        .Box({0, 0.025f, 0}, {0.06f, 0.01f, 0.5f});
    marks_.ResetPlacement();
}

void StreetKit::AddArrow(const Vec3& center, float yaw) {
    At(marks_, center, yaw);
    // The shaft runs from -1.8 to 0.6, where the triangle's base starts; the tip is at 1.6, so the
    // arrow points along local +z.
    marks_.SetColor(P::kRoadWhite).Plane({0, 0.01f, -0.6f}, {0.3f, 2.4f});
    marks_.ExtrudedPolygon({{-0.55f, 0.6f}, {0.55f, 0.6f}, {0, 1.6f}}, 0.0f, 0.01f);
    marks_.ResetPlacement();
}

void StreetKit::AddLamp(const Vec3& base, float yaw) {
    At(trims_, base, yaw);
    trims_.SetColor(P::kMetal)
        .Cylinder({0, 2.3f, 0}, 0.09f, 4.6f, 8)
        .Cylinder({0, 0.2f, 0}, 0.18f, 0.4f, 8)
        .Box({0, 4.55f, 0.6f}, {0.14f, 0.1f, 1.3f})
        .Box({0, 4.45f, 1.2f}, {0.42f, 0.18f, 0.6f});
    trims_.ResetPlacement();
    // The glass has a builder of its own because it is drawn with an unlit material, while the
    // pole shares the trims' one.
    At(glass_, base, yaw);
    glass_.SetColor({1, 1, 1}).Box({0, 4.32f, 1.2f}, {0.34f, 0.1f, 0.5f});
    glass_.ResetPlacement();
    // Records a world point under the lamp head, 4 m up and 1.2 m out, and creates no light here.
    // The scale is applied to the offset alone, not to the base.
    lampLights_.push_back(base +
                          Vec3(glm::mat4_cast(EulerToQuat({0, yaw, 0})) * Vec4(0, 4.0f, 1.2f, 0) * scale_));
    // Covers only the pole, so the arm above does not block the way.
    AddSolid("Lamp", base, yaw, {0, 1.0f * scale_, 0}, Vec3(0.36f, 2.0f, 0.36f) * scale_);
}

// The placement brings in the kit's scale and each number the tree's size; the collider needs both
// factors. It is as narrow as the trunk, so the crown can overhang a path.
void StreetKit::AddTree(const Vec3& base, float size) {
    At(trims_, base, 0);
    trims_.SetColor(P::kWood).Cylinder({0, 0.9f * size, 0}, 0.14f * size, 1.8f * size, 7);
    trims_.SetColor(P::kLeafDark).Cone({0, 1.3f * size, 0}, 1.2f * size, 1.8f * size, 8);
    trims_.SetColor(P::kLeaf).Cone({0, 2.3f * size, 0}, 0.95f * size, 1.6f * size, 8);
    trims_.ResetPlacement();
    AddSolid("Tree", base, 0, {0, 0.6f * size * scale_, 0}, Vec3(0.3f, 1.2f, 0.3f) * size * scale_);
}

// The car faces local +z, where the headlamps are. StreetKit's shapes here also set where
// SnowKit::AddCarSnow lays its snow.
void StreetKit::AddCar(const Vec3& c, float heading, const Color& paint) {
    const Mat4 base = glm::translate(Mat4(1.0f), c) * glm::mat4_cast(EulerToQuat({0, heading, 0})) *
                      glm::scale(Mat4(1.0f), Vec3(scale_));
    trims_.SetPlacement(base);
    trims_.SetColor(paint).RoundedBox({0, 0.55f, 0}, {1.8f, 0.7f, 4.0f}, 0.12f);
    trims_.SetColor(Lerp(paint, Color{1, 1, 1}, 0.2f))
        .RoundedBox({0, 1.15f, -0.2f}, {1.6f, 0.6f, 2.1f}, 0.12f);
    // Wider than the cabin by 0.02 m on either side but shorter than it, so the glass shows only
    // as side windows.
    trims_.SetColor(P::kGlass).Box({0, 1.15f, -0.2f}, {1.64f, 0.42f, 1.9f});
    trims_.SetColor(P::kTyre);
    for (int i = 0; i < 4; ++i) {
        // Bit 0 picks the side and bit 1 the axle. The quarter turn about z below lays each
        // cylinder along the axle, and its centre is one radius up, so the wheel touches the
        // ground.
        const float x = i & 1 ? 0.85f : -0.85f, z = i & 2 ? 1.3f : -1.3f;
        trims_.SetPlacement(base * glm::translate(Mat4(1.0f), Vec3(x, 0.35f, z)) *
                            glm::mat4_cast(EulerToQuat({0, 0, 90})));
        trims_.Cylinder({0, 0, 0}, 0.35f, 0.3f, 8);
    }
    trims_.SetPlacement(base);
    trims_.SetColor({1.0f, 0.95f, 0.7f})
        .Box({0.6f, 0.6f, 2.0f}, {0.35f, 0.15f, 0.05f})
        .Box({-0.6f, 0.6f, 2.0f}, {0.35f, 0.15f, 0.05f});
    trims_.SetColor(P::kCarRed)
        .Box({0.65f, 0.65f, -2.0f}, {0.3f, 0.12f, 0.05f})
        .Box({-0.65f, 0.65f, -2.0f}, {0.3f, 0.12f, 0.05f});
    trims_.ResetPlacement();
    AddSolid("Car", c, heading, {0, 0.75f * scale_, 0}, Vec3(1.8f, 1.5f, 4.0f) * scale_);
}

void StreetKit::AddHydrant(const Vec3& base) {
    At(trims_, base, 0);
    trims_.SetColor(P::kHydrant)
        .Cylinder({0, 0.35f, 0}, 0.16f, 0.7f, 8)
        .Sphere({0, 0.7f, 0}, 0.17f, 8, 4)
        .Cylinder({0, 0.45f, 0}, 0.07f, 0.5f, 6);
    trims_.ResetPlacement();
    AddSolid("Hydrant", base, 0, {0, 0.4f * scale_, 0}, Vec3(0.36f, 0.8f, 0.36f) * scale_);
}

void StreetKit::AddBin(const Vec3& base, const Color& color) {
    At(trims_, base, 0);
    trims_.SetColor(color).Cylinder({0, 0.4f, 0}, 0.35f, 0.8f, 10);
    trims_.SetColor(P::kMetal).Cylinder({0, 0.83f, 0}, 0.38f, 0.06f, 10);
    trims_.ResetPlacement();
    // The box matches the lid: 0.76 is its diameter and 0.86 its top.
    AddSolid("Bin", base, 0, {0, 0.43f * scale_, 0}, Vec3(0.76f, 0.86f, 0.76f) * scale_);
}

void StreetKit::AddBench(const Vec3& base, float yaw) {
    At(trims_, base, yaw);
    trims_.SetColor(P::kWood)
        .Box({0, 0.55f, 0}, {2.0f, 0.1f, 0.5f})
        .Box({0, 0.85f, 0.22f}, {2.0f, 0.5f, 0.08f});
    trims_.SetColor(P::kMetal)
        .Box({-0.8f, 0.35f, 0}, {0.08f, 0.4f, 0.4f})
        .Box({0.8f, 0.35f, 0}, {0.08f, 0.4f, 0.4f});
    trims_.ResetPlacement();
    // The backrest is on the +z side, so the bench faces local -z and the box is moved back a
    // little to take it in.
    AddSolid("Bench", base, yaw, {0, 0.55f * scale_, 0.05f * scale_}, Vec3(2.0f, 1.1f, 0.6f) * scale_);
}

void StreetKit::AddPlanter(const Vec3& base) {
    At(trims_, base, 0);
    std::vector<Vec2> hex;
    // Six corners 60 degrees apart; 1.0472 is that angle in radians.
    for (int i = 0; i < 6; ++i) hex.push_back({0.8f * std::cos(i * 1.0472f), 0.8f * std::sin(i * 1.0472f)});
    trims_.SetColor(P::kCurb).ExtrudedPolygon(hex, 0.0f, 0.5f);
    trims_.SetColor(P::kLeaf).Sphere({0, 0.85f, 0}, 0.65f, 8, 5);
    trims_.ResetPlacement();
    AddSolid("Planter", base, 0, {0, 0.6f * scale_, 0}, Vec3(1.5f, 1.2f, 1.5f) * scale_);
}

void StreetKit::AddCone(const Vec3& base, float yaw, const Color& color) {
    // Walk-through: no collider.
    At(trims_, base, yaw);
    trims_.SetColor(color).Cone({0, 0, 0}, 0.25f, 0.75f, 8);
    trims_.SetColor(P::kRoadWhite).Cylinder({0, 0.38f, 0}, 0.15f, 0.1f, 8);
    trims_.SetColor(P::kBlack).Box({0, 0.03f, 0}, {0.55f, 0.06f, 0.55f});
    trims_.ResetPlacement();
}

void StreetKit::AddBarrel(const Vec3& base, const Color& color) {
    At(trims_, base, 0);
    trims_.SetColor(color).Cylinder({0, 0.55f, 0}, 0.4f, 1.1f, 10);
    trims_.SetColor(P::kBlack).Cylinder({0, 1.1f, 0}, 0.42f, 0.08f, 10);
    trims_.ResetPlacement();
    AddSolid("Barrel", base, 0, {0, 0.57f * scale_, 0}, Vec3(0.84f, 1.14f, 0.84f) * scale_);
}

// The counter side is local -z. `sign` may be null, which leaves the board above blank.
void StreetKit::AddKiosk(const Vec3& base, float yaw, const char* sign) {
    At(trims_, base, yaw);
    // Booth, counter window, sloped roof with an overhang, magazines on the counter and a stand outside.
    trims_.SetColor(P::kMint).Box({0, 1.2f, 0}, {2.4f, 2.4f, 2.0f});
    trims_.SetColor(P::kGlass).Box({0, 1.45f, -1.0f}, {1.8f, 0.9f, 0.08f});
    trims_.SetColor(P::kWood).Box({0, 0.95f, -1.15f}, {2.0f, 0.08f, 0.35f});
    trims_.SetColor(P::kShirtOrange).Box({-0.5f, 1.05f, -1.15f}, {0.4f, 0.12f, 0.28f});
    trims_.SetColor(P::kAwningBlue).Box({0.35f, 1.05f, -1.15f}, {0.5f, 0.1f, 0.28f});
    trims_.SetColor(P::kAwningRed).Place(base, {0, yaw, 0}, {scale_, scale_, scale_});
    // The roof tips 8 degrees down towards the counter. As a full matrix replaces the placement,
    // it repeats the kit's scale, and the call to At after the roof restores the upright frame.
    Mat4 roof = glm::translate(Mat4(1.0f), base) * glm::mat4_cast(EulerToQuat({0, yaw, 0})) *
                glm::scale(Mat4(1.0f), Vec3(scale_)) * glm::translate(Mat4(1.0f), Vec3(0, 2.55f, -0.2f)) *
                glm::mat4_cast(EulerToQuat({-8, 0, 0}));
    trims_.SetPlacement(roof).Box({0, 0, 0}, {2.9f, 0.14f, 2.9f});
    trims_.SetColor(Color{1, 1, 1}).Box({0, -0.12f, -1.45f}, {2.9f, 0.2f, 0.04f});
    At(trims_, base, yaw);
    trims_.SetColor(P::kCream).Box({0, 3.0f, -0.75f}, {2.6f, 0.6f, 0.1f});
    if (sign) Letters(marks_, Placement(base, yaw, scale_), sign, 3.0f, -0.82f, 0.07f, P::kAwningRed);
    marks_.ResetPlacement();
    trims_.SetColor(P::kMetal).Box({1.6f, 0.6f, -0.6f}, {0.5f, 1.2f, 0.3f});
    trims_.SetColor(P::kCarYellow).Box({1.6f, 0.9f, -0.77f}, {0.42f, 0.5f, 0.04f});
    trims_.ResetPlacement();
    // Moved 0.2 m sideways, the box runs from -1.2 to 1.6: the booth and the near half of the
    // stand beside it.
    AddSolid("Kiosk", base, yaw, {0.2f * scale_, 1.2f * scale_, 0}, Vec3(2.8f, 2.4f, 2.0f) * scale_);
}

void StreetKit::AddBarricade(const Vec3& center, float length, float yaw) {
    const float s = scale_;
    trims_.Place(center, {0, yaw, 0});
    const float seg = 3.0f * s;
    // Sections of about 3 m, stretched to fill the length exactly. Ten metres give round(3.33) = 3
    // sections of 3.33 m. At least one is kept, which also guards the division below.
    const int n = std::max(1, static_cast<int>(std::round(length / seg)));
    const float step = length / n;
    // One long foot under the whole row; on it the barriers with painted stripes, fence posts and a
    // top rail.
    trims_.SetColor(P::kSidewalk).Box({0, 0.12f * s, 0}, {length, 0.24f * s, 0.6f * s});
    for (int i = 0; i < n; ++i) {
        const float x = -0.5f * length + (i + 0.5f) * step;
        trims_.SetColor(i % 2 ? P::kAwningRed : P::kRoadWhite)
            .Box({x, 0.55f * s, 0}, {step * 0.97f, 0.62f * s, 0.32f * s});
        // A post stands at the start of each section; the one at the far end is added after the
        // loop.
        trims_.SetColor(P::kMetal).Box({x - 0.5f * step, 1.5f * s, 0}, {0.08f * s, 1.9f * s, 0.08f * s});
    }
    trims_.SetColor(P::kMetal)
        .Box({0.5f * length, 1.5f * s, 0}, {0.08f * s, 1.9f * s, 0.08f * s})
        .Box({0, 2.4f * s, 0}, {length, 0.06f * s, 0.06f * s})
        .Box({0, 1.7f * s, 0}, {length, 0.04f * s, 0.04f * s});
    trims_.ResetPlacement();
    AddSolid("Barricade", center, yaw, {0, 1.25f * s, 0}, {length, 2.5f * s, 0.6f * s});
}

// `text` must not be null. The board is as wide as its text: four letters make (24 + 4) * 0.16 =
// 4.48 m, and the posts move out with it.
void StreetKit::AddSignBoard(const Vec3& base, float yaw, const char* text, const Color& board,
                             const Color& ink) {
    At(trims_, base, yaw);
    const float n = static_cast<float>(std::strlen(text));
    const float pixel = 0.16f, w = 6 * n * pixel + 4 * pixel;
    trims_.SetColor(P::kMetal)
        .Box({-0.4f * w, 1.6f, 0.05f}, {0.12f, 3.2f, 0.12f})
        .Box({0.4f * w, 1.6f, 0.05f}, {0.12f, 3.2f, 0.12f});
    trims_.SetColor(board).Box({0, 3.0f, 0}, {w, 10 * pixel, 0.12f});
    Letters(marks_, Placement(base, yaw, scale_), text, 3.0f, -0.08f, pixel, ink);
    marks_.ResetPlacement();
    trims_.ResetPlacement();
    // Only the posts get colliders. The board's lower edge is at 2.2 m, so the way under it stays
    // open.
    AddSolid("SignPost", base, yaw, {-0.4f * w * scale_, 0.5f * scale_, 0.05f * scale_},
             Vec3(0.2f, 1.0f, 0.2f) * scale_);
    AddSolid("SignPost", base, yaw, {0.4f * w * scale_, 0.5f * scale_, 0.05f * scale_},
             Vec3(0.2f, 1.0f, 0.2f) * scale_);
}

// Here the point is the middle of the board, not its foot. There are no posts and no collider, so
// the panel suits a wall or a place out of reach.
void StreetKit::AddPanelSign(const Vec3& center, float yaw, const char* text, const Color& board,
                             const Color& ink, float pixelMetres) {
    At(trims_, center, yaw);
    const float n = static_cast<float>(std::strlen(text));
    const float pixel = pixelMetres, w = 6 * n * pixel + 4 * pixel;
    trims_.SetColor(board).Box({0, 0, 0}, {w, 10 * pixel, 0.12f});
    Letters(marks_, Placement(center, yaw, scale_), text, 0.0f, -0.08f, pixel, ink);
    marks_.ResetPlacement();
    trims_.ResetPlacement();
}

void StreetKit::AddTrafficLight(const Vec3& base, float yaw) {
    At(trims_, base, yaw);
    trims_.SetColor(P::kMetal).Cylinder({0, 1.6f, 0}, 0.08f, 3.2f, 8).Cylinder({0, 0.1f, 0}, 0.16f, 0.2f, 8);
    trims_.SetColor(P::kBlack).Box({0, 2.75f, -0.12f}, {0.34f, 0.95f, 0.26f});
    const Color lamps[] = {P::kCarRed, P::kCarYellow, P::kLeaf};
    for (int i = 0; i < 3; ++i)
        trims_.SetColor(lamps[i]).Box({0, 3.05f - 0.3f * i, -0.26f}, {0.2f, 0.2f, 0.04f});
    trims_.SetColor(P::kCarYellow).Box({0, 1.1f, 0.09f}, {0.22f, 0.3f, 0.12f});  // the button box
    trims_.ResetPlacement();
    AddSolid("TrafficLight", base, yaw, {0, 1.0f * scale_, 0}, Vec3(0.32f, 2.0f, 0.32f) * scale_);
}

void StreetKit::AddBusStop(const Vec3& base, float yaw) {
    At(trims_, base, yaw);
    // A shelter open towards local -z: back glass, roof, a bench inside and a sign post.
    trims_.SetColor(P::kMetal)
        .Box({-1.4f, 1.2f, 0.5f}, {0.08f, 2.4f, 0.08f})
        .Box({1.4f, 1.2f, 0.5f}, {0.08f, 2.4f, 0.08f})
        .Box({-1.4f, 1.2f, -0.5f}, {0.08f, 2.4f, 0.08f})
        .Box({1.4f, 1.2f, -0.5f}, {0.08f, 2.4f, 0.08f});
    trims_.SetColor(P::kAwningBlue).Box({0, 2.45f, 0}, {3.1f, 0.12f, 1.3f});
    trims_.SetColor(Lerp(P::kGlass, Color{1, 1, 1}, 0.35f)).Box({0, 1.35f, 0.5f}, {2.7f, 1.7f, 0.05f});
    trims_.SetColor(P::kCarYellow).Box({-0.9f, 1.4f, 0.47f}, {0.8f, 1.2f, 0.04f});  // a poster
    trims_.SetColor(P::kWood).Box({0.3f, 0.5f, 0.25f}, {1.8f, 0.08f, 0.4f});
    trims_.SetColor(P::kMetal).Box({1.9f, 1.3f, -0.6f}, {0.08f, 2.6f, 0.08f});
    trims_.SetColor(P::kCream).Box({1.9f, 2.55f, -0.6f}, {0.55f, 0.55f, 0.06f});
    trims_.ResetPlacement();
    Letters(marks_, Placement(base, yaw, scale_), "BUS", 2.55f, -0.64f, 0.06f, P::kAwningBlue);
    marks_.ResetPlacement();
    // One box for the back wall and one for the bench, instead of one round the shelter, so that
    // it can be entered.
    AddSolid("BusStop", base, yaw, {0, 1.25f * scale_, 0.5f * scale_}, Vec3(2.9f, 2.5f, 0.2f) * scale_);
    AddSolid("BusStop", base, yaw, {0.3f * scale_, 0.25f * scale_, 0.25f * scale_},
             Vec3(1.8f, 0.5f, 0.4f) * scale_);
}

void StreetKit::AddFlowerBed(const Vec3& center, const Vec2& size) {
    // A raised bed of soil edged in kerb stone with rows of flowers; low enough to walk round, so solid.
    const float s = scale_;
    trims_.SetColor(P::kCurb).Box(center + Vec3(0, 0.15f * s, 0), {size.x, 0.3f * s, size.y});
    trims_.SetColor(Color{0.36f, 0.25f, 0.16f})
        .Box(center + Vec3(0, 0.31f * s, 0), {size.x - 0.2f * s, 0.04f * s, size.y - 0.2f * s});
    const Color flowers[] = {P::kAwningRed, P::kCarYellow, P::kShirtPurple, P::kShirtWhite, P::kShirtOrange};
    const float step = 0.6f * s;
    int k = 0;
    // Flowers start 0.3 m inside the edge and stop 0.2 before the far one, which keeps them on the
    // soil.
    for (float x = -0.5f * size.x + 0.3f * s; x < 0.5f * size.x - 0.2f * s; x += step)
        for (float z = -0.5f * size.y + 0.3f * s; z < 0.5f * size.y - 0.2f * s; z += step, ++k) {
            const Vec3 at = center + Vec3(x, 0.33f * s, z);
            // `k` counts on across the rows. Steps of three through five colours, with one more
            // step after every fourth flower, give 0, 3, 1, 4, 3, 1, so neighbours differ and the
            // pattern does not line up.
            marks_.SetColor(flowers[(k * 3 + k / 4) % 5])
                .Box(at + Vec3(0, 0.1f * s, 0), Vec3(0.34f, 0.2f, 0.34f) * s);
        }
    // Pushed directly because the centre is already a world position and the bed has no yaw to
    // apply.
    solids_.push_back({"FlowerBed", center + Vec3(0, 0.2f * s, 0), {size.x, 0.4f * s, size.y}, 0});
}

// Creates live objects at once instead of filling builders, so it does not depend on BuildMeshes.
// `scale` is the fire's own factor, separate from the kit's.
void StreetKit::AddFire(World& w, GameObject* parent, const Vec3& at, float scale, float glowRange) {
    GameObject* fire = w.CreateObject("BarrelFire", parent);
    fire->transform().SetPosition(at);
    fire->transform().SetEulerAngles({-90, 0, 0});  // forward points up
    auto* flames = fire->AddComponent<ParticleSystem>();
    flames->looping = true;
    // At 40 a second and at most 0.8 s of life, about 32 particles are alive, so the limit does
    // not cut the flames short. The smoke has 12 * 3 = 36 against its 60.
    flames->maxParticles = 80;
    flames->rateOverTime = 40;
    flames->startLifetime = {0.4f, 0.8f};
    flames->startSpeed = Vec2(1.0f, 2.0f) * scale;
    flames->startSize = Vec2(0.35f, 0.6f) * scale;
    flames->startColor = P::kFire;
    flames->startColorAlt = {1.0f, 0.9f, 0.4f};
    flames->sizeOverLifeEnd = 0.2f;
    flames->shapeRadius = 0.25f * scale;
    flames->coneAngle = 12;
    flames->additive = true;
    GameObject* smoke = w.CreateObject("Smoke", fire);
    // The parent is turned so that its z points up, so an offset in z raises the smoke, and
    // likewise the light below.
    smoke->transform().SetLocalPosition({0, 0, 0.6f * scale});
    auto* s = smoke->AddComponent<ParticleSystem>();
    s->looping = true;
    s->maxParticles = 60;
    s->rateOverTime = 12;
    s->startLifetime = {2.0f, 3.0f};
    s->startSpeed = Vec2(0.8f, 1.4f) * scale;
    s->startSize = Vec2(0.5f, 0.8f) * scale;
    s->startColor = {P::kSmoke.r, P::kSmoke.g, P::kSmoke.b, 0.55f};
    s->startColorAlt = {0.45f, 0.45f, 0.47f, 0.45f};
    s->sizeOverLifeEnd = 3.0f;
    s->coneAngle = 15;
    s->drag = 0.2f;
    GameObject* glow = w.CreateObject("FireLight", fire);
    glow->transform().SetLocalPosition({0, 0, 0.8f * scale});
    auto* l = glow->AddComponent<Light>();
    l->type = LightType::Point;
    l->color = P::kFire;
    l->intensity = 2.0f;
    l->range = glowRange;
}

// Call it after the last piece has been added. Each builder with geometry becomes static objects
// under `parent`, while the solids are left for BuildColliders.
void StreetKit::BuildMeshes(World& w, GameObject* parent) {
    const auto facade =
        TextureFactory::Windows("Facade", 64, {1, 1, 1}, Color{0.3f, 0.4f, 0.55f}, Color{0.82f, 0.82f, 0.8f});
    const auto paving = TextureFactory::Checker("Paving", 64, {1, 1, 1}, {0.9f, 0.9f, 0.88f}, 2);
    if (walls_.VertexCount()) StaticCells(w, parent, "Facades", walls_, Textured(facade), true, cellSize_);
    // The distant city is far from every shadow the camera sees.
    for (District& d : districts_) {
        // A district is not split into cells: it gives at most two meshes, one per material.
        if (d.walls.VertexCount())
            Static(w, parent, "FarFacades", d.walls.Build("FarFacades"), Textured(facade), false);
        if (d.trims.VertexCount())
            Static(w, parent, "FarTrims", d.trims.Build("FarTrims"), Material{}, false);
    }
    // After this, distant buildings need a new BeginDistrict first, since districts_.back() has
    // nothing to return.
    districts_.clear();
    // Markings cast no shadow because they lie flat on the ground; facades, trims and sidewalks
    // do.
    if (trims_.VertexCount()) StaticCells(w, parent, "Trims", trims_, Material{}, true, cellSize_);
    if (walks_.VertexCount()) StaticCells(w, parent, "Sidewalks", walks_, Textured(paving), true, cellSize_);
    if (marks_.VertexCount()) StaticCells(w, parent, "Markings", marks_, Material{}, false, cellSize_);
    if (glass_.VertexCount()) {
        Material lampGlass;
        // Unlit, so the lamp heads look bright at any time of day.
        lampGlass.unlit = true;
        lampGlass.color = P::kLamp;
        lampGlass.emission = {0.3f, 0.25f, 0.1f, 1};
        Static(w, parent, "LampGlass", glass_.Build("LampGlass"), lampGlass, false);
    }
}

void StreetKit::BuildColliders(World& w, GameObject* parent) const {
    // Reads only the list of solids, so it may run before or after BuildMeshes. The list is not
    // emptied, and a second call would double the colliders.
    SceneryParts::BuildColliders(w, parent, solids_);
}

}  // namespace dw
