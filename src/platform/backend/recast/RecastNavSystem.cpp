// Detour behind the navigation API: cached bakes, a worker thread for background loads, one crowd.
#include "platform/backend/recast/RecastNavSystem.h"

#include <DetourAlloc.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <map>
#include <mutex>

#include "platform/backend/recast/RecastBaker.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/nav/NavGeometry.h"

namespace dw {

std::unique_ptr<NavSystem> CreateNavSystem(World* world) {
    return std::make_unique<RecastNavSystem>(world);
}

namespace {

// Bakes shared by every world of the process, per scene build index.
struct CacheEntry {
    // A lookup hits only when this matches too, so changed geometry under the same build index is
    // baked again.
    uint64_t hash = 0;
    // Null records a bake that found nothing walkable, which spares repeating it for the same
    // geometry.
    std::shared_ptr<const std::vector<uint8_t>> data;
    int polygons = 0;
};
// Guards Cache(), which the worker writes while the main thread may be looking something up. No
// bake runs while it is held.
std::mutex gCacheMutex;
std::map<int, CacheEntry>& Cache() {
    static std::map<int, CacheEntry> cache;
    return cache;
}

std::shared_ptr<const std::vector<uint8_t>> BakeNow(const NavGeometry& g, int& polys, double& ms) {
    const auto t0 = std::chrono::steady_clock::now();
    auto data = std::make_shared<std::vector<uint8_t>>();
    const bool ok = RecastBaker::Bake(g, *data, polys);
    ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    if (!ok) {
        Log::Warn("navigation bake found nothing walkable (%zu triangles)", g.TriangleCount());
        return nullptr;
    }
    return data;
}

// Default-constructed: no flags excluded and a cost of 1 for each area, so path searches weigh
// plain distance.
const dtQueryFilter& Filter() {
    static const dtQueryFilter filter;
    return filter;
}

}  // namespace

RecastNavSystem::RecastNavSystem(World* world) : world_(world) {
    slots_.resize(kMaxAgents);
    agents_.reserve(kMaxAgents);
}

RecastNavSystem::~RecastNavSystem() {
    if (pending_ && pending_->result.valid()) pending_->result.wait();
    for (NavMeshAgent* a : agents_) {
        // An agent that outlives the system must not stay marked, because AddAgent ignores agents
        // that are already registered.
        Slot(*a) = -1;
        Registered(*a) = false;
    }
    agents_.clear();
    ClearMesh();
}

// ---- mesh life -----------------------------------------------------------------------------

RecastNavSystem::MeshData RecastNavSystem::BakeCached(int buildIndex, const NavGeometry& g) {
    const uint64_t hash = g.Hash();
    {
        std::lock_guard<std::mutex> lock(gCacheMutex);
        auto it = Cache().find(buildIndex);
        // A hit may return null, when the same geometry was baked before without result, and it
        // leaves lastBakeMs_ as it was.
        if (it != Cache().end() && it->second.hash == hash) {
            polygons_ = it->second.polygons;
            return it->second.data;
        }
    }
    int polys = 0;
    MeshData data = BakeNow(g, polys, lastBakeMs_);
    polygons_ = polys;
    std::lock_guard<std::mutex> lock(gCacheMutex);
    Cache()[buildIndex] = CacheEntry{hash, data, polys};
    return data;
}

// Ends in one of four ways: no surface and nothing prepared, a cached bake, a bake on the calling
// thread, or one on a worker that IsSceneReady collects. SceneActivating then installs what was
// prepared.
void RecastNavSystem::PrepareScene(Scene& scene, bool background) {
    // Only one bake is tracked at a time. Waiting also lets the previous result reach the cache,
    // where the lookup below can find it.
    if (pending_ && pending_->result.valid()) pending_->result.wait();
    pending_.reset();
    preparedScene_ = &scene;
    prepared_.reset();
    // The objects are read here, on the main thread; only the bake itself moves to the worker.
    NavGeometry g;
    g.Collect(scene.Objects());
    if (!g.hasSurface) return;
    const int index = scene.BuildIndex();
    {
        std::lock_guard<std::mutex> lock(gCacheMutex);
        auto it = Cache().find(index);
        if (it != Cache().end() && it->second.hash == g.Hash()) {
            prepared_ = it->second.data;
            polygons_ = it->second.polygons;
            return;
        }
    }
    if (!background) {
        prepared_ = BakeCached(index, g);
        return;
    }
    pending_ = std::make_unique<Pending>();
    pending_->scene = &scene;
    // launch::async matters: a deferred task would never report ready to the zero-length wait in
    // IsSceneReady. The lambda owns the geometry and does not capture this, so it shares only the
    // locked cache with the main thread.
    pending_->result = std::async(std::launch::async, [g = std::move(g), index]() -> MeshData {
        int polys = 0;
        double ms = 0;
        MeshData data = BakeNow(g, polys, ms);
        std::lock_guard<std::mutex> lock(gCacheMutex);
        Cache()[index] = CacheEntry{g.Hash(), data, polys};
        return data;
    });
}

// A scene with no bake pending counts as ready, even one without a surface. The first successful
// poll moves the result into prepared_ and drops pending_, because a future's get() works only
// once.
bool RecastNavSystem::IsSceneReady(Scene& scene) {
    if (!pending_ || pending_->scene != &scene) return true;
    if (pending_->result.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
    prepared_ = pending_->result.get();
    pending_.reset();
    return true;
}

// Callers should poll IsSceneReady until it returns true first: a bake still running here is not
// waited for, and the scene starts without a mesh.
void RecastNavSystem::SceneActivating(Scene& scene) {
    if (pending_ && pending_->scene == &scene) IsSceneReady(scene);
    if (preparedScene_ == &scene && prepared_) {
        InstallMesh(prepared_);
    } else {
        ClearMesh();
    }
    preparedScene_ = nullptr;
    prepared_.reset();
}

bool RecastNavSystem::BakeActiveScene() {
    World& w = world_ ? *world_ : World::Current();
    NavGeometry g;
    g.Collect(w.ActiveScene().Objects());
    if (!g.hasSurface) {
        Log::Warn("the active scene has no NavMeshSurface to bake");
        ClearMesh();
        return false;
    }
    MeshData data = BakeCached(w.ActiveScene().BuildIndex(), g);
    if (!data) {
        ClearMesh();
        return false;
    }
    InstallMesh(data);
    return true;
}

// Freeing the crowd drops its agents, so removeAgent is not needed, but each agent's slot must be
// reset or it would index a later crowd. The agents stay registered for InstallMesh to place
// again. Crowd and query go before the mesh they refer to.
void RecastNavSystem::ClearMesh() {
    for (NavMeshAgent* a : agents_) Slot(*a) = -1;
    for (SlotState& s : slots_) s = SlotState{};
    dtFreeCrowd(crowd_);
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(mesh_);
    crowd_ = nullptr;
    query_ = nullptr;
    mesh_ = nullptr;
}

void RecastNavSystem::InstallMesh(const MeshData& data) {
    ClearMesh();
    if (!data || data->empty()) return;
    // Detour writes links into the tile, so each mesh gets its own copy of the baked data.
    auto* copy = static_cast<unsigned char*>(dtAlloc(data->size(), DT_ALLOC_PERM));
    std::memcpy(copy, data->data(), data->size());
    mesh_ = dtAllocNavMesh();
    // On success DT_TILE_FREE_DATA passes ownership of the copy to the mesh, which frees it with
    // the tile.
    if (!mesh_ || dtStatusFailed(mesh_->init(copy, static_cast<int>(data->size()), DT_TILE_FREE_DATA))) {
        Log::Error("the baked navigation mesh could not be loaded");
        if (mesh_)
            dtFreeNavMesh(mesh_);
        else
            dtFree(copy);
        mesh_ = nullptr;
        return;
    }
    query_ = dtAllocNavMeshQuery();
    // The search may use 4096 nodes. If they run out before the goal is reached, the path comes
    // back partial and FindPath reports it as unreachable.
    query_->init(mesh_, 4096);
    crowd_ = dtAllocCrowd();
    // The radius sizes the crowd's proximity grid (cells of three radii, at most 32 agents read per
    // query): a generous value makes dense crowds miss their real neighbours and overlap.
    crowd_->init(kMaxAgents, 0.6f, mesh_);
    // Medium-quality adaptive sampling: good separation at a price that suits dozens of agents.
    dtObstacleAvoidanceParams p;
    // Starts from the crowd's defaults for type 0, the type Place gives its agents, and changes
    // only the four fields below.
    std::memcpy(&p, crowd_->getObstacleAvoidanceParams(0), sizeof(p));
    p.velBias = 0.5f;
    p.adaptiveDivs = 5;
    p.adaptiveRings = 2;
    p.adaptiveDepth = 2;
    crowd_->setObstacleAvoidanceParams(0, &p);
    // Agents registered before this mesh existed, or left over from the previous one, get their
    // slots now.
    for (NavMeshAgent* a : agents_) Place(*a);
}

// ---- agents --------------------------------------------------------------------------------

bool RecastNavSystem::Nearest(const Vec3& p, const Vec3& half, Vec3& out, unsigned int& ref) const {
    if (!query_) return false;
    dtPolyRef r = 0;
    float nearest[3];
    const float centre[3] = {p.x, p.y, p.z};
    const float ext[3] = {half.x, half.y, half.z};
    // Finding no polygon in the box is not an error to Detour: the call succeeds with reference 0,
    // hence the second test.
    if (dtStatusFailed(query_->findNearestPoly(centre, ext, &Filter(), &r, nearest)) || !r) return false;
    out = {nearest[0], nearest[1], nearest[2]};
    ref = r;
    return true;
}

// The search box reaches twice as far vertically as horizontally, and the last test turns its
// square footprint into a circle. With maxDistance 1, a hit 0.8 away in both x and z is 1.13 off
// and is rejected. Height is left out of that distance, and hit may be written even when the
// result is false.
bool RecastNavSystem::SamplePosition(const Vec3& position, float maxDistance, Vec3& hit) const {
    unsigned int ref = 0;
    const float d = std::max(maxDistance, 0.01f);
    if (!Nearest(position, Vec3(d, 2 * d, d), hit, ref)) return false;
    const Vec2 flat(hit.x - position.x, hit.z - position.z);
    return glm::length(flat) <= d + 1e-4f;
}

bool RecastNavSystem::FindPath(const Vec3& from, const Vec3& to, float maxDistance, float& length) const {
    length = 0;
    const float d = std::max(maxDistance, 0.01f);
    const Vec3 half(d, 2 * d, d);
    Vec3 a, b;
    unsigned int ra = 0, rb = 0;
    if (!Nearest(from, half, a, ra) || !Nearest(to, half, b, rb)) return false;
    if (glm::length(Vec2(a.x - from.x, a.z - from.z)) > d + 1e-4f ||
        glm::length(Vec2(b.x - to.x, b.z - to.z)) > d + 1e-4f)
        return false;
    // A corridor longer than this is cut short, so its last polygon is not the goal's and the
    // check after the search returns false.
    constexpr int kMaxPolys = 1024;
    dtPolyRef polys[kMaxPolys];
    int n = 0;
    const float sa[3] = {a.x, a.y, a.z}, sb[3] = {b.x, b.y, b.z};
    const dtStatus st = query_->findPath(ra, rb, sa, sb, &Filter(), polys, &n, kMaxPolys);
    // A partial result ends at the polygon nearest the goal: the goal is not reachable.
    if (dtStatusFailed(st) || (st & DT_PARTIAL_RESULT) || n == 0 || polys[n - 1] != rb) return false;
    float corners[kMaxPolys * 3];
    int m = 0;
    if (dtStatusFailed(query_->findStraightPath(sa, sb, polys, n, corners, nullptr, nullptr, &m, kMaxPolys)))
        return false;
    // Sums the legs between corners: (0,0,0), (3,0,0), (3,0,4) gives 3 + 4 = 7. A single corner
    // leaves the length at 0.
    for (int i = 1; i < m; ++i)
        length += glm::length(Vec3(corners[3 * i], corners[3 * i + 1], corners[3 * i + 2]) -
                              Vec3(corners[3 * i - 3], corners[3 * i - 2], corners[3 * i - 1]));
    return true;
}

void RecastNavSystem::AddAgent(NavMeshAgent& a) {
    if (Registered(a)) return;
    Registered(a) = true;
    agents_.push_back(&a);
    Place(a);
}

// agents_ holds raw pointers that Animate follows, so an agent must be removed before it is
// destroyed.
void RecastNavSystem::RemoveAgent(NavMeshAgent& a) {
    if (!Registered(a)) return;
    Unplace(a);
    Registered(a) = false;
    agents_.erase(std::remove(agents_.begin(), agents_.end(), &a), agents_.end());
}

// Also moves an agent already in the crowd: its old slot is given up first, so a failure below
// leaves it registered but with slot -1, which Animate skips. The transform changes only on
// success.
void RecastNavSystem::Place(NavMeshAgent& a) {
    Unplace(a);
    if (!crowd_) {
        if (!WarnedOffMesh(a))
            Log::Warn("NavMeshAgent '%s': the scene has no navigation mesh", a.gameObject().name.c_str());
        WarnedOffMesh(a) = true;
        return;
    }
    const Vec3 pos = a.transform().Position();
    Vec3 snapped;
    unsigned int ref = 0;
    // Larger agents are searched for over a wider box: radius 0.5 gives a reach of 2, radius 0.8
    // gives 3.2. Height 1.8 gives the vertical minimum of 4, height 3 gives 6.
    const float reach = std::max(2.0f, a.radius * 4.0f);
    if (!Nearest(pos, Vec3(reach, std::max(4.0f, a.height * 2.0f), reach), snapped, ref)) {
        if (!WarnedOffMesh(a))
            Log::Warn("NavMeshAgent '%s' is not near the navigation mesh; it stays put",
                      a.gameObject().name.c_str());
        WarnedOffMesh(a) = true;
        return;
    }
    dtCrowdAgentParams p{};
    p.radius = std::max(a.radius, 0.01f);
    p.height = std::max(a.height, 0.01f);
    p.maxAcceleration = std::max(a.acceleration, 0.0f);
    p.maxSpeed = std::max(a.speed, 0.0f);
    p.collisionQueryRange =
        p.radius * 5.0f;  // small enough that dense crowds stay under the 32 the grid returns
    p.pathOptimizationRange = p.radius * 30.0f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                    DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    p.obstacleAvoidanceType = 0;
    p.separationWeight = 2.0f;
    const float at[3] = {snapped.x, snapped.y, snapped.z};
    const int idx = crowd_->addAgent(at, &p);
    if (idx < 0) {
        Log::Warn("NavMeshAgent '%s': the crowd is full (%d agents)", a.gameObject().name.c_str(),
                  kMaxAgents);
        return;
    }
    Slot(a) = idx;
    slots_[static_cast<size_t>(idx)] =
        SlotState{&a, p.maxSpeed, p.maxAcceleration, p.radius, p.height, false};
    a.transform().SetPosition(snapped);
    // Recorded so that Animate does not take this snap for a teleport.
    Written(a) = snapped;
    // After a new mesh or a teleport the agent resumes its goal, which is looked up afresh because
    // polygon references belong to one mesh.
    if (HasDestination(a)) AgentDestination(a, DestinationSlot(a));
}

void RecastNavSystem::Unplace(NavMeshAgent& a) {
    const int idx = Slot(a);
    if (idx < 0) return;
    if (crowd_) crowd_->removeAgent(idx);
    slots_[static_cast<size_t>(idx)] = SlotState{};
    Slot(a) = -1;
}

// The goal is stored only for an agent that has a slot and a target with a polygon in reach;
// otherwise the previous goal stays. Clearing stopped re-arms the stopping-distance test in
// Animate.
bool RecastNavSystem::AgentDestination(NavMeshAgent& a, const Vec3& target) {
    const int idx = Slot(a);
    if (idx < 0 || !crowd_) return false;
    Vec3 nearest;
    unsigned int ref = 0;
    if (!Nearest(target, Vec3(10.0f, 20.0f, 10.0f), nearest, ref)) return false;
    DestinationSlot(a) = nearest;
    HasDestination(a) = true;
    const float t[3] = {nearest.x, nearest.y, nearest.z};
    slots_[static_cast<size_t>(idx)].stopped = false;
    return crowd_->requestMoveTarget(idx, ref, t);
}

void RecastNavSystem::AgentResetPath(NavMeshAgent& a) {
    const int idx = Slot(a);
    if (idx >= 0 && crowd_) StopInPlace(idx);
}

void RecastNavSystem::StopInPlace(int idx) {
    // A zero velocity request rather than no target: separation keeps acting on a stopped agent,
    // so agents arriving at one goal spread out instead of settling on the same point.
    const float zero[3] = {0, 0, 0};
    crowd_->requestMoveVelocity(idx, zero);
}

Vec3 RecastNavSystem::AgentVelocity(const NavMeshAgent& a) const {
    const int idx =
        a.IsOnNavMesh() ? const_cast<RecastNavSystem*>(this)->Slot(const_cast<NavMeshAgent&>(a)) : -1;
    if (idx < 0 || !crowd_) return Vec3(0);
    const dtCrowdAgent* ag = crowd_->getAgent(idx);
    return {ag->vel[0], ag->vel[1], ag->vel[2]};
}

bool RecastNavSystem::AgentWarp(NavMeshAgent& a, const Vec3& position) {
    // Set first because Place reads the transform. If no slot is found, the agent stays at this
    // exact position, unsnapped.
    a.transform().SetPosition(position);
    Place(a);
    return Slot(a) >= 0;
}

// Works in three steps: bring the crowd up to date with changes made to the agents, advance it
// once, then copy its positions back to the transforms. Changes made after the update wait for the
// next frame.
void RecastNavSystem::Animate(float dt) {
    if (!crowd_ || dt <= 0.0f) return;
    for (size_t i = 0; i < agents_.size(); ++i) {
        NavMeshAgent& a = *agents_[i];
        int idx = Slot(a);
        if (idx < 0) continue;
        // Moved by code since the crowd last placed it: a teleport.
        if (glm::length(a.transform().Position() - Written(a)) > 0.01f) {
            Place(a);
            // The new index may differ from the old one, so it is read again before slots_ is
            // used.
            idx = Slot(a);
            if (idx < 0) continue;
        }
        SlotState& s = slots_[static_cast<size_t>(idx)];
        if (s.speed != a.speed || s.accel != a.acceleration || s.radius != a.radius || s.height != a.height) {
            // Starts from the current parameters, so the flags and separation weight set in Place
            // survive. Both ranges follow the radius: 0.5 gives 2.5 and 15.
            dtCrowdAgentParams p = crowd_->getAgent(idx)->params;
            p.maxSpeed = s.speed = std::max(a.speed, 0.0f);
            p.maxAcceleration = s.accel = std::max(a.acceleration, 0.0f);
            p.radius = s.radius = std::max(a.radius, 0.01f);
            p.height = s.height = std::max(a.height, 0.01f);
            p.collisionQueryRange =
                p.radius * 5.0f;  // small enough that dense crowds stay under the 32 the grid returns
            p.pathOptimizationRange = p.radius * 30.0f;
            crowd_->updateAgentParameters(idx, &p);
        }
        // Uses the position the crowd last wrote. The stopped flag makes the zero-velocity request
        // once per goal, and a stoppingDistance of 0 turns the early stop off.
        if (HasDestination(a) && !s.stopped && a.stoppingDistance > 0.0f &&
            Distance(Written(a), DestinationSlot(a)) <= a.stoppingDistance) {
            StopInPlace(idx);
            s.stopped = true;
        }
    }
    crowd_->update(dt, nullptr);
    for (NavMeshAgent* a : agents_) {
        const int idx = Slot(*a);
        if (idx < 0) continue;
        const dtCrowdAgent* ag = crowd_->getAgent(idx);
        const Vec3 p(ag->npos[0], ag->npos[1], ag->npos[2]);
        Transform& t = a->transform();
        t.SetPosition(p);
        // Next frame's teleport test compares the transform with this value.
        Written(*a) = p;
        const Vec3 flat(ag->vel[0], 0.0f, ag->vel[2]);
        // Vertical speed is dropped so that slopes do not tilt the agent. Below 0.05 the direction
        // is unreliable, and normalizing a zero vector would give no valid heading, so the
        // rotation is kept.
        if (a->updateRotation && glm::length(flat) > 0.05f) {
            t.SetRotation(
                RotateTowards(t.Rotation(), LookRotation(glm::normalize(flat)), a->angularSpeed * dt));
        }
    }
}

}  // namespace dw
