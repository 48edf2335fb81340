// Scene 0: a small scene that exercises the engine core.
#pragma once

namespace dw {

class World;

class CoreDemoScene {
public:
    static void Build(World& world);
};

}  // namespace dw
