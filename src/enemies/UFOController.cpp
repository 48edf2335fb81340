// The saucer's keyboard steering, its spin and its beam. A living zombie's bones are kinematic and
// ignore the beam's push, so only corpses rise.
#include "enemies/UFOController.h"

#include "enemies/RagZomControl.h"
#include "match/Tags.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"

namespace dw {

void UFOController::Move() {
    if (Input::GetKey(KeyCode::LeftShift)) {
        const float step = Time::DeltaTime() * kMoveSpeed;
        transform().Translate({Input::GetAxis("Horizontal") * step, 0, Input::GetAxis("Vertical") * step});
        speed = kSteeredSpin;
    } else {
        speed = kIdleSpin;
    }
}

void UFOController::OnFrame() {
    Move();
    transform().Rotate({0, speed * Time::DeltaTime(), 0});
}

void UFOController::OnTriggerEnter(Collider& other) {
    GameObject& o = other.gameObject();
    if (!o.CompareTag(tags::kZombie)) return;
    if (RagZomControl* z = o.GetComponent<RagZomControl>()) zom = z;
}

void UFOController::OnTriggerStay(Collider& other) {
    if (!other.gameObject().CompareTag(tags::kZombie)) return;
    if (RagZomControl* z = zom.Get()) z->Fly();
}

}  // namespace dw
