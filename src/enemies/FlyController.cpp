// The fly's wandering: a fresh target near its start every 0.4 s, eased toward each frame.
#include "enemies/FlyController.h"

#include <algorithm>

#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace dw {

void FlyController::OnActivate() {
    iniPos = transform().Position();
    followPos = iniPos;
    InvokeRepeating(&FlyController::Move, 0.0f, kNewPointEvery);
}

void FlyController::OnDeactivate() {
    CancelInvoke(&FlyController::Move);
}

void FlyController::Move() {
    followPos = iniPos + Random::InsideUnitSphere();
}

void FlyController::OnFrame() {
    const float t = std::clamp(speed * Time::DeltaTime(), 0.0f, 1.0f);
    transform().SetPosition(Lerp(transform().Position(), followPos, t));
}

}  // namespace dw
