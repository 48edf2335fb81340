// Bone-to-segment pose copy for bodies drawn apart from their skeleton.
#include "content/rig/SkinFollower.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace dw {

// Binding walks the bone tree once, pairing children by name, and leaves a flat parent-first list
// that Follow later copies local poses through, from bone to segment. Binding again replaces the
// list. The pairs are plain pointers, so both trees must outlive them.
void SkinFollower::Bind(Transform& body, Transform& skeleton) {
    pairs_.clear();
    BindTree(body, skeleton);
}

void SkinFollower::BindTree(Transform& segment, Transform& bone) {
    pairs_.emplace_back(&segment, &bone);
    for (GameObject* child : bone.gameObject().Children()) {
        // A bone without a segment of its name ends that branch, its descendants included.
        if (GameObject* match = segment.gameObject().FindChild(child->name))
            BindTree(match->transform(), child->transform());
    }
}

void SkinFollower::Follow() {
    for (auto& [segment, bone] : pairs_) {
        if (segment->LocalPosition() != bone->LocalPosition())
            segment->SetLocalPosition(bone->LocalPosition());
        if (segment->LocalRotation() != bone->LocalRotation())
            segment->SetLocalRotation(bone->LocalRotation());
    }
}

}  // namespace dw
