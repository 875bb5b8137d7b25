#pragma once

#include "engine/core/Component.h"
#include "game/gameplay/PlayerAttackData.h"

// The data of the attack that made a "PlayerHitbox" entity, for the enemies it strikes to read.
// Added only to hitbox entities; not saved.
class PlayerHitboxInfo : public Component {
public:
    PlayerAttackData data;

    RTTR_ENABLE(Component)
};
