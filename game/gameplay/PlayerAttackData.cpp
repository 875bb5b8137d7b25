/*
 * Registers PlayerAttackData with RTTR, so each of its seven values can be set and saved under the
 * name shown, such as "Attack Size" for the hitbox's width and height.
 */
#include "game/gameplay/PlayerAttackData.h"

#include "engine/core/Registration.h"

RTTR_REGISTRATION {
    rttr::registration::class_<PlayerAttackData> data("PlayerAttackData");
    AddComponentConstructors(data);
    data.property("Damage", &PlayerAttackData::damage)
        .property("Stun Time", &PlayerAttackData::stunTime)
        .property("Impact", &PlayerAttackData::impact)
        .property("Knockback", &PlayerAttackData::knockback)
        .property("Attack Size", &PlayerAttackData::attackSize)
        .property("Attack Duration", &PlayerAttackData::attackDuration)
        .property("Attack Delay", &PlayerAttackData::attackDelay);
}
