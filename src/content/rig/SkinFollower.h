// Keeps a segmented body's pieces on the bones of a separate skeleton, the way a skin follows its bones.
#pragma once

#include <utility>
#include <vector>

#include "platform/core/Behaviour.h"

namespace dw {

class Transform;

// The zombie's visible body and its ragdoll skeleton are two trees of the same shape: the skeleton
// is animated, switched off while unseen and simulated at death, and the body must keep drawing
// all along. Copying local poses bone by bone keeps the two together at the cost of a few stores.
class SkinFollower : public Behaviour {
public:
    // Pairs each segment with the bone of the same path under `skeleton` (both trees own).
    void Bind(Transform& body, Transform& skeleton);
    void OnFrame() override { Follow(); }
    void Follow();
    size_t PairCount() const { return pairs_.size(); }

private:
    void BindTree(Transform& segment, Transform& bone);
    std::vector<std::pair<Transform*, Transform*>> pairs_;  // segment, bone
};

}  // namespace dw
