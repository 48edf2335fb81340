// A component whose fields animation clips may drive (rect positions, colours, fill amounts...).
// The animation system only sees property ids and four floats, so it never depends on the owner.
#pragma once

#include "platform/core/Math.h"

namespace dw {

class AnimatedProperty {
public:
    virtual ~AnimatedProperty() = default;
    // Whether this component owns the property `id` (see AnimProperty.h).
    virtual bool HasAnimatedProperty(int id) const = 0;
    // Current value, read once when the animator binds its tracks (the rest value for blending).
    virtual Vec4 GetAnimatedProperty(int id) const = 0;
    virtual void SetAnimatedProperty(int id, const Vec4& value) = 0;
};

}  // namespace dw
