// A UI text: the string shown, its size, colour and alignment inside its rect.
#pragma once

#include "platform/core/Color.h"
#include "platform/core/Component.h"

#include <string>
#include <string_view>

namespace dw {

enum class TextAlign { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class Text : public Component {
public:
    std::string text;
    float fontSize = 32.0f;  // pixels at the 1280x720 reference resolution
    Color color{1, 1, 1, 1};
    TextAlign alignment = TextAlign::MiddleCenter;
    bool outline = true;     // dark outline for legibility over the 3D scene

    // Assigns without allocating when the capacity suffices.
    void SetText(std::string_view s) { text.assign(s.data(), s.size()); }
};

}  // namespace dw
