#pragma once

#include "engine/core/System.h"

// Takes one point off the health bar of every player entity (PlayerData, Health and Collider) in
// each step in which its collider touched something, and prints the new value. Runs after the
// collision step has set the step's contact flags and before the clean-up clears them.
class HealthSystem : public System {
public:
    HealthSystem(EntityList& entities, World& world);

    void Update() override;

    RTTR_ENABLE(System)
};
