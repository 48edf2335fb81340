// Eased camera poses of the menu.
#include "content/menu/MenuCameraRig.h"

#include <algorithm>

#include "platform//anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace dw {

// Covers a fraction of the remaining gap each frame, then turns to the look-at point from the new
// position.
void MenuCameraRig::OnFrame() {
    const Animator* a = GetComponent<Animator>();
    const bool zoom = a && a->GetBool("Zoom");
    const bool play = a && a->GetBool("Play");
    // "Play" wins when both bools are set; without an animator the goal is home.
    const Vec3 goal = play ? playPosition : zoom ? zoomPosition : homePosition;
    // At 60 frames a second this is 0.05; the upper clamp stops a long frame from overshooting the
    // goal.
    const float k = std::clamp(Time::DeltaTime() * rate, 0.0f, 1.0f);
    const Vec3 p = transform().Position();
    transform().SetPosition(p + (goal - p) * k);
    transform().LookAt(lookAt);
}

}  // namespace dw
