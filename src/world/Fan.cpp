/*
 * Scales the turn by frame time, so the rate is independent of frame rate.
 */
#include "world/Fan.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace dw {

void Fan::OnFrame() {
    transform().Rotate({0.0f, speed * Time::DeltaTime(), 0.0f});
}

}  // namespace dw
