// Static access to the current world's random source, for game code.
#pragma once

#include <vector>

#include "platform/core/Math.h"

namespace dw {

class Random {
public:
    static int Range(int a, int b);        // inclusive at both ends
    static float Range(float a, float b);  // in [a, b]
    static float Value();                  // in [0, 1]
    static Vec3 InsideUnitSphere();
    template <class T>
    static const T& Pick(const std::vector<T>& items) {
        return items[static_cast<size_t>(Range(0, static_cast<int>(items.size()) - 1))];
    }
};

}  // namespace dw
