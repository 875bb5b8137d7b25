/*
 * Registers Physics for reflection, along with its component constructors.
 */
#include "game/gameplay/Physics.h"

#include "engine/core/Registration.h"

RTTR_REGISTRATION {
    rttr::registration::class_<Physics> physics("Physics");
    AddComponentConstructors(physics);
}
