// Drops a map's meteors in turn: every `interval` seconds the first one not falling is moved to a
// random point of its area, turned to a random heading and switched on.
#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace dw {

class MeteorShower : public Behaviour {
public:
    std::vector<Ref<GameObject>> meteors;  // each carrying a Meteor, inactive until dropped
    Vec3 centre{0, 0, 0};                  // the area's centre, on the ground
    Vec2 halfSize{10, 10};                 // its half extent on x and z
    float interval = 3.0f;                 // seconds between drops (and before the first)

    void OnFirstFrame() override;
    void Drop();
};

}  // namespace dw
