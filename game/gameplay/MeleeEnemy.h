#pragma once

#include "engine/core/Component.h"

// A marker that world and archetype files may put on a melee enemy. It carries nothing: the
// knight's behaviour is EnemyBehavior.
class MeleeEnemy : public Component {
public:
    RTTR_ENABLE(Component)
};
