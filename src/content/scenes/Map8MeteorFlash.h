// The Highway's meteor impacts: when a falling meteor switches itself off (its rock has landed), the
// map's blast light moves to the landing point and flashes.
#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace dw {

class Map8MeteorFlash : public Behaviour {
public:
    static constexpr float kFlashHeight = 0.6f;  // above the landing point

    std::vector<Ref<GameObject>> meteors;  // designer: the shower's meteors
    Ref<GameObject> flash;                 // designer: an inactive blast light

    void OnFirstFrame() override;
    void OnFrame() override;

private:
    std::vector<bool> falling_;  // each meteor's state last frame
};

}  // namespace dw
