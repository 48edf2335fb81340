// A flat sign that always faces the same way as the main camera.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/render/Camera.h"

namespace dw {

class CameraFacingBillboard : public Behaviour {
public:
    Ref<Camera> m_Camera;  // found on the first frame: the camera of the object tagged "MainCamera"

    void OnFirstFrame() override;
    void OnFrame() override;
};

}  // namespace dw
