/*
 * Registers DoorComponent and its three settings under the property names that world files use for
 * them.
 */
#include "game/gameplay/DoorComponent.h"

#include "engine/core/Registration.h"

RTTR_REGISTRATION {
    rttr::registration::class_<DoorComponent> door("DoorComponent");
    AddComponentConstructors(door);
    door.property("Enemy Death Limit", &DoorComponent::enemyDeathLimit)
        .property("LEVEL 2", &DoorComponent::levelTwo)
        .property("Win", &DoorComponent::win);
}
