// A navigation agent: moves its object along the scene's navigation mesh toward a destination.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace dw {

class NavSystem;

// All agents are steered together by one crowd in the animation phase of the frame (after OnFrame
// and scheduled calls). Enabling (or activating) puts the agent into the crowd at its object's
// position snapped to the mesh; with no mesh within reach it stays put and logs once. Disabling
// removes it and stops it. Moving the object by code teleports the agent. Fields may change at
// any time and are read each frame.
class NavMeshAgent : public Component {
public:
    NavMeshAgent();
    ~NavMeshAgent() override;

    float speed = 3.5f;           // top speed, m/s
    float acceleration = 8.0f;    // m/s^2
    float angularSpeed = 360.0f;  // degrees per second the object turns toward its motion
    float radius = 0.4f;          // metres kept from other agents
    float height = 1.8f;
    float stoppingDistance = 0.0f;  // stops this close to the destination
    bool updateRotation = true;

    // A destination off the mesh goes to the nearest point on it. False when the agent is not on a
    // mesh or no mesh point is near the destination.
    bool SetDestination(const Vec3& target);
    const Vec3& Destination() const { return destination_; }
    bool HasPath() const { return hasDestination_; }
    // Stops moving and forgets the destination.
    void ResetPath();
    Vec3 Velocity() const;
    // Straight-line distance to the destination (infinity without one).
    float RemainingDistance() const;
    bool IsOnNavMesh() const { return slot_ >= 0; }
    // Moves the agent (and its object) to a point, snapped to the mesh; false when none is near.
    bool Warp(const Vec3& position);

    void OnActivate() override;
    void OnDeactivate() override;

private:
    friend class NavSystem;
    NavSystem* system_ = nullptr;
    int slot_ = -1;            // crowd index, -1 when not in the crowd
    bool registered_ = false;  // known to the system (in the crowd or waiting for a mesh)
    bool warnedOffMesh_ = false;
    bool hasDestination_ = false;
    Vec3 destination_{0, 0, 0};
    Vec3 written_{0, 0, 0};  // position the crowd last gave the object
};

}  // namespace dw
