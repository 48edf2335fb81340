// One road's traffic: a few reused cars enter at the road's start at random intervals, drive
// backwards at 3 units per second and are switched off by the trigger volume at the road's end.
#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace dw {

class CarSystem : public Behaviour {
public:
    static constexpr float kRoadSpeed = -3.0f;
    static constexpr int kFirstMinSeconds = 20, kFirstMaxSeconds = 39;  // first car, whole seconds
    static constexpr int kNextMinSeconds = 20, kNextMaxSeconds = 59;    // after a car leaves

    Ref<Transform> spawnPos;            // designer: where a car enters the road
    std::vector<Ref<GameObject>> cars;  // designer: the road's cars (at least 3), each with a Destructy
    int turn = 0;                       // designer: heading of an entering car, degrees

    void OnFirstFrame() override;
    void OnTriggerEnter(Collider& other) override;

    // Sends a drawn car, or the first inactive one when the drawn car is already driving.
    void SelectNewCar();
    void SpawnNewCar(GameObject& car);
    void DeactiveCar(GameObject* car);

private:
    GameObject* CarOf(Collider& other) const;
};

}  // namespace dw
