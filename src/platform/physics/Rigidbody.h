// A rigid body: mass, kinematic or dynamic motion, velocities, forces and kinematic moves.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/ForceMode.h"

namespace dw {

class PhysicsSystem;

// Dynamic bodies move by physics and write their pose to the transform after each step; moving the
// transform of a dynamic body by code teleports it (velocity kept). Kinematic bodies follow their
// transform (a teleport, no velocity) or MovePosition/MoveRotation (a move over the next step, so
// they push dynamic bodies with the speed of the move). Every change of velocity, force, kinematic
// flag or pose wakes the body.
class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    float Mass() const { return mass_; }
    void SetMass(float kg);  // values below 0.001 kg are raised to it
    bool IsKinematic() const { return isKinematic_; }
    // Switchable at any time; a body made dynamic starts from its transform's pose at rest.
    void SetIsKinematic(bool kinematic);
    bool UseGravity() const { return useGravity_; }
    void SetUseGravity(bool g);
    // Linear and angular damping: the fraction of velocity lost per second, in [0, 1].
    float Drag() const { return drag_; }
    void SetDrag(float d);
    float AngularDrag() const { return angularDrag_; }
    void SetAngularDrag(float d);
    // A dynamic body that never turns by physics (upright characters pushed around by contacts).
    bool FreezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool freeze);

    // m/s; reads the velocity of the last step (for a kinematic body, of its last move).
    Vec3 Velocity() const;
    void SetVelocity(const Vec3& v);
    // Radians per second about world axes.
    Vec3 AngularVelocity() const;
    void SetAngularVelocity(const Vec3& w);

    // The body's pose and centre of mass in world space (its transform's pose while not simulated).
    Vec3 Position() const;
    Quat Rotation() const;
    Vec3 WorldCenterOfMass() const;

    // Forces and torques act at the centre of mass; ignored by kinematic bodies.
    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
    // Pushes the body away from `centre`. Direction: from (centre - upwardsModifier * up) to the
    // body's centre of mass. Strength: `force` x (1 - d / radius) with d the distance from `centre`
    // to the centre of mass, so full at the centre, nothing at or beyond the radius; a radius of 0
    // or less means full strength at any distance.
    void AddExplosionForce(float force, const Vec3& centre, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);

    // Kinematic moves, reached at the end of the next physics step. On a dynamic body they teleport.
    void MovePosition(const Vec3& worldPosition);
    void MoveRotation(const Quat& worldRotation);
    // When on, MovePosition sweeps the body's first capsule collider against static colliders and
    // slides along them, so the body never passes through walls (the hero's move).
    bool SweepsMoves() const { return sweepMoves_; }
    void SetSweepsMoves(bool on) { sweepMoves_ = on; }

    bool IsSleeping() const;
    void WakeUp();
    void Sleep();

    // In the physics world right now.
    bool IsRegistered() const { return handle_ != nullptr; }

    void OnActivate() override;
    void OnDeactivate() override;

private:
    friend class PhysicsSystem;
    PhysicsSystem* System() const;  // registers the body on demand while it is active

    float mass_ = 1.0f;
    bool isKinematic_ = false;
    bool useGravity_ = true;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool freezeRotation_ = false;
    bool sweepMoves_ = false;
    Vec3 velocity_{0, 0, 0};  // set while out of the world: applied once when the body enters it
    Vec3 angularVelocity_{0, 0, 0};
    PhysicsSystem* system_ = nullptr;
    void* handle_ = nullptr;  // the backend's record while in the world
    void* parked_ = nullptr;  // the same record kept while out of it, until destruction
};

}  // namespace dw
