// Button clicks by the button's name: back and no buttons fall, arrows and steppers tick, buying and
// selecting chime, everything else clicks.
#include "content/menu/MenuClicks.h"

#include <cstring>
#include <vector>

#include "content/audio/SoundSet.h"
#include "menu/UISound.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"

namespace dw {

namespace {
// A button's name decides its sound: substrings are tested in a fixed order and give one of four
// kinds. Wiring first loads the four clips into the UISound, then binds each button's click to the
// method of that same object that matches its kind. Matching is case-sensitive and finds the part
// anywhere in the name.
bool Has(const char* name, const char* part) {
    return std::strstr(name, part) != nullptr;
}
}  // namespace

MenuClicks::Kind MenuClicks::KindFor(const char* n) {
    if (!n) return Kind::Select;
    // The first match wins, so the order of these tests matters: a name holding both "Back" and
    // "Next" gets the back sound.
    if (Has(n, "Back") || Has(n, "ExitNo")) return Kind::Back;
    if (Has(n, "Prev") || Has(n, "Next") || Has(n, "Less") || Has(n, "More")) return Kind::NextPrev;
    if (Has(n, "Action") || Has(n, "Gift") || Has(n, "Doubler") || Has(n, "Rate")) return Kind::Special;
    // Names that match nothing land here, just like a null name.
    return Kind::Select;
}

void MenuClicks::Wire(GameObject& root, UISound& sounds) {
    const SoundSet& set = SoundSet::Game();
    sounds.select = set.Get("Click");
    sounds.back = set.Get("ClickBack");
    sounds.NextPrev = set.Get("ClickNext");
    sounds.special1 = set.Get("ClickSpecial");
    std::vector<Button*> buttons;
    root.GetComponentsInChildren<Button>(buttons, true);
    for (Button* b : buttons) {
        switch (KindFor(b->gameObject().name.c_str())) {
            case Kind::Select:
                b->onClick.Bind(&sounds, &UISound::SelectSound);
                break;
            case Kind::Back:
                b->onClick.Bind(&sounds, &UISound::BackSound);
                break;
            case Kind::NextPrev:
                b->onClick.Bind(&sounds, &UISound::NextPrevSound);
                break;
            case Kind::Special:
                b->onClick.Bind(&sounds, &UISound::SpecialSound1);
                break;
        }
    }
}

}  // namespace dw
