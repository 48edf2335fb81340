// The look of one kind of segmented figure: colours, proportions and prop.
#pragma once

#include "platform/core/Color.h"

namespace dw {

enum class FigureProp { None, Cap, Helmet, PointedHat, Mohawk, Backpack, Mask, Beard };

struct FigureKind {
    const char* name;
    Color skin, shirt, trousers;
    float height = 1.0f;  // scale of the whole body (1: about 1.8 units)
    float width = 1.0f;   // scale of the torso and hips across
    FigureProp prop = FigureProp::None;
    Color propColor{1, 1, 1, 1};
    bool armsForward = true;  // the shambling zombie pose
    float walkSpeed = 1.0f;   // units per second
};

}  // namespace dw
