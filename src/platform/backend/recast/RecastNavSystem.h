// The navigation system on Detour: one mesh per active scene, one shared crowd for every agent.
#pragma once

#include <future>
#include <memory>
#include <vector>

#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavSystem.h"

// Forward declarations keep the Detour headers out of the files that include this one.
class dtCrowd;
class dtNavMesh;
class dtNavMeshQuery;

namespace dw {

class Scene;

class RecastNavSystem : public NavSystem {
public:
    // Size of both the crowd and slots_. More agents can register, but those beyond it get no
    // slot.
    static constexpr int kMaxAgents = 256;

    explicit RecastNavSystem(World* world);
    ~RecastNavSystem() override;

    void Animate(float frameSeconds) override;
    void PrepareScene(Scene& scene, bool background) override;
    bool IsSceneReady(Scene& scene) override;
    void SceneActivating(Scene& scene) override;

    bool BakeActiveScene() override;
    bool HasMesh() const override { return mesh_ != nullptr; }
    bool SamplePosition(const Vec3& position, float maxDistance, Vec3& hit) const override;
    bool FindPath(const Vec3& from, const Vec3& to, float maxDistance, float& length) const override;
    // Counts registered agents, including those without a place on the mesh.
    int AgentCount() const override { return static_cast<int>(agents_.size()); }
    double LastBakeMilliseconds() const override { return lastBakeMs_; }
    int MeshPolygonCount() const override { return polygons_; }

protected:
    void AddAgent(NavMeshAgent& a) override;
    void RemoveAgent(NavMeshAgent& a) override;
    bool AgentDestination(NavMeshAgent& a, const Vec3& target) override;
    void AgentResetPath(NavMeshAgent& a) override;
    Vec3 AgentVelocity(const NavMeshAgent& a) const override;
    bool AgentWarp(NavMeshAgent& a, const Vec3& position) override;

private:
    using MeshData = std::shared_ptr<const std::vector<uint8_t>>;
    // The values last given to the crowd for one slot. Animate compares them with the agent's
    // fields and updates the crowd only on a difference.
    struct SlotState {
        NavMeshAgent* agent = nullptr;
        float speed = 0, accel = 0, radius = 0, height = 0;
        bool stopped = false;
    };
    // A bake running on a worker; the scene pointer is only compared, not followed.
    struct Pending {
        Scene* scene = nullptr;
        std::future<MeshData> result;
    };

    void InstallMesh(const MeshData& data);
    void ClearMesh();
    void Place(NavMeshAgent& a);
    void Unplace(NavMeshAgent& a);
    void StopInPlace(int crowdIndex);
    // Returns false without a mesh or when no polygon lies in the box; out and ref are then
    // untouched.
    bool Nearest(const Vec3& p, const Vec3& halfExtents, Vec3& out, unsigned int& ref) const;
    MeshData BakeCached(int buildIndex, const struct NavGeometry& g);

    // May be null; BakeActiveScene then uses World::Current().
    World* world_;
    // These three are owned here, created by InstallMesh and freed by ClearMesh.
    dtNavMesh* mesh_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    dtCrowd* crowd_ = nullptr;
    std::vector<NavMeshAgent*> agents_;  // registered, in registration order
    std::vector<SlotState> slots_;       // by crowd index
    // Names the scene prepared_ belongs to, so that activating a different scene does not install
    // its mesh.
    Scene* preparedScene_ = nullptr;
    MeshData prepared_;
    std::unique_ptr<Pending> pending_;
    double lastBakeMs_ = 0;
    int polygons_ = 0;
};

}  // namespace dw
