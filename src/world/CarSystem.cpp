/*
 * Keeps one road's cars in circulation by switching them on and off instead of creating them. A
 * timer picks an inactive car, which is placed at the start and activated; when a car enters the
 * trigger it is switched off and the next timer is set. After the first timer, each new car thus
 * depends on an earlier one arriving.
 */
#include "world/CarSystem.h"

#include "match/Tags.h"
#include "platform/core/Random.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "world/Destructy.h"

namespace dw {

void CarSystem::OnFirstFrame() {
    Invoke(&CarSystem::SelectNewCar, static_cast<float>(Random::Range(kFirstMinSeconds, kFirstMaxSeconds)));
}

void CarSystem::SelectNewCar() {
    const int drawn = Random::Range(0, 2);
    // Guards against a list shorter than the drawn index.
    if (drawn < static_cast<int>(cars.size())) {
        GameObject* car = cars[static_cast<size_t>(drawn)].Get();
        if (car && !car->ActiveSelf()) {
            SpawnNewCar(*car);
            return;
        }
    }
    // Falls back to list order; if every car is driving, none is sent.
    for (const Ref<GameObject>& ref : cars) {
        GameObject* car = ref.Get();
        if (car && !car->ActiveSelf()) {
            SpawnNewCar(*car);
            return;
        }
    }
}

void CarSystem::SpawnNewCar(GameObject& car) {
    const Transform* start = spawnPos.Get();
    const Vec3 at = start ? start->Position() : transform().Position();
    const Quat heading = EulerToQuat({0.0f, static_cast<float>(turn), 0.0f});
    // Placed before activation, so the car never shows at its old spot.
    car.transform().SetPositionAndRotation(at, heading);
    if (Destructy* d = car.GetComponent<Destructy>()) d->speed = kRoadSpeed;
    car.SetActive(true);
}

void CarSystem::DeactiveCar(GameObject* car) {
    if (car) car->SetActive(false);
}

GameObject* CarSystem::CarOf(Collider& other) const {
    // The collider may sit on a part of the car; the car is the listed object it belongs to.
    for (Transform* t = &other.transform(); t; t = t->Parent()) {
        for (const Ref<GameObject>& ref : cars)
            if (ref.Get() == &t->gameObject()) return &t->gameObject();
    }
    // No listed car among the parents: the collider's own object stands in.
    return &other.gameObject();
}

void CarSystem::OnTriggerEnter(Collider& other) {
    GameObject* car = CarOf(other);
    // The tag may sit on the touched part or on the car itself.
    if (other.gameObject().tag != tags::kCar && car->tag != tags::kCar) return;
    DeactiveCar(car);
    Invoke(&CarSystem::SelectNewCar, static_cast<float>(Random::Range(kNextMinSeconds, kNextMaxSeconds)));
}

}  // namespace dw
