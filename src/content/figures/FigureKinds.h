// The twelve demo figure kinds, as one table.
#pragma once

#include "content/figures/FigureKind.h"

namespace dw {

class FigureKinds {
public:
    static constexpr int kCount = 12;
    static const FigureKind& Get(int index);  // wraps around
};

}  // namespace dw
