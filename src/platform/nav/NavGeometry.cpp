// Turns static colliders into world-space triangles for the navigation bake.
#include "platform/nav/NavGeometry.h"

#include <algorithm>
#include <cstring>

#include "platform/core/GameObject.h"
#include "platform/nav/NavMeshModifier.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace dw {

namespace {

// Scene objects being built are not live yet, so the own flags are walked instead.
bool ActiveChain(const GameObject& o) {
    for (const GameObject* p = &o; p; p = p->Parent()) {
        if (!p->ActiveSelf()) return false;
    }
    return true;
}

// An object with no modifier on itself or any ancestor counts as walkable, so modifiers are needed
// only for exceptions.
NavArea AreaOf(const GameObject& o) {
    const NavMeshModifier* m = o.GetComponentInParent<NavMeshModifier>();
    return m ? m->area : NavArea::Walkable;
}

// Appends the box's eight corners in world space, then joins them into triangles, 10 when walkable
// and 12 when an obstacle. The corners are transformed one by one, so a rotated or scaled box
// keeps its real shape.
void AddBox(NavGeometry& g, const Mat4& m, const Vec3& centre, const Vec3& half, uint8_t walk) {
    // Taken before the corners are appended, since face indices count from this box's first
    // vertex. With 24 floats already stored base is 8, and face {0, 1, 3} becomes 8, 9, 11.
    const int base = static_cast<int>(g.verts.size() / 3);
    for (int i = 0; i < 8; ++i) {
        // The bits of i pick the signs: bit 0 for x, bit 1 for y, bit 2 for z. Corner 5 is +x, -y,
        // +z; the face table relies on this numbering.
        const Vec3 local =
            centre + Vec3(i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y, i & 4 ? half.z : -half.z);
        const Vec3 w = Vec3(m * Vec4(local, 1.0f));
        g.verts.insert(g.verts.end(), {w.x, w.y, w.z});
    }
    static const int faces[12][3] = {{0, 1, 3}, {0, 3, 2}, {4, 6, 7}, {4, 7, 5}, {0, 4, 5}, {0, 5, 1},
                                     {2, 3, 7}, {2, 7, 6}, {0, 2, 6}, {0, 6, 4}, {1, 5, 7}, {1, 7, 3}};
    int index = 0;
    for (const auto& f : faces) {
        // The underside of a walkable slab (faces 4 and 5, local -y) is left out: with it, a thick
        // ground bakes a second floor beneath itself.
        if (walk && (index == 4 || index == 5)) {
            ++index;
            continue;
        }
        ++index;
        g.tris.insert(g.tris.end(), {base + f[0], base + f[1], base + f[2]});
        // One flag goes in per triangle pushed, and a skipped face pushes neither, so walkable[t]
        // keeps matching the three indices at tris[3 * t].
        g.walkable.push_back(walk);
    }
}

// The ground-plane hull of a transformed box, as an obstacle volume.
void AddObstacleVolume(NavGeometry& g, const Mat4& m, const Vec3& centre, const Vec3& half) {
    Vec2 pts[8];
    NavGeometry::Volume v;
    v.minY = 1e30f;
    v.maxY = -1e30f;
    for (int i = 0; i < 8; ++i) {
        const Vec3 local =
            centre + Vec3(i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y, i & 4 ? half.z : -half.z);
        const Vec3 w = Vec3(m * Vec4(local, 1.0f));
        // The height is dropped here and kept only as the minY to maxY range, so a tilted box
        // becomes an upright prism around its whole footprint.
        pts[i] = {w.x, w.z};
        v.minY = std::min(v.minY, w.y);
        v.maxY = std::max(v.maxY, w.y);
    }
    // Monotone-chain convex hull of the eight projected corners.
    std::sort(pts, pts + 8,
              [](const Vec2& a, const Vec2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    // Positive when o, a, b turn counter-clockwise in the (x, z) plane. Popping on <= 0 also
    // removes collinear and repeated points, which an upright box always has because its top and
    // bottom corners project onto each other.
    auto cross = [](const Vec2& o, const Vec2& a, const Vec2& b) {
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    Vec2 hull[16];
    int k = 0;
    for (int i = 0; i < 8; ++i) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
        hull[k++] = pts[i];
    }
    // The way back starts at 6 because pts[7] already ends the first chain, and `lower` stops the
    // pops from eating into that chain.
    for (int i = 6, lower = k + 1; i >= 0; --i) {
        while (k >= lower && cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
        hull[k++] = pts[i];
    }
    // The last hull point repeats the first, so there are k - 1 distinct corners: an upright box
    // ends with k = 5 and a four-corner outline. A box flattened to a line or point adds no
    // volume, though its triangles are already in the soup.
    if (k - 1 < 3) return;  // degenerate footprint
    for (int i = 0; i < k - 1; ++i) v.outline.insert(v.outline.end(), {hull[i].x, hull[i].y});
    g.obstacles.push_back(std::move(v));
}

// Adds one collider's shape to the soup, with `walk` as the flag of all its triangles. The casts
// rely on Shape() matching the collider's concrete class.
void AddCollider(NavGeometry& g, const Collider& c, uint8_t walk) {
    const Mat4 m = c.transform().LocalToWorld();
    switch (c.Shape()) {
        case ColliderShape::Box:
            AddBox(g, m, c.Center(), static_cast<const BoxCollider&>(c).Size() * 0.5f, walk);
            if (!walk) AddObstacleVolume(g, m, c.Center(), static_cast<const BoxCollider&>(c).Size() * 0.5f);
            break;
        case ColliderShape::Sphere: {
            const float r = static_cast<const SphereCollider&>(c).Radius();
            // The bounding box is built in local space, so the object's rotation and scale apply
            // to it as they do to a box collider.
            AddBox(g, m, c.Center(), Vec3(r), walk);
            break;
        }
        case ColliderShape::Capsule: {
            const auto& k = static_cast<const CapsuleCollider&>(c);
            Vec3 half(k.Radius());
            // Only the capsule's own axis gets the half height, and never less than the radius:
            // radius 0.5 and height 2 give 1 along the axis and 0.5 across, while height 0.6 still
            // gives 0.5.
            half[static_cast<int>(k.Direction()) % 3] = std::max(k.Height() * 0.5f, k.Radius());
            AddBox(g, m, c.Center(), half, walk);
            break;
        }
        case ColliderShape::Mesh: {
            const MeshData* d = static_cast<const MeshCollider&>(c).Data();
            if (!d) return;
            const int base = static_cast<int>(g.verts.size() / 3);
            const size_t n = d->positions.size();
            for (const Vec3& p : d->positions) {
                const Vec3 w = Vec3(m * Vec4(p + c.Center(), 1.0f));
                g.verts.insert(g.verts.end(), {w.x, w.y, w.z});
            }
            // A trailing incomplete triangle is ignored: 7 indices give two triangles.
            for (size_t i = 0; i + 2 < d->indices.size(); i += 3) {
                const uint32_t a = d->indices[i], b = d->indices[i + 1], e = d->indices[i + 2];
                // The check uses the mesh's own vertex count, before base is added; afterwards a
                // bad index could land on another collider's vertices.
                if (a >= n || b >= n || e >= n) continue;  // bad index: skipped
                g.tris.insert(g.tris.end(), {base + static_cast<int>(a), base + static_cast<int>(b),
                                             base + static_cast<int>(e)});
                g.walkable.push_back(walk);
            }
            break;
        }
    }
}

}  // namespace

// Works in two passes, because the settings come from the first active surface in list order while
// geometry is taken from under every active one. Old geometry is cleared first, so the object can
// be reused; without a surface it stays empty and `settings` keeps its former values.
void NavGeometry::Collect(const std::vector<std::unique_ptr<GameObject>>& objects) {
    verts.clear();
    tris.clear();
    walkable.clear();
    obstacles.clear();
    hasSurface = false;
    for (const auto& o : objects) {
        if (const NavMeshSurface* s = o->GetComponent<NavMeshSurface>();
            s && !hasSurface && ActiveChain(*o)) {
            settings = s->settings;
            hasSurface = true;
        }
    }
    if (!hasSurface) return;
    for (const auto& o : objects) {
        if (!ActiveChain(*o) || !o->GetComponentInParent<NavMeshSurface>()) continue;
        if (o->GetComponentInParent<Rigidbody>()) continue;  // moving things are not level geometry
        const NavArea area = AreaOf(*o);
        if (area == NavArea::Ignore) continue;
        for (const auto& comp : o->Components()) {
            const auto* c = dynamic_cast<const Collider*>(comp.get());
            // Each collider on the object is judged separately, so a trigger beside a solid
            // collider does not keep the solid one out.
            if (!c || !c->IsEnabled() || c->IsTrigger()) continue;
            AddCollider(*this, *c, area == NavArea::Walkable ? 1 : 0);
        }
    }
}

// Folds the raw bytes into 64 bits by XOR and multiply, wrapping on overflow. Byte order matters,
// so the same colliders listed in another order normally hash differently.
uint64_t NavGeometry::Hash() const {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](const void* data, size_t bytes) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < bytes; ++i) h = (h ^ p[i]) * 1099511628211ull;
    };
    mix(verts.data(), verts.size() * sizeof(float));
    mix(tris.data(), tris.size() * sizeof(int));
    mix(walkable.data(), walkable.size());
    for (const Volume& v : obstacles) {
        mix(v.outline.data(), v.outline.size() * sizeof(float));
        mix(&v.minY, sizeof(float));
        mix(&v.maxY, sizeof(float));
    }
    // Hashed as raw memory, which works while the struct holds only floats; padding or a pointer
    // added there could change the hash for equal settings.
    mix(&settings, sizeof(settings));
    return h;
}

}  // namespace dw
