/*
 * Registers DestroyableObject with component constructors only; no property is exposed.
 */
#include "game/gameplay/DestroyableObject.h"

#include "engine/core/Registration.h"

RTTR_REGISTRATION {
    rttr::registration::class_<DestroyableObject> destroyable("DestroyableObject");
    AddComponentConstructors(destroyable);
}
