/*
 * Turns primitive shapes into triangle data and hands it over as a mesh. Solid shapes send local
 * corners through Tri, which places them and works out which way is outward; planes and extrusions
 * place their own points and call TriOutward, and Append goes straight to Emit, which writes the
 * vertices. Colour, placement and texture scale are sticky state read as triangles are added, so
 * set them before the shape they are meant for. Taking or building the mesh empties the triangle
 * data but leaves that state as it was.
 */
#include "content/mesh/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <unordered_map>

namespace dw {

namespace {
constexpr float kPi = 3.14159265358979f;

// Twice the signed area of the triangle: positive when a, b, c turn counter-clockwise. For (0,0),
// (1,0), (0,1) it gives 1, and swapping the last two gives -1.
float Cross2(const Vec2& a, const Vec2& b, const Vec2& c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Expects a counter-clockwise triangle. Points on an edge count as inside, so ear clipping refuses
// an ear that merely touches another outline point.
bool InTriangle(const Vec2& p, const Vec2& a, const Vec2& b, const Vec2& c) {
    const float d1 = Cross2(a, b, p), d2 = Cross2(b, c, p), d3 = Cross2(c, a, p);
    return d1 >= 0 && d2 >= 0 && d3 >= 0;
}
}  // namespace

// Replaces the placement and does not stack on the last one. The rightmost factor acts first: with
// scale 2, no rotation and position (5,0,0), the point (1,0,0) becomes (2,0,0) and then (7,0,0).
MeshBuilder& MeshBuilder::Place(const Vec3& position, const Vec3& euler, const Vec3& scale) {
    placement_ = glm::translate(Mat4(1.0f), position) * glm::mat4_cast(EulerToQuat(euler)) *
                 glm::scale(Mat4(1.0f), scale);
    return *this;
}

MeshBuilder& MeshBuilder::SetPlacement(const Mat4& m) {
    placement_ = m;
    return *this;
}

// Takes points already in placed space. Each call adds three new vertices and indices, even where
// corners coincide, which keeps the normals from being shared between faces.
void MeshBuilder::Emit(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& n) {
    const Vec3 an = glm::abs(n);
    for (const Vec3& p : {a, b, c}) {
        data_.positions.push_back(p);
        data_.normals.push_back(n);
        data_.colors.push_back(color_);
        Vec2 uv;
        // Projects along the normal's largest axis, with ties going to y and then x, so the
        // texture is not smeared on steep faces. A floor point (2,0,3) at scale 0.5 gets (1,1.5).
        if (an.y >= an.x && an.y >= an.z)
            uv = {p.x, p.z};
        else if (an.x >= an.z)
            uv = {p.z, -p.y};
        else
            uv = {p.x, -p.y};
        data_.uvs.push_back(uv * uvScale_);
        data_.indices.push_back(static_cast<uint32_t>(data_.positions.size() - 1));
    }
}

void MeshBuilder::TriOutward(Vec3 a, Vec3 b, Vec3 c, const Vec3& outward) {
    // Counter-clockwise seen from outside in this left-handed world: the raw cross product points inward.
    Vec3 cr = glm::cross(b - a, c - a);
    const float len = glm::length(cr);
    // Slivers have no usable normal, and dividing by their length would give garbage. Shapes rely
    // on this to drop the collapsed halves of quads at points and poles.
    if (len < 1e-10f) return;
    Vec3 n = -cr / len;
    // Only the sign of this product matters, so `outward` need not have unit length. Swapping two
    // corners reverses the winding, and the normal is negated to match it.
    if (glm::dot(n, outward) < 0.0f) {
        std::swap(b, c);
        n = -n;
    }
    Emit(a, b, c, n);
}

// The inside point is placed along with the corners, so the test from it to the triangle's centre
// holds under mirrored scales too.
void MeshBuilder::Tri(Vec3 a, Vec3 b, Vec3 c, const Vec3& inside) {
    a = Point(a);
    b = Point(b);
    c = Point(c);
    TriOutward(a, b, c, (a + b + c) / 3.0f - Point(inside));
}

MeshBuilder& MeshBuilder::Box(const Vec3& center, const Vec3& size) {
    const Vec3 h = size * 0.5f;
    Vec3 p[8];
    // Bits 0, 1 and 2 of the index choose the high side in x, y and z, so corner 5 is high x, low
    // y, high z.
    for (int i = 0; i < 8; ++i)
        p[i] = center + Vec3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z);
    // Each row walks around its face, so the split along the first and third corner gives two
    // halves that do not overlap. The direction of the walk is free, since Tri fixes the winding.
    const int faces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                             {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    for (const auto& f : faces) {
        Tri(p[f[0]], p[f[1]], p[f[2]], center);
        Tri(p[f[0]], p[f[2]], p[f[3]], center);
    }
    return *this;
}

MeshBuilder& MeshBuilder::RoundedBox(const Vec3& center, const Vec3& size, float radius) {
    const Vec3 h = size * 0.5f;
    // Staying just under the smallest half extent keeps the flat faces from shrinking to nothing.
    // A radius of zero or less becomes a plain box.
    const float r = Clamp(radius, 0.0f, std::min({h.x, h.y, h.z}) * 0.999f);
    if (r <= 0.0f) return Box(center, size);
    // For each corner, its three points on the three faces that meet there.
    auto at = [&](int sx, int sy, int sz, int axis) {
        // Pulls the corner in by r on all axes, then pushes it back out to the face on `axis`.
        // With half extents of 1 and r 0.2, corner (1,1,1) on axis 0 is (1,0.8,0.8).
        Vec3 q{static_cast<float>(sx) * (h.x - r), static_cast<float>(sy) * (h.y - r),
               static_cast<float>(sz) * (h.z - r)};
        q[axis] = static_cast<float>(axis == 0 ? sx : axis == 1 ? sy : sz) * h[axis];
        return center + q;
    };
    auto quad = [&](const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d) {
        Tri(a, b, c, center);
        Tri(a, c, d, center);
    };
    for (int axis = 0; axis < 3; ++axis) {
        for (int s = -1; s <= 1; s += 2) {
            // Main face: the four corner points on this face.
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            int sg[3];
            sg[axis] = s;
            Vec3 pts[4];
            const int order[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
            for (int k = 0; k < 4; ++k) {
                sg[u] = order[k][0];
                sg[v] = order[k][1];
                pts[k] = at(sg[0], sg[1], sg[2], axis);
            }
            quad(pts[0], pts[1], pts[2], pts[3]);
        }
    }
    // Edge bevels: for each pair of axes and each sign pair, a strip along the third axis.
    for (int a = 0; a < 3; ++a) {
        // Taking the next axis cyclically visits the pairs xy, yz and zx once each; with four sign
        // pairs that makes the 12 edges.
        const int b = (a + 1) % 3, c = (a + 2) % 3;
        for (int sa = -1; sa <= 1; sa += 2)
            for (int sb = -1; sb <= 1; sb += 2) {
                int lo[3], hi[3];
                lo[a] = hi[a] = sa;
                lo[b] = hi[b] = sb;
                lo[c] = -1;
                hi[c] = 1;
                quad(at(lo[0], lo[1], lo[2], a), at(hi[0], hi[1], hi[2], a), at(hi[0], hi[1], hi[2], b),
                     at(lo[0], lo[1], lo[2], b));
            }
    }
    // One triangle closes each corner between three bevels. In all that is 12 face, 24 bevel and 8
    // corner triangles.
    for (int i = 0; i < 8; ++i) {
        const int sx = i & 1 ? 1 : -1, sy = i & 2 ? 1 : -1, sz = i & 4 ? 1 : -1;
        Tri(at(sx, sy, sz, 0), at(sx, sy, sz, 1), at(sx, sy, sz, 2), center);
    }
    return *this;
}

MeshBuilder& MeshBuilder::Lathe(const Vec3& center, const std::vector<Vec2>& profile, int sides) {
    sides = std::max(sides, 3);
    auto ring = [&](const Vec2& pr, int j) {
        const float a = 2.0f * kPi * static_cast<float>(j) / static_cast<float>(sides);
        return center + Vec3(std::cos(a) * pr.x, pr.y, std::sin(a) * pr.x);
    };
    for (size_t i = 0; i + 1 < profile.size(); ++i) {
        // The inside point sits on the axis halfway up the band, so its side faces look away from
        // the axis.
        const Vec3 axis = center + Vec3(0, (profile[i].y + profile[i + 1].y) * 0.5f, 0);
        for (int j = 0; j < sides; ++j) {
            const Vec3 a = ring(profile[i], j), b = ring(profile[i], j + 1);
            const Vec3 c = ring(profile[i + 1], j + 1), d = ring(profile[i + 1], j);
            Tri(a, b, c, axis);
            Tri(a, c, d, axis);
        }
    }
    // Caps close the ends that do not come to a point.
    if (!profile.empty() && profile.front().x > 1e-6f) {
        const Vec3 mid = center + Vec3(0, profile.front().y, 0);
        for (int j = 0; j < sides; ++j)
            Tri(mid, ring(profile.front(), j), ring(profile.front(), j + 1), mid + Vec3(0, 1, 0));
    }
    if (profile.size() > 1 && profile.back().x > 1e-6f) {
        const Vec3 mid = center + Vec3(0, profile.back().y, 0);
        for (int j = 0; j < sides; ++j)
            Tri(mid, ring(profile.back(), j), ring(profile.back(), j + 1), mid - Vec3(0, 1, 0));
    }
    return *this;
}

MeshBuilder& MeshBuilder::Cylinder(const Vec3& center, float radius, float height, int sides) {
    return Lathe(center, {{radius, -height * 0.5f}, {radius, height * 0.5f}}, sides);
}

MeshBuilder& MeshBuilder::Cone(const Vec3& baseCenter, float radius, float height, int sides) {
    return Lathe(baseCenter, {{radius, 0.0f}, {0.0f, height}}, sides);
}

MeshBuilder& MeshBuilder::Sphere(const Vec3& center, float radius, int sides, int rings) {
    rings = std::max(rings, 2);
    std::vector<Vec2> profile;
    for (int i = 0; i <= rings; ++i) {
        const float a = -kPi * 0.5f + kPi * static_cast<float>(i) / static_cast<float>(rings);
        profile.push_back({std::cos(a) * radius, std::sin(a) * radius});
    }
    // Rounding can leave a tiny radius at the poles. Exact zeros make the pole bands collapse to
    // single triangles and keep the cap tests false for large spheres.
    profile.front().x = profile.back().x = 0.0f;
    return Lathe(center, profile, sides);
}

MeshBuilder& MeshBuilder::Capsule(const Vec3& center, float radius, float height, int sides, int capRings) {
    capRings = std::max(capRings, 1);
    // Half the length of the straight part. Height 2 and radius 0.5 give 0.5, so the ends reach y
    // -1 and 1. A height below twice the radius gives 0, which leaves a sphere taller than asked.
    const float half = std::max(height * 0.5f - radius, 0.0f);
    std::vector<Vec2> profile;
    for (int i = 0; i <= capRings; ++i) {
        const float a = -kPi * 0.5f + kPi * 0.5f * static_cast<float>(i) / static_cast<float>(capRings);
        profile.push_back({std::cos(a) * radius, -half + std::sin(a) * radius});
    }
    for (int i = 0; i <= capRings; ++i) {
        const float a = kPi * 0.5f * static_cast<float>(i) / static_cast<float>(capRings);
        profile.push_back({std::cos(a) * radius, half + std::sin(a) * radius});
    }
    profile.front().x = profile.back().x = 0.0f;
    return Lathe(center, profile, sides);
}

MeshBuilder& MeshBuilder::Plane(const Vec3& center, const Vec2& size, float cellSize) {
    // Rounds up so no cell is wider than asked, unless the cap of 512 is reached: 25 units at cell
    // size 10 make 3 cells of about 8.33.
    const int nx = cellSize > 0.0f ? std::clamp(static_cast<int>(std::ceil(size.x / cellSize)), 1, 512) : 1;
    const int nz = cellSize > 0.0f ? std::clamp(static_cast<int>(std::ceil(size.y / cellSize)), 1, 512) : 1;
    // A w of 0 leaves the translation out, since this is a direction.
    const Vec3 up = Vec3(placement_ * Vec4(0, 1, 0, 0));
    const Vec3 origin = center - Vec3(size.x * 0.5f, 0, size.y * 0.5f);
    const float dx = size.x / static_cast<float>(nx), dz = size.y / static_cast<float>(nz);
    for (int i = 0; i < nx; ++i)
        for (int j = 0; j < nz; ++j) {
            const Vec3 o = origin + Vec3(dx * static_cast<float>(i), 0, dz * static_cast<float>(j));
            const Vec3 a = Point(o), b = Point(o + Vec3(dx, 0, 0)), c = Point(o + Vec3(dx, 0, dz)),
                       d = Point(o + Vec3(0, 0, dz));
            TriOutward(a, b, c, up);
            TriOutward(a, c, d, up);
        }
    return *this;
}

MeshBuilder& MeshBuilder::ExtrudedPolygon(const std::vector<Vec2>& outline, float bottom, float height) {
    const size_t n = outline.size();
    if (n < 3) return *this;
    // The shoelace sum, twice the signed area: 2 for a counter-clockwise unit square. Its sign
    // tells the winding, and an outline with almost no area adds nothing.
    float area = 0;
    for (size_t i = 0; i < n; ++i)
        area += outline[i].x * outline[(i + 1) % n].y - outline[(i + 1) % n].x * outline[i].y;
    if (std::fabs(area) < 1e-8f) return *this;
    const float top = bottom + height;
    const Mat4& m = placement_;
    const Vec3 up = glm::normalize(Vec3(m * Vec4(0, 1, 0, 0)));
    for (size_t i = 0; i < n; ++i) {
        const Vec2 p = outline[i], q = outline[(i + 1) % n];
        const Vec2 d = q - p;
        // The side of the edge away from the interior, whichever way the outline winds.
        const Vec2 out2 = area > 0 ? Vec2(d.y, -d.x) : Vec2(-d.y, d.x);
        const Vec3 out = Vec3(m * Vec4(out2.x, 0, out2.y, 0));
        const Vec3 a = Point({p.x, bottom, p.y}), b = Point({q.x, bottom, q.y});
        const Vec3 c = Point({q.x, top, q.y}), e = Point({p.x, top, p.y});
        TriOutward(a, b, c, out);
        TriOutward(a, c, e, out);
    }
    // Caps by ear clipping, on a counter-clockwise copy of the outline.
    std::vector<int> idx(n);
    for (size_t i = 0; i < n; ++i) idx[i] = static_cast<int>(area > 0 ? i : n - 1 - i);
    int guard = static_cast<int>(n * n);
    while (idx.size() > 2 && guard-- > 0) {
        bool clipped = false;
        for (size_t k = 0; k < idx.size(); ++k) {
            // Neighbours are taken around the remaining ring, so the first and last corners also
            // connect.
            const Vec2 a = outline[static_cast<size_t>(idx[(k + idx.size() - 1) % idx.size()])];
            const Vec2 b = outline[static_cast<size_t>(idx[k])];
            const Vec2 c = outline[static_cast<size_t>(idx[(k + 1) % idx.size()])];
            // A reflex or straight corner cannot be an ear.
            if (Cross2(a, b, c) <= 0) continue;
            bool empty = true;
            for (int other : idx) {
                const Vec2 p = outline[static_cast<size_t>(other)];
                // Compared by value, so an outline point that repeats a corner of the ear does not
                // block it.
                if (p != a && p != b && p != c && InTriangle(p, a, b, c)) {
                    empty = false;
                    break;
                }
            }
            if (!empty) continue;
            // The same ear serves both caps; TriOutward turns the lower one to face down.
            TriOutward(Point({a.x, top, a.y}), Point({b.x, top, b.y}), Point({c.x, top, c.y}), up);
            TriOutward(Point({a.x, bottom, a.y}), Point({b.x, bottom, b.y}), Point({c.x, bottom, c.y}), -up);
            idx.erase(idx.begin() + static_cast<long>(k));
            clipped = true;
            break;
        }
        // An outline with no ear left, such as one that crosses itself, ends here with the rest of
        // its caps open.
        if (!clipped) break;
    }
    return *this;
}

MeshBuilder& MeshBuilder::Append(const MeshData& other) {
    const Color keep = color_;
    for (size_t i = 0; i + 2 < other.indices.size(); i += 3) {
        const uint32_t ia = other.indices[i], ib = other.indices[i + 1], ic = other.indices[i + 2];
        if (ia >= other.positions.size() || ib >= other.positions.size() || ic >= other.positions.size())
            continue;
        // The first corner colours the whole triangle, as faces are flat; without a stored colour
        // the builder's own is used.
        color_ = ia < other.colors.size() ? other.colors[ia] : keep;
        const Vec3 a = Point(other.positions[ia]), b = Point(other.positions[ib]),
                   c = Point(other.positions[ic]);
        const Vec3 cr = glm::cross(b - a, c - a);
        if (glm::length(cr) < 1e-10f) continue;
        // The normal is worked out again from the placed corners and follows the source winding;
        // the source's normals and texture coordinates are not read.
        Emit(a, b, c, -glm::normalize(cr));
    }
    color_ = keep;
    return *this;
}

MeshData MeshBuilder::Take() {
    MeshData out = std::move(data_);
    // A moved-from vector has no promised contents, so the reset is what guarantees an empty
    // builder.
    data_ = {};
    return out;
}

MeshRef MeshBuilder::Build(std::string name) {
    return std::make_shared<const Mesh>(std::move(name), Take());
}

namespace {
// One 64-bit FNV-1a pass over the raw bytes; feeding each result into the next call chains several
// arrays into one hash.
template <class T>
uint64_t HashBytes(uint64_t h, const std::vector<T>& v) {
    const auto* p = reinterpret_cast<const unsigned char*>(v.data());
    for (size_t i = 0; i < v.size() * sizeof(T); ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}
// Compares bit patterns, so 0.0 and -0.0 differ, which costs at most an extra mesh. The empty test
// keeps null pointers away from memcmp.
template <class T>
bool SameBytes(const std::vector<T>& a, const std::vector<T>& b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}
}  // namespace

// The static table keeps a reference to each mesh, so shared meshes live until the program ends.
// It has no lock, so calls must not overlap between threads.
MeshRef MeshBuilder::BuildShared(std::string name) {
    static std::unordered_map<uint64_t, std::vector<MeshRef>> built;
    uint64_t h = HashBytes(14695981039346656037ull, std::vector<char>(name.begin(), name.end()));
    h = HashBytes(HashBytes(HashBytes(HashBytes(HashBytes(h, data_.positions), data_.normals), data_.colors),
                            data_.uvs),
                  data_.indices);
    std::vector<MeshRef>& same = built[h];
    // Equal hashes do not prove equal meshes, so each candidate is compared in full.
    for (const MeshRef& m : same) {
        const MeshData& d = m->Data();
        if (m->Name() == name && SameBytes(d.positions, data_.positions) &&
            SameBytes(d.normals, data_.normals) && SameBytes(d.colors, data_.colors) &&
            SameBytes(d.uvs, data_.uvs) && SameBytes(d.indices, data_.indices)) {
            // Clears the triangles here as well, so the builder ends up empty whether the mesh was
            // found or new.
            data_ = {};
            return m;
        }
    }
    same.push_back(Build(std::move(name)));
    return same.back();
}

}  // namespace dw
