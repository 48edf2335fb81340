// The HUD of the map scenes: health, coins, kills, wave and remaining count, the two sticks, the
// bullet counter, reload and pause buttons, power-up bars, the damage overlay, the "UI" animator's banners
// and the pause panel.
#pragma once

#include "platform/core/Ref.h"

namespace dw {

class Button;
class GameObject;
class Image;
class PMenu;
class Text;
class World;

class MatchHud {
public:
    GameObject* canvas = nullptr;
    GameObject* controls = nullptr;  // counters, sticks and buttons: hidden while paused
    Text *kills = nullptr, *wave = nullptr, *remain = nullptr, *timer = nullptr;
    Image* blood = nullptr;    // the damage overlay, shown by its alpha
    Button* reload = nullptr;  // the manual reload button (tag "Reload")
    Button* pause = nullptr;   // pauses the match (touch screens)
    // The pause panel (shown by the "UI" animator while paused) and its buttons.
    PMenu* pauseMenu = nullptr;
    Button *resume = nullptr, *menu = nullptr;

    // Laid out for any landscape or square screen down to 1:1: corners hold the counters and the
    // sticks, the centre column the wave; nothing overlaps at 720 reference units of width.
    static MatchHud Build(World& w, bool endless);
};

}  // namespace dw
