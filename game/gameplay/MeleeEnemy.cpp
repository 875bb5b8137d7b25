/*
 * Registers the empty MeleeEnemy marker so that files can name it.
 */
#include "game/gameplay/MeleeEnemy.h"

#include "engine/core/Registration.h"

RTTR_REGISTRATION {
    rttr::registration::class_<MeleeEnemy> marker("MeleeEnemy");
    AddComponentConstructors(marker);
}
