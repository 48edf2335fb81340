/*
 * Scales yaw by frame time: 90 degrees/s over 0.02 s adds 1.8.
 */
#include "content/demo/DemoSpinner.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace dw {

void DemoSpinner::OnFrame() {
    transform().Rotate({0.0f, degreesPerSecond * Time::DeltaTime(), 0.0f});
}

}  // namespace dw
