// Saved record of "/Extra.panda": whether the settings screen still offers the rate button.
#pragma once

#include <string_view>

namespace dw {

class SaveExtraClass {
public:
    static constexpr std::string_view kClassName = "SaveExtraClass";
    bool showReview = true;
};

}  // namespace dw
