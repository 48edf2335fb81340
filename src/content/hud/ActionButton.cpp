// A bound key clicks its button.
#include "content/hud/ActionButton.h"

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"

namespace dw {

void ActionButton::OnFrame() {
    if (!Input::GetActionDown(action)) return;
    Button* b = GetComponent<Button>();
    if (b && b->interactable) b->onClick.Invoke();
}

}  // namespace dw
