// The designer values of the shops: heroes, guns and maps with their names, prices and looks.
#pragma once

#include <span>

#include "platform/core/Color.h"

namespace dw {

class ShopCatalog {
public:
    struct Hero {
        const char* name;
        int price;
        Color shirt, pants, skin;
        float build;  // shoulder width
    };
    struct Gun {
        const char* name;
        const char* description;
        int price;
        float length;  // metres of the model
        Color body;
    };
    struct Map {
        const char* name;
        bool endless;
        int price;
        int scene;  // build index
        Color preview;
    };
    // Hero 0 and gun 0 start owned and selected; map 0 starts owned.
    static std::span<const Hero> Heroes();
    static std::span<const Gun> Guns();
    static std::span<const Map> Maps();
};

}  // namespace dw
