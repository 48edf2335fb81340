// The settings and statistics panels of the main menu, built as screen canvases bound to `Settings`.
#pragma once

namespace dw {

class GameObject;
class World;

// Builds a "Settings" object holding the `Settings` component, and two screen canvases beside the
// menu canvas `canvas` (the object the panels replace while open): the settings panel and the
// statistics panel, both inactive until opened. Every control is bound to `Settings`. Returns the
// "Settings" object; its component's `menuLight` (the menu set's light) and `coinsCount` (the menu's
// balance text, the panel's own when left as built) are the caller's to set.
GameObject* BuildSettingsPanel(World& w, GameObject* canvas);

// Two buttons on `canvas` that open the panels ("SETTINGS" and "STATS", top left), for a menu that
// has no buttons of its own for them.
void BuildSettingsButtons(World& w, GameObject* canvas, GameObject* settings);

}  // namespace dw
