/*
 * Registers PlayerHitboxInfo's constructors only; its attack data is no property.
 */
#include "game/gameplay/PlayerHitboxInfo.h"

#include "engine/core/Registration.h"

RTTR_REGISTRATION {
    rttr::registration::class_<PlayerHitboxInfo> info("PlayerHitboxInfo");
    AddComponentConstructors(info);
}
