// Scene 1, boot: creates the launch-long objects (progress record, roster, rewarded-video layer)
// and moves on to the main menu.
#pragma once

namespace dw {

class World;

class BootScene {
public:
    static constexpr int kBuildIndex = 1;
    static void Build(World& w);
    // Creates each launch-long object that does not exist yet (so a scene opened directly still has
    // them, and none is ever made twice). `skipScene` is the roster's move-on flag.
    static void EnsurePersistent(World& w, bool skipScene);
};

}  // namespace dw
