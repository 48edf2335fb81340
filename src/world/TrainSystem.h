// A railway line: every 25 to 39 seconds (the first after 15 to 19) one of its trains, drawn at
// random, is sent from the start of the line, even when it is still running.
#pragma once

#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace dw {

class TrainSystem : public Behaviour {
public:
    static constexpr int kFirstMinSeconds = 15, kFirstMaxSeconds = 19;  // first train, whole seconds
    static constexpr int kNextMinSeconds = 25, kNextMaxSeconds = 39;    // between trains

    std::vector<Ref<Transform>> train;  // designer: the trains, each with a Destructy marked IsTrain
    Vec3 iniPos{0, 0, 0};               // the first train's position on the first frame: the start
    Ref<AudioSource> aud;               // found on the first frame: plays as each train is sent

    void OnFirstFrame() override;
    // Sends a drawn train from the start and schedules the next.
    void ResetTrain();
};

}  // namespace dw
