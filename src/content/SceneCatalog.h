// Every scene of the game by build index; the one place that lists them.
#pragma once

namespace dw {

class World;

class SceneCatalog {
public:
    static void RegisterAll(World& world);
};

}  // namespace dw
