// The first map's reactive street props: alarms on the parked cars inside the block and a spray on
// each hydrant, both set off by a shot.
#pragma once

#include "platform/core/Behaviour.h"

namespace dw {

class World;

class Map1Hazards : public Behaviour {
public:
    // Adds the fitter; on the match's first frame it fits the parked cars and hydrants the layout
    // built (the scene's objects can be looked up by name only once the scene is loaded).
    static void Build(World& world);

    void OnFirstFrame() override;
};

}  // namespace dw
