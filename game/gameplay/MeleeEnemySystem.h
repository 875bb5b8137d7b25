#pragma once

#include "engine/core/EntityList.h"
#include "engine/core/System.h"

// Lets worlds that list it load: it finds the entities marked MeleeEnemy and changes nothing.
class MeleeEnemySystem : public System {
public:
    MeleeEnemySystem(EntityList& entities, World& world);

    void Init() override;
    void Update() override {}

    RTTR_ENABLE(System)

private:
    EntityList meleeEnemies;
};
