// Launches and camera shake of the results screen.
#include "match/ZombieShooter.h"

#include "match/Tags.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/physics/ForceMode.h"
#include "platform/physics/Rigidbody.h"

namespace dw {

// Throws random ragdolls and coins from this object's position, with one impulse for both, and
// jolts the main camera. The first frame stores the camera and the rest position that the offsets
// are laid around. Shake runs from OnFrame while shaker is set, and again at the end of a launch.
void ZombieShooter::OnFirstFrame() {
    if (GameObject* c = world().FindWithTag(tags::kMainCamera)) {
        cam = &c->transform();
        camPos = c->transform().Position();
    }
}

void ZombieShooter::OnFrame() {
    if (shaker) Shake();
}

void ZombieShooter::Shake() {
    timer += world().clock().deltaTime;
    // At 0.02 s a call and the default 0.05, the third call (0.06) moves the camera.
    if (timer <= timeToShake) return;
    if (Transform* c = cam.Get()) {
        const float x = Random::Range(-kShakeReach, kShakeReach);
        const float y = Random::Range(-kShakeReach, kShakeReach);
        const float z = Random::Range(-kShakeReach, kShakeReach);
        // Measured from camPos, not from the current position, so offsets do not add up into a
        // drift.
        c->SetPosition(camPos + Vec3(x, y, z));
    }
    timer = 0.0f;
}

void ZombieShooter::Shoot() {
    if (zombie.empty()) return;
    const TemplateRef t = zombie[static_cast<size_t>(Random::Range(0, static_cast<int>(zombie.size()) - 1))];
    if (!t) return;
    GameObject* clone = world().Instantiate(t, transform().Position(), Quat(1, 0, 0, 0));
    GameObject* hips = clone ? clone->FindChild(names::kHips) : nullptr;
    Rigidbody* body = hips ? hips->GetComponent<Rigidbody>() : nullptr;
    if (body) {
        body->AddForce(force, ForceMode::Impulse);
    } else {
        Log::Warn("results launcher: template '%s' has no child '%s' with a body", t->Name().c_str(),
                  names::kHips);
    }
    Shake();
}

void ZombieShooter::ShootCoin() {
    if (!coin) return;
    GameObject* clone = world().Instantiate(coin, transform().Position(), Quat(1, 0, 0, 0));
    if (Rigidbody* body = clone ? clone->GetComponent<Rigidbody>() : nullptr) {
        body->AddForce(force, ForceMode::Impulse);
        // Sets strength and direction of the spin: -50 turns the coin opposite to +50, and 0 adds
        // none.
        const int r = Random::Range(-kSpinRange, kSpinRange - 1);
        body->AddTorque(force * static_cast<float>(r), ForceMode::Impulse);
    }
    Shake();
}

}  // namespace dw
