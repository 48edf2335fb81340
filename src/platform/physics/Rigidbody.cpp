// Rigid body settings and operations, forwarded to the physics system once the body is in the world.
#include "platform/physics/Rigidbody.h"

#include <algorithm>

#include "platform/core/Assert.h"
#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsSystem.h"

namespace dw {

// Settings are stored in fields and also reported to the physics system while the body has a
// handle. Operations on the simulation go through System(), which can register the body early and
// flushes pending work first. Reads such as Velocity and Position register nothing: they ask the
// backend when there is a handle and otherwise use the stored velocity or the transform. When
// System() gives null, a set velocity is kept for later, while forces, moves and sleep requests
// are dropped.
Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
    // A parked body has no handle but still owns a backend record, so either pointer calls for a
    // release.
    if (system_ && (handle_ || parked_)) system_->ReleaseBody(*this);
}

void Rigidbody::OnActivate() {
    // System() may already have registered the body during this activation, and it must not be
    // added twice.
    if (handle_) return;
    system_ = PhysicsSystem::Of(world());
    if (system_) system_->AddBody(*this);
}

void Rigidbody::OnDeactivate() {
    if (system_ && handle_) system_->RemoveBody(*this);
}

// Returns the system only if the body can be operated on now, otherwise null. Callers must test
// the result on each call, because it depends on the current active state.
PhysicsSystem* Rigidbody::System() const {
    if (!handle_) {
        // A hook earlier in the same activation may use the body before its own OnActivate ran.
        GameObject& o = gameObject();
        // A body that is disabled, inactive or about to be destroyed must not be pulled into the
        // world by a mere call on it.
        if (!IsEnabled() || !o.ActiveInHierarchy() || o.IsPendingDestroy()) return nullptr;
        // Registering changes the body, yet const readers such as WorldCenterOfMass need it too,
        // hence the cast.
        auto* self = const_cast<Rigidbody*>(this);
        self->system_ = PhysicsSystem::Of(o.world());
        if (!system_) return nullptr;
        system_->AddBody(*self);
    }
    system_->Flush();
    // handle_ is read again because AddBody and Flush may have changed it since the test at the
    // top.
    return handle_ ? system_ : nullptr;
}

void Rigidbody::SetMass(float kg) {
    DW_GUARD(std::isfinite(kg), "a body's mass must be finite");
    // Zero and negative masses become 0.001 kg, which keeps impulse / mass finite.
    mass_ = std::max(kg, 0.001f);
    if (handle_) system_->BodySettingsChanged(*this);
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (isKinematic_ == kinematic) return;
    isKinematic_ = kinematic;
    if (handle_) system_->BodySettingsChanged(*this);
}

void Rigidbody::SetUseGravity(bool g) {
    useGravity_ = g;
    if (handle_) system_->BodySettingsChanged(*this);
}

void Rigidbody::SetDrag(float d) {
    // Drag is held within 0 to 1: 1.5 is stored as 1 and -0.2 as 0.
    drag_ = std::clamp(d, 0.0f, 1.0f);
    if (handle_) system_->BodySettingsChanged(*this);
}

void Rigidbody::SetAngularDrag(float d) {
    angularDrag_ = std::clamp(d, 0.0f, 1.0f);
    if (handle_) system_->BodySettingsChanged(*this);
}

void Rigidbody::SetFreezeRotation(bool freeze) {
    freezeRotation_ = freeze;
    if (handle_) system_->BodySettingsChanged(*this);
}

Vec3 Rigidbody::Velocity() const {
    return handle_ ? system_->BodyVelocity(*this, false) : velocity_;
}

Vec3 Rigidbody::AngularVelocity() const {
    return handle_ ? system_->BodyVelocity(*this, true) : angularVelocity_;
}

void Rigidbody::SetVelocity(const Vec3& v) {
    DW_GUARD(IsFinite(v), "a body's velocity must be finite");
    // Testing System() and not handle_ lets a velocity set just before the body's own OnActivate
    // reach the backend directly. If the body cannot enter the world, the field holds the value
    // until TakePendingVelocity collects it.
    if (PhysicsSystem* s = System())
        s->SetBodyVelocity(*this, v, false);
    else
        velocity_ = v;
}

void Rigidbody::SetAngularVelocity(const Vec3& w) {
    DW_GUARD(IsFinite(w), "a body's angular velocity must be finite");
    if (PhysicsSystem* s = System())
        s->SetBodyVelocity(*this, w, true);
    else
        angularVelocity_ = w;
}

