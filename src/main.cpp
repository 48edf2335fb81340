// Deadwave's entry point: the program loop with the game's scenes.
#include "content/SceneCatalog.h"
#include "menu/save/SaveDump.h"
#include "menu/save/SaveReport.h"
#include "platform/app/GameRunner.h"

int main(int argc, char** argv) {
    dw::GameRunner::SetSaveDumper([](const std::string& path) { return dw::SaveDump::Run(path); });
    dw::SaveReport::Register();
    return dw::GameRunner::Run(argc, argv, dw::SceneCatalog::RegisterAll);
}
