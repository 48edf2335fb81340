// Which enemy kind each spawn of a wave is: one fixed table per wave, one for endless mode.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace dw {

class GameObject;

// Each table call draws d from 1 to 100 once and returns what the drawn kind's pool getter of
// MyObjectPool::myPool returns (nullptr when that pool has nothing free, or for a gap in the table).
class ZombiePlan : public Behaviour {
public:
    static Ref<ZombiePlan> zPlan;  // the one instance of the map scene, set on creation

    void OnCreate() override;

    GameObject* Wave1();
    GameObject* Wave2();
    GameObject* Wave3();
    GameObject* Wave4();
    GameObject* Wave5();
    GameObject* Wave6();
    GameObject* Wave7();
    GameObject* Wave8();
    GameObject* Wave9();
    GameObject* EndlessWave();

    // The table of a wave number: 1 to 8 their own, every other number Wave9.
    GameObject* ForWave(int waveNum);
};

}  // namespace dw
