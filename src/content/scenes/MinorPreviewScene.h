// Minor enemies preview (build index 19): the saucer hovering, the simple enemy, a
// fly and a bystander with its bubble open, on a plain lot.
#pragma once

namespace dw {

class World;

class MinorPreviewScene {
public:
    static constexpr int kBuildIndex = 19;
    static void Build(World& w);
};

}  // namespace dw
