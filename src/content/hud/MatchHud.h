// The HUD of the map scenes: health, coins, kills, wave and remaining count, the two sticks, the
// bullet counter and reload button, power-up bars, the damage overlay and the "UI" animator's banners.
#pragma once

#include "platform/core/Ref.h"

namespace dw {

class Button;
class GameObject;
class Image;
class Text;
class World;

class MatchHud {
public:
    GameObject* canvas = nullptr;
    Text *kills = nullptr, *wave = nullptr, *remain = nullptr, *timer = nullptr;
    Image* blood = nullptr;    // the damage overlay, shown by its alpha
    Button* reload = nullptr;  // the manual reload button (tag "Reload")

    // Laid out for any landscape or square screen down to 1:1: corners hold the counters and the
    // sticks, the centre column the wave; nothing overlaps at 720 reference units of width.
    static MatchHud Build(World& w, bool endless);
};

}  // namespace dw