Vec3 Rigidbody::Position() const {
    Vec3 p;
    Quat q;
    Vec3 com;
    // BodyPose fills all three outputs together and may report failure, in which case the
    // transform answers instead.
    if (handle_ && system_->BodyPose(*this, p, q, com)) return p;
    return transform().Position();
}

Quat Rigidbody::Rotation() const {
    Vec3 p;
    Quat q;
    Vec3 com;
    if (handle_ && system_->BodyPose(*this, p, q, com)) return q;
    return transform().Rotation();
}

Vec3 Rigidbody::WorldCenterOfMass() const {
    Vec3 p;
    Quat q;
    Vec3 com;
    // Unlike Position, this goes through System(), so pending structure is built before the centre
    // is read. The object's position stands in when there is no pose.
    if (PhysicsSystem* s = System(); s && s->BodyPose(*this, p, q, com)) return com;
    return transform().Position();
}

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
    DW_GUARD(IsFinite(force), "a force must be finite");
    // The false marks a linear push and the null means no point of application was given;
    // AddForceAtPosition passes one.
    if (PhysicsSystem* s = System()) s->PushBody(*this, force, mode, false, nullptr);
}

void Rigidbody::AddForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode) {
    DW_GUARD(IsFinite(force) && IsFinite(worldPoint), "a force and its point must be finite");
    if (PhysicsSystem* s = System()) s->PushBody(*this, force, mode, false, &worldPoint);
}

void Rigidbody::AddTorque(const Vec3& torque, ForceMode mode) {
    DW_GUARD(IsFinite(torque), "a torque must be finite");
    if (PhysicsSystem* s = System()) s->PushBody(*this, torque, mode, true, nullptr);
}

void Rigidbody::AddExplosionForce(float force, const Vec3& centre, float radius, float upwardsModifier,
                                  ForceMode mode) {
    DW_GUARD(
        std::isfinite(force) && IsFinite(centre) && std::isfinite(radius) && std::isfinite(upwardsModifier),
        "an explosion's force, centre, radius and lift must be finite");
    // Kinematic bodies and bodies that cannot enter the world are left alone before any distance
    // is worked out.
    if (isKinematic_ || !System()) return;
    const Vec3 com = WorldCenterOfMass();
    const float d = glm::length(com - centre);
    float scale = 1.0f;
    // Strength falls off linearly: with radius 10 and distance 4 the scale is 0.6, so a force of
    // 500 pushes with 300. At the radius or beyond nothing happens. A zero or negative radius
    // means full force at any distance.
    if (radius > 0.0f) {
        if (d >= radius) return;
        scale = 1.0f - d / radius;
    }
    // Lowering the centre tilts the push upwards, while the falloff above still uses the real
    // centre. With the body 3 m to the side at the same height and a modifier of 4, the offset is
    // 3 across and 4 up, giving a direction of 0.6 across and 0.8 up.
    Vec3 dir = com - (centre - kUp * upwardsModifier);
    const float len = glm::length(dir);
    // A body exactly at the lowered centre has no direction to normalise, so it is pushed straight
    // up.
    dir = len > 1e-6f ? dir / len : kUp;
    AddForce(dir * (force * scale), mode);
}

void Rigidbody::MovePosition(const Vec3& worldPosition) {
    DW_GUARD(IsFinite(worldPosition), "a body's target position must be finite");
    // The null rotation tells MoveBody that only a position is given; MoveRotation does the
    // reverse.
    if (PhysicsSystem* s = System()) s->MoveBody(*this, &worldPosition, nullptr);
}

void Rigidbody::MoveRotation(const Quat& worldRotation) {
    DW_GUARD(IsFinite(worldRotation), "a body's target rotation must be finite");
    if (PhysicsSystem* s = System()) s->MoveBody(*this, nullptr, &worldRotation);
}

bool Rigidbody::IsSleeping() const {
    // A body outside the world reports false, so false alone does not mean it is being simulated.
    return handle_ && system_->BodySleeping(*this);
}

void Rigidbody::WakeUp() {
    if (PhysicsSystem* s = System()) s->SetBodySleeping(*this, false);
}

void Rigidbody::Sleep() {
    if (PhysicsSystem* s = System()) s->SetBodySleeping(*this, true);
}

}  // namespace dw
