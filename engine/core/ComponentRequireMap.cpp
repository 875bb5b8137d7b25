/*
 * Registers ComponentRequireMap with the reflection under its name, with a default constructor.
 */
#include "engine/core/ComponentRequireMap.h"

#include <rttr/registration>

RTTR_REGISTRATION {
    rttr::registration::class_<ComponentRequireMap>("ComponentRequireMap").constructor<>();
}
