// A preview of the settings and statistics panels over a plain menu canvas, for screenshots and for
// clicking through the panels before the main menu holds them.
#pragma once

namespace dw {

class World;

class SettingsPanelPreview {
public:
    static constexpr int kBuildIndex = 17;
    static void Build(World& w);
};

}  // namespace dw
