// Builds a segmented figure: a joint per bone (Hips, Spine, Head, upper and lower arms and legs), each
// with a child carrying a shared unit mesh scaled to the part, so a crowd of any kinds batches into a few
// instanced draws and the bones can become ragdoll bodies as they are.
#pragma once

#include "content/figures/FigureKind.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

namespace dw {

class World;

class SegmentedFigure {
public:
    // A new figure standing at `position` facing `heading` degrees; its root is named after the kind.
    static GameObject* Build(World& world, const FigureKind& kind, const Vec3& position, float heading,
                             GameObject* parent = nullptr);
};

}  // namespace dw
