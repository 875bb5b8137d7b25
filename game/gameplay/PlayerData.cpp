/*
 * Registers PlayerData's constructors and its speed as the property "speed".
 */
#include "game/gameplay/PlayerData.h"

#include "engine/core/Registration.h"

RTTR_REGISTRATION {
    rttr::registration::class_<PlayerData> data("PlayerData");
    AddComponentConstructors(data);
    data.property("speed", &PlayerData::speed);
}
