// The ragdoll table: which bones get a body, their joint to the parent, and their mass.
#include "content/rig/RagdollBodies.h"

#include <algorithm>
#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/ConeTwistJoint.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"

namespace dw {

namespace {
struct BoneBody {
    const char* bone;    // path below Hips ("" for Hips itself)
    const char* parent;  // path below Hips of the bone it hangs from; nullptr for Hips
    bool hinge;          // elbows and knees bend one way
    bool limb;           // a capsule along the bone instead of a box
    float mass;          // kg
};
// Hips first: hierarchy order puts the ragdoll root before every other bone.
constexpr BoneBody kBodies[] = {
    {"", nullptr, false, false, 1.2f},
    {"Spine", "", false, false, 0.8f},
    {"Spine/Chest", "Spine", false, false, 1.0f},
    {"Spine/Chest/Head", "Spine/Chest", false, false, 0.5f},
    {"Spine/Chest/UpperArmL", "Spine/Chest", false, true, 0.3f},
    {"Spine/Chest/UpperArmL/LowerArmL", "Spine/Chest/UpperArmL", true, true, 0.25f},
    {"Spine/Chest/UpperArmR", "Spine/Chest", false, true, 0.3f},
    {"Spine/Chest/UpperArmR/LowerArmR", "Spine/Chest/UpperArmR", true, true, 0.25f},
    {"UpperLegL", "", false, true, 0.5f},
    {"UpperLegL/LowerLegL", "UpperLegL", true, true, 0.4f},
    {"UpperLegR", "", false, true, 0.5f},
    {"UpperLegR/LowerLegR", "UpperLegR", true, true, 0.4f},
};

Transform* Bone(Transform& hips, const char* path) {
    return std::string_view(path).empty() ? &hips : hips.Find(path);
}

// The bone's box: its own renderer's mesh, or the first mesh child that is not a bone.
Bounds MeshBounds(const GameObject& bone) {
    const MeshRenderer* mr = bone.GetComponent<MeshRenderer>();
    for (size_t i = 0; !mr && i < bone.Children().size(); ++i) {
        const GameObject* c = bone.Children()[i];
        if (c->Children().empty()) mr = c->GetComponent<MeshRenderer>();
    }
    return mr ? mr->LocalBounds() : Bounds{};
}
}  // namespace

void RagdollBodies::Add(Transform& hips, int layer) {
    for (const BoneBody& bb : kBodies) {
        Transform* bone = Bone(hips, bb.bone);
        if (!bone) continue;
        GameObject& o = bone->gameObject();
        o.layer = layer;
        const Bounds bounds = MeshBounds(o);
        auto* body = o.AddComponent<Rigidbody>();
        body->SetMass(bb.mass);
        body->SetIsKinematic(true);
        body->SetDrag(0.05f);
        body->SetAngularDrag(0.3f);
        if (bb.limb) {
            const float r = std::max(0.01f, std::min(bounds.extents.x, bounds.extents.z));
            o.AddComponent<CapsuleCollider>(r, std::max(2 * r, 2 * bounds.extents.y), CapsuleCollider::Y,
                                            bounds.center);
        } else {
            o.AddComponent<BoxCollider>(glm::max(bounds.extents * 2.0f, Vec3(0.02f)), bounds.center);
        }
        if (!bb.parent) continue;
        Transform* parentBone = Bone(hips, bb.parent);
        Rigidbody* parentBody = parentBone ? parentBone->gameObject().GetComponent<Rigidbody>() : nullptr;
        Join(o, parentBody, bb.hinge, std::string_view(bb.bone).ends_with("Head"));
    }
}

void RagdollBodies::Join(GameObject& bone, Rigidbody* parentBody, bool hinge, bool head) {
    if (hinge) {
        auto* j = bone.AddComponent<HingeJoint>();
        j->connectedBody = parentBody;
        j->axis = {1, 0, 0};
        j->lowerLimit = -100.0f;
        j->upperLimit = 5.0f;
    } else {
        auto* j = bone.AddComponent<ConeTwistJoint>();
        j->connectedBody = parentBody;
        j->axis = {0, 1, 0};
        j->swingLimit1 = j->swingLimit2 = head ? 30.0f : 50.0f;
    }
}

}  // namespace dw
