// Loads a scene of the game's catalog headless, as the program does: a 1280x720 screen, the null
// backend's systems and every catalog scene registered. Header-only, so benchmarks use it too.
#pragma once

#include "content/SceneCatalog.h"
#include "platform/app/Application.h"
#include "platform/backend/null/NullBackend.h"
#include "platform/core/World.h"

namespace dw::test {

class CatalogScene {
public:
    // Declare after the world: the backend's systems belong to it.
    CatalogScene(World& world, int buildIndex) {
        Application::SetScreen(1280, 720, false);
        backend_.InstallSystems(world);
        SceneCatalog::RegisterAll(world);
        world.LoadScene(buildIndex);
    }

private:
    NullBackend backend_;
};

}  // namespace dw::test
