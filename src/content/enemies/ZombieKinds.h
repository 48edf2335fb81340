// The twelve zombie kinds as one designer table, and the pool template of each.
#pragma once

#include "platform/core/Color.h"
#include "platform/core/Template.h"

#include <string_view>

namespace dw {

struct ZombieKind {
    std::string_view name;  // pool name: "runner", "beard", ...
    float startHealth;      // full health of the kind
    float speed;            // navigation speed, units per second (for the agent at integration)
    float height;           // body height, units (for the rig at integration)
    Color color;            // body colour, tells the kinds apart
    bool isShooter, isBomber, isGiant, handy;
};

// Add a kind here and it gets a template; the map scenes pick templates by name.
class ZombieKinds {
public:
    static constexpr int kCount = 12;
    static const ZombieKind& At(int index);
    // nullptr when no kind has that name.
    static TemplateRef TemplateFor(std::string_view name);
};

}  // namespace dw
