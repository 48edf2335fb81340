// Turns the aim object (tag "Aimer") to the hero's heading, so the guns aim where the hero faces.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace dw {

class Transform;

// The hero turns toward the aim stick while firing and toward the move stick otherwise; the aim
// object keeps only that heading (no pitch or roll), so shots fly level.
class AimPointer : public Behaviour {
public:
    Ref<Transform> hero;  // the object tagged "Player"; looked up while missing

    void OnFrame() override;
};

}  // namespace dw
