/*
 * Registers CubeOffset with its component constructors and its single "value" property.
 */
#include "game/gameplay/CubeOffset.h"

#include "engine/core/Registration.h"

RTTR_REGISTRATION {
    rttr::registration::class_<CubeOffset> offset("CubeOffset");
    AddComponentConstructors(offset);
    offset.property("value", &CubeOffset::value);
}
