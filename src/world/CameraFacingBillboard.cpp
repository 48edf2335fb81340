/*
 * Copies the main camera's orientation each frame, and does nothing while there is no camera.
 */
#include "world/CameraFacingBillboard.h"

#include "match/Tags.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace dw {

void CameraFacingBillboard::OnFirstFrame() {
    if (GameObject* o = world().FindWithTag(tags::kMainCamera)) m_Camera = o->GetComponent<Camera>();
}

void CameraFacingBillboard::OnFrame() {
    const Camera* cam = m_Camera.Get();
    if (!cam) return;
    const Transform& ct = cam->transform();
    // Aiming along the camera's forward, not at its position, keeps the sign parallel to the view.
    transform().LookAt(transform().Position() + ct.Forward(), ct.Up());
}

}  // namespace dw
