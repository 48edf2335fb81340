// Component accessors and the enabled flag.
#include "platform/core/Component.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace dw {

// Reaches the transform and world through the owning object, so these calls need an attached
// component, and reports changes of the enabled flag to the world.
Transform& Component::transform() const {
    return gameObject_->transform();
}
World& Component::world() const {
    return gameObject_->world();
}

void Component::SetEnabled(bool enabled) {
    // Setting the same value again must not notify the world.
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    gameObject_->world().ComponentEnabledChanged(*this);
}

}  // namespace dw
