/*
 * Fills a World with input, physics, navigation, animation and UI systems; the call order here is
 * the run order, so moving a line changes what each step sees.
 */
#include "platform/app/EngineSystems.h"

#include "platform/anim/AnimationSystem.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/nav/NavSystem.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/ui/UiSystem.h"

namespace dw {

void EngineSystems::InstallCommon(World& world) {
    world.AddSystem(std::make_unique<InputSystem>());
    PhysicsSystem::Install(world);
    NavSystem::Install(world);
    world.AddSystem(std::make_unique<AnimationSystem>(world));
    world.AddSystem(std::make_unique<UiSystem>(world));
}

}  // namespace dw
