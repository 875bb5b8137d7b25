#pragma once

// The collision step a level runs, and the player's feet box as its archetype has it: shared by
// the fixtures that put the player among walls and enemies.

#include "engine/core/Collider.h"
#include "engine/core/World.h"

inline Collider* AddCollisionStepAndPlayerFeet(World& world, Entity player) {
    for (const char* system : {"CollisionSystem", "BehaviorPostCollisionSystem", "PlayerCollision",
                               "CollisionCleanup"}) {
        world.GetSystemManager().AddSystem(system);
    }
    Collider* feet = world.AddComponent<Collider>(player);
    feet->size = {1.2f, 0.8f};
    feet->offset = {0.0f, 0.4f};
    return feet;
}
