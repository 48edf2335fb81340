// Pressed state of an on-screen stick area.
#include "player/FireTouch.h"

namespace dw {

void FireTouch::Press() {
    touched = true;
}

void FireTouch::Release() {
    touched = false;
}

void FireTouch::OnDeactivate() {
    touched = false;
}

}  // namespace dw
