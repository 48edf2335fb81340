// Gives a humanoid's bones the bodies of a ragdoll: a kinematic rigid body, a collider sized to the
// bone's mesh and a joint to its parent bone, so the animated figure can fall as it stands.
#pragma once

namespace dw {

class Transform;

class RagdollBodies {
public:
    // `hips` is the Hips bone of a HumanoidRig tree; the bones keep their meshes and go on `layer`.
    // Hips gets the first body in hierarchy order: it is the ragdoll's root.
    static void Add(Transform& hips, int layer);
};

}  // namespace dw
