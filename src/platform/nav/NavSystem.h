// The navigation system: bakes a scene's navigation mesh, answers mesh queries, steers the crowd.
#pragma once

#include <memory>

#include "platform/core/EngineSystem.h"
#include "platform/core/Math.h"

namespace dw {

class NavMeshAgent;
class World;

// A scene's mesh is baked from its NavMeshSurface colliders when the scene is built: on a worker
// thread during a background load, at once otherwise. Bakes are cached per scene build index for
// the life of the process and reused while the geometry and settings are unchanged.
class NavSystem : public EngineSystem {
public:
    static NavSystem& Install(World& world);
    static NavSystem* Of(World& world);

    // Bakes the active scene now (scenes assembled by code, tests) and puts the agents on it.
    virtual bool BakeActiveScene() = 0;
    virtual bool HasMesh() const = 0;
    // The nearest mesh point within maxDistance (horizontally; twice that vertically).
    virtual bool SamplePosition(const Vec3& position, float maxDistance, Vec3& hit) const = 0;
    // A whole path over the mesh between the mesh points within maxDistance of `from` and `to` (as
    // SamplePosition finds them); `length` is its length along the corners, 0 when there is none.
    virtual bool FindPath(const Vec3& from, const Vec3& to, float maxDistance, float& length) const = 0;
    virtual int AgentCount() const = 0;
    // Figures of the last bake.
    virtual double LastBakeMilliseconds() const = 0;
    virtual int MeshPolygonCount() const = 0;

protected:
    friend class NavMeshAgent;
    virtual void AddAgent(NavMeshAgent& a) = 0;
    virtual void RemoveAgent(NavMeshAgent& a) = 0;
    virtual bool AgentDestination(NavMeshAgent& a, const Vec3& target) = 0;
    virtual void AgentResetPath(NavMeshAgent& a) = 0;
    virtual Vec3 AgentVelocity(const NavMeshAgent& a) const = 0;
    virtual bool AgentWarp(NavMeshAgent& a, const Vec3& position) = 0;

    static int& Slot(NavMeshAgent& a);
    static bool& Registered(NavMeshAgent& a);
    static bool& WarnedOffMesh(NavMeshAgent& a);
    static Vec3& Written(NavMeshAgent& a);
    static bool& HasDestination(NavMeshAgent& a);
    static Vec3& DestinationSlot(NavMeshAgent& a);
};

// Made by the navigation backend, for `world`.
std::unique_ptr<NavSystem> CreateNavSystem(World* world);

}  // namespace dw
