// The backend-independent part of the navigation system: installation and agent slots.
#include "platform/nav/NavSystem.h"

#include "platform/core/World.h"
#include "platform/nav/NavMeshAgent.h"

namespace dw {

// Installs at most one navigation system per world and gives backends access to agent state.
// Install returns an existing system or creates one, while Of only looks and may return null.
NavSystem& NavSystem::Install(World& world) {
    if (NavSystem* s = world.GetSystem<NavSystem>()) return *s;
    return *world.AddSystem(CreateNavSystem(&world));
}

NavSystem* NavSystem::Of(World& world) {
    return world.GetSystem<NavSystem>();
}

// NavMeshAgent befriends NavSystem alone and friendship is not inherited, so derived backends
// reach its private fields through these references.
int& NavSystem::Slot(NavMeshAgent& a) {
    return a.slot_;
}
bool& NavSystem::Registered(NavMeshAgent& a) {
    return a.registered_;
}
bool& NavSystem::WarnedOffMesh(NavMeshAgent& a) {
    return a.warnedOffMesh_;
}
Vec3& NavSystem::Written(NavMeshAgent& a) {
    return a.written_;
}
bool& NavSystem::HasDestination(NavMeshAgent& a) {
    return a.hasDestination_;
}
Vec3& NavSystem::DestinationSlot(NavMeshAgent& a) {
    return a.destination_;
}

}  // namespace dw
