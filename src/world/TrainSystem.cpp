/*
 * Runs on a timer that renews itself: the first frame records the start position and schedules one
 * call, and each call sends a train and schedules the next.
 */
#include "world/TrainSystem.h"

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"

namespace dw {

void TrainSystem::OnFirstFrame() {
    if (!train.empty())
        if (const Transform* first = train.front().Get()) iniPos = first->Position();
    aud = gameObject().GetComponent<AudioSource>();
    Invoke(&TrainSystem::ResetTrain, static_cast<float>(Random::Range(kFirstMinSeconds, kFirstMaxSeconds)));
}

void TrainSystem::ResetTrain() {
    if (AudioSource* a = aud.Get()) a->Play();
    if (!train.empty()) {
        const int drawn = Random::Range(0, static_cast<int>(train.size()) - 1);
        // An index outside the list sends nothing.
        if (drawn >= 0 && drawn < static_cast<int>(train.size())) {
            if (Transform* t = train[static_cast<size_t>(drawn)].Get()) {
                // Moved before it is switched on, so a waiting train does not appear at its old
                // place.
                t->SetPosition(iniPos);
                t->gameObject().SetActive(true);
            }
        }
    }
    // Outside the checks above, so an empty list or a missing train does not stop the timer.
    Invoke(&TrainSystem::ResetTrain, static_cast<float>(Random::Range(kNextMinSeconds, kNextMaxSeconds)));
}

}  // namespace dw
