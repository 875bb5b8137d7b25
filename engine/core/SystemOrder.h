#pragma once

// When a system runs in a step: smaller values run earlier; among equal values the system added
// last runs first.
enum class SystemOrder : int {
    Default = 0,
    Collision = 50,
    PostCollision = 74,
    CollisionResponse = 75,
    CollisionCleanup = 76,
    Animation = 99,
    Render = 100,
    Interface = 150,
};
