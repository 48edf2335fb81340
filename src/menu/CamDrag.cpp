// The drag pan: the goal is the position moved against the finger, eased at rate 3 per second.
#include "menu/CamDrag.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"

namespace dw {

void CamDrag::OnFrame() {
    if (Input::TouchCount() < 1) return;
    const Touch t = Input::GetTouch(0);
    if (t.phase != TouchPhase::Moved) return;
    const Vec3 p = transform().Position();
    const Vec3 goal = p + Vec3(-t.deltaPosition.x, t.deltaPosition.y, 0);
    const float k = std::clamp(Time::DeltaTime() * 3.0f, 0.0f, 1.0f);
    transform().SetPosition(p + (goal - p) * k);
}

}  // namespace dw
