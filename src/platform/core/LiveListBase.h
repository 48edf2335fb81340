// What the world needs of a list of live components whatever their type: which components belong
// on it, and listing or unlisting one under its scene-order key. The typed list supplies the three
// operations when it is made, where its type is complete.
#pragma once

#include <cstdint>

namespace dw {

class Component;

class LiveListBase {
public:
    using MatchFn = bool (*)(Component& c);
    using ListFn = void (*)(LiveListBase& list, Component& c, uint64_t key);

    virtual ~LiveListBase() = default;
    LiveListBase(const LiveListBase&) = delete;
    LiveListBase& operator=(const LiveListBase&) = delete;

    // True when `c` is of the list's type (worked out once per concrete type).
    bool Matches(Component& c) const { return matches_(c); }
    void Add(Component& c, uint64_t key) { add_(*this, c, key); }
    void Remove(Component& c, uint64_t key) { remove_(*this, c, key); }

protected:
    LiveListBase(MatchFn matches, ListFn add, ListFn remove)
        : matches_(matches), add_(add), remove_(remove) {}

private:
    MatchFn matches_;
    ListFn add_;
    ListFn remove_;
};

}  // namespace dw
