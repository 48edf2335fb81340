// Gives every button of a menu its click: the menus' procedural clicks from the shared sound set.
#pragma once

namespace dw {

class GameObject;
class UISound;

class MenuClicks {
public:
    // Which of the four clicks a button of this name plays.
    enum class Kind { Select, Back, NextPrev, Special };
    static Kind KindFor(const char* buttonName);

    // Fills the clips of `sounds` from the sound set and binds each button under `root` (inactive
    // ones too) to its click.
    static void Wire(GameObject& root, UISound& sounds);
};

}  // namespace dw
