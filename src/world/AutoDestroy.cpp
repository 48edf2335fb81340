/*
 * Ends a temporary object's life by destroying the whole object, not just this component.
 */
#include "world/AutoDestroy.h"

#include "platform/core/World.h"

namespace dw {

void AutoDestroy::Expire() {
    world().Destroy(&gameObject());
}

}  // namespace dw
