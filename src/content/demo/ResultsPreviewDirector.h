// Fills the progress record with a sample match and opens the results screen, so the screen can be
// seen without playing a match first.
#pragma once

#include <string>

#include "platform/core/Behaviour.h"

namespace dw {

class ResultsPreviewDirector : public Behaviour {
public:
    // The sample match, written into the record on the first frame.
    int kills = 61;
    int coins = 74;
    int waves = 4;
    int gameScene = 4;  // the replay button plays the first map
    bool endless = false;
    std::string survTime = "03:07";  // shown after an endless match
    int endlessTime = 187;

    void OnFirstFrame() override;
};

}  // namespace dw
