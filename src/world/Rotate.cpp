#include "world/Rotate.h"

#include <cmath>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace dw {

void Rotate::OnFirstFrame() {
    angle = transform().EulerAngles();
}

void Rotate::OnFrame() {
    // Kept in [0, 360) so a long run never loses precision in the heading.
    angle.y = std::fmod(angle.y + kDegreesPerSecond * Time::DeltaTime(), 360.0f);
    transform().SetEulerAngles(angle);
}

}  // namespace dw
