/*
 * Registers Velocity's constructors and its value as the property "Value".
 */
#include "game/gameplay/Velocity.h"

#include "engine/core/Registration.h"

RTTR_REGISTRATION {
    rttr::registration::class_<Velocity> velocity("Velocity");
    AddComponentConstructors(velocity);
    velocity.property("Value", &Velocity::value);
}
