// Gives a humanoid's bones the bodies of a ragdoll: a kinematic rigid body, a collider sized to the
// bone's mesh and a joint to its parent bone, so the animated figure can fall as it stands.
#pragma once

namespace dw {

class GameObject;
class Rigidbody;
class Transform;

class RagdollBodies {
public:
    // `hips` is the Hips bone of a HumanoidRig tree; the bones keep their meshes and go on `layer`.
    // Hips gets the first body in hierarchy order: it is the ragdoll's root.
    static void Add(Transform& hips, int layer);
    // Joins a bone's body to its parent's: a knee or elbow hinge bending one way, or a cone-twist
    // joint (narrower for the head). Shared by the heroes' and the zombies' skeletons.
    static void Join(GameObject& bone, Rigidbody* parentBody, bool hinge, bool head);
};

}  // namespace dw
