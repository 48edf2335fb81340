// The static navigation facade forwards to the current world's navigation system.
#include "platform/nav/NavMesh.h"

#include "platform/core/World.h"
#include "platform/nav/NavSystem.h"

namespace dw {

namespace {
// Looks up the navigation system on each call and passes the request on, keeping no state of its
// own. Without a current world or an installed system every query returns false instead of
// failing.
NavSystem* Current() {
    return World::HasCurrent() ? NavSystem::Of(World::Current()) : nullptr;
}
}  // namespace

bool NavMesh::SamplePosition(const Vec3& position, Vec3& hit, float maxDistance) {
    NavSystem* s = Current();
    return s && s->SamplePosition(position, maxDistance, hit);
}

bool NavMesh::FindPath(const Vec3& from, const Vec3& to, float maxDistance, float& length) {
    // Cleared before the lookup, so the caller reads 0 even when there is no system to ask.
    length = 0;
    NavSystem* s = Current();
    return s && s->FindPath(from, to, maxDistance, length);
}

bool NavMesh::IsBaked() {
    NavSystem* s = Current();
    return s && s->HasMesh();
}

bool NavMesh::BakeActiveScene() {
    NavSystem* s = Current();
    return s && s->BakeActiveScene();
}

}  // namespace dw
