// Whether a finger (or the desktop mapping of that stick) is on an on-screen stick area.
#pragma once

#include "platform/core/Behaviour.h"

namespace dw {

// Sits on the stick areas tagged "MoveJ" and "FireJ". The scene binds the area's press and release
// events to Press and Release.
class FireTouch : public Behaviour {
public:
    bool touched = false;  // pressed state, read by the hero and the weapon

    void Press();
    void Release();
    // A hidden stick area is not held.
    void OnDeactivate() override;
};

}  // namespace dw
