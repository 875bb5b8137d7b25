/*
 * Registers the title plate so that worlds can build it; it adds nothing to Button.
 */
#include "game/ui/ButtonsPauseMenu.h"

#include "engine/core/Registration.h"
#include "engine/core/World.h"

RTTR_REGISTRATION {
    rttr::registration::class_<Buttons::PauseMenu> kind("Buttons::PauseMenu");
    AddComponentConstructors(kind);
}
