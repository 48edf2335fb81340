// Voxelises the level triangles, finds walkable regions and builds one Detour tile from them.
#include "platform/backend/recast/RecastBaker.h"

#include <DetourAlloc.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace dw {

namespace {
// Recast's objects must go back through its own free functions. Held in unique_ptr with these
// deleters, they are released on every early return of Bake.
struct HeightfieldDel {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactDel {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContourDel {
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyDel {
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailDel {
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
}  // namespace

// Runs Recast's stages in order, each reading the result of the one before, and gives up at the
// first that fails. The outputs are cleared at the start and filled only at the end, so a false
// return leaves no data and a count of 0.
bool RecastBaker::Bake(const NavGeometry& g, std::vector<uint8_t>& data, int& polygonCount) {
    data.clear();
    polygonCount = 0;
    const int nverts = static_cast<int>(g.verts.size() / 3);
    const int ntris = static_cast<int>(g.tris.size() / 3);
    if (nverts == 0 || ntris == 0) return false;
    const NavMeshBuildSettings& s = g.settings;

    rcConfig cfg{};
    // The lower limits keep the divisions below away from zero.
    cfg.cs = std::max(s.cellSize, 0.02f);
    cfg.ch = std::max(s.cellHeight, 0.02f);
    cfg.walkableSlopeAngle = std::clamp(s.agentMaxSlope, 0.0f, 89.0f);
    // Agent sizes become whole cells, rounded to the cautious side: height and radius up, climb
    // down. With ch 0.2 and cs 0.3, a height of 1.9 gives 10 cells, a climb of 0.5 gives 2 and a
    // radius of 0.5 gives 2.
    cfg.walkableHeight = static_cast<int>(std::ceil(std::max(s.agentHeight, 0.1f) / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(std::max(s.agentMaxClimb, 0.0f) / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(std::max(s.agentRadius, 0.0f) / cfg.cs));
    // Twelve world units expressed in cells: 48 with cs 0.25.
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Counted in cells, so the ground it covers grows with the square of cs.
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = cfg.cs * 6.0f;
    cfg.detailSampleMaxError = cfg.ch;
    rcCalcBounds(g.verts.data(), nverts, cfg.bmin, cfg.bmax);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    // Bounds memory and time at 16 million columns. With cs 0.25 that is a level of 1000 by 1000
    // units.
    if (cfg.width <= 0 || cfg.height <= 0 || static_cast<long>(cfg.width) * cfg.height > 4000L * 4000L)
        return false;

    // Walkable by slope, either winding: the level's meshes need not share Recast's convention.
    std::vector<int> tris(g.tris);
    // Everything starts unwalkable, and a triangle has to earn its mark in the loop.
    std::vector<unsigned char> areas(static_cast<size_t>(ntris), RC_NULL_AREA);
    // Comparing cosines avoids an acos per triangle. For a 45 degree limit this is about 0.707:
    // flat ground gives 1 and passes, a 60 degree ramp gives 0.5 and fails.
    const float cosSlope = std::cos(cfg.walkableSlopeAngle / 180.0f * 3.14159265f);
    for (int t = 0; t < ntris; ++t) {
        int* tri = &tris[static_cast<size_t>(t) * 3];
        if (tri[0] < 0 || tri[1] < 0 || tri[2] < 0 || tri[0] >= nverts || tri[1] >= nverts ||
            tri[2] >= nverts) {
            tri[0] = tri[1] = tri[2] = 0;  // degenerate: rasterises to nothing
            continue;
        }
        const float* v0 = &g.verts[static_cast<size_t>(tri[0]) * 3];
        const float* v1 = &g.verts[static_cast<size_t>(tri[1]) * 3];
        const float* v2 = &g.verts[static_cast<size_t>(tri[2]) * 3];
        const float e0[3] = {v1[0] - v0[0], v1[1] - v0[1], v1[2] - v0[2]};
        const float e1[3] = {v2[0] - v0[0], v2[1] - v0[1], v2[2] - v0[2]};
        float n[3] = {e0[1] * e1[2] - e0[2] * e1[1], e0[2] * e1[0] - e0[0] * e1[2],
                      e0[0] * e1[1] - e0[1] * e1[0]};
        const float len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        // No area means no normal to divide by, so the triangle keeps its unwalkable mark.
        if (len <= 0) continue;
        // Swapping two corners turns the face upward, and the normal is negated to match, so the
        // slope test sees the same tilt for both windings.
        if (n[1] < 0) {
            std::swap(tri[1], tri[2]);
            n[1] = -n[1];
        }
        // g.walkable needs one entry per triangle. Level ground that is flagged unwalkable stays
        // so.
        if (g.walkable[static_cast<size_t>(t)] && n[1] / len > cosSlope)
            areas[static_cast<size_t>(t)] = RC_WALKABLE_AREA;
    }

    rcContext ctx(false);
    std::unique_ptr<rcHeightfield, HeightfieldDel> hf(rcAllocHeightfield());
    if (!hf || !rcCreateHeightfield(&ctx, *hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return false;
    // Unwalkable triangles are rasterised too, since walls and ceilings have to take up space and
    // limit headroom.
    if (!rcRasterizeTriangles(&ctx, g.verts.data(), nverts, tris.data(), areas.data(), ntris, *hf,
                              cfg.walkableClimb))
        return false;
    // This filter comes first because it can turn spans walkable, such as a low kerb beside a
    // floor. The next two only take walkable spans away and must see its result.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *hf);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *hf);

    std::unique_ptr<rcCompactHeightfield, CompactDel> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf, *chf))
        return false;
    // The compact field now holds what the later stages read, so the large voxel field is freed
    // early.
    hf.reset();
    // Pulls the walkable area back from walls and edges by the agent's radius, so that a path can
    // be followed by the agent's centre point.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return false;
    // Recast rasterises surfaces: the floor inside a closed obstacle would bake as a walkable
    // island. Obstacle volumes clear it (after erosion, so the border around them stays as wide).
    for (const NavGeometry::Volume& v : g.obstacles) {
        const int n = static_cast<int>(v.outline.size() / 2);
        float poly[3 * 16];
        // Outlines with fewer than 3 or more than 16 points clear nothing; 16 is what poly can
        // hold.
        if (n < 3 || n > 16) continue;
        for (int i = 0; i < n; ++i) {
            poly[i * 3 + 0] = v.outline[static_cast<size_t>(i) * 2];
            poly[i * 3 + 1] = v.minY;
            poly[i * 3 + 2] = v.outline[static_cast<size_t>(i) * 2 + 1];
        }
        // One cell height is added above and below, because floor heights were rounded to cells
        // and may lie just outside the volume's exact range.
        rcMarkConvexPolyArea(&ctx, poly, n, v.minY - cfg.ch, v.maxY + cfg.ch, RC_NULL_AREA, *chf);
    }
    // Layer partitioning: much cheaper than watershed on a large single tile, and without the long
    // slivers of the monotone partition.
    if (!rcBuildLayerRegions(&ctx, *chf, 0, cfg.minRegionArea)) return false;

    std::unique_ptr<rcContourSet, ContourDel> cset(rcAllocContourSet());
    if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset))
        return false;
    std::unique_ptr<rcPolyMesh, PolyDel> pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) return false;
    std::unique_ptr<rcPolyMeshDetail, DetailDel> dmesh(rcAllocPolyMeshDetail());
    if (!dmesh ||
        !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
        return false;
    // Detour indexes vertices with 16 bits and reserves 0xffff, so a larger mesh cannot become a
    // single tile. A mesh without polygons offers nothing to walk on.
    if (pmesh->npolys == 0 || pmesh->nverts >= 0xffff) return false;

    // Detour's query filter accepts a polygon only if it shares a flag bit with the filter, so
    // polygons left at 0 would never be found.
    for (int i = 0; i < pmesh->npolys; ++i) pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? 1 : 0;

    dtNavMeshCreateParams params{};
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    // Detour takes these three in world units, unlike the cell counts in cfg.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentMaxClimb;
    rcVcopy(params.bmin, pmesh->bmin);
    rcVcopy(params.bmax, pmesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    // Lets Detour look up polygons near a point through a tree rather than testing every one.
    params.buildBvTree = true;
    unsigned char* out = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &out, &size)) return false;
    // Detour allocated the tile, so its bytes are copied out and the original goes back through
    // dtFree.
    data.assign(out, out + size);
    dtFree(out);
    polygonCount = pmesh->npolys;
    return true;
}

}  // namespace dw
