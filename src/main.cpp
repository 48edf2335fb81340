// Deadwave's entry point: the program loop with the game's scenes.
#include "content/SceneCatalog.h"
#include "platform/app/GameRunner.h"

int main(int argc, char** argv) {
    return dw::GameRunner::Run(argc, argv, dw::SceneCatalog::RegisterAll);
}
