// What the world needs of a list of live components whatever their type: which components belong
// on it, and listing or unlisting one under its scene-order key.
#pragma once

#include <cstdint>

namespace dw {

class Component;

class LiveListBase {
public:
    virtual ~LiveListBase() = default;
    // True when `c` is of the list's type (worked out once per concrete type).
    virtual bool Matches(Component& c) const = 0;
    virtual void Add(Component& c, uint64_t key) = 0;
    virtual void Remove(Component& c, uint64_t key) = 0;
};

}  // namespace dw
