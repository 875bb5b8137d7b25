/*
 * Places the system at the interface step of the system order; its Init is empty, so it does no
 * work for any button.
 */
#include "game/ui/ButtonSystem.h"

#include "engine/core/Registration.h"
#include "engine/core/World.h"
#include "game/ui/Button.h"

ButtonSystem::ButtonSystem(EntityList& entities, World& world)
    : System(entities, world, SystemOrder::Interface) {}

void ButtonSystem::Init() {}

RTTR_REGISTRATION {
    REGISTER_SYSTEM(ButtonSystem, "ButtonSystem", RunInEditor());
}
