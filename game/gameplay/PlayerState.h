#pragma once

#include <cstdint>

// The player controller's state. The values are fixed: other behaviours compare against them (the
// knight waits for Death, the camera shake starts on Hurt).
enum class PlayerState : std::int32_t {
    Idle = 0,
    Run = 1,
    // Driven from outside by the player attack; the controller does nothing in it.
    Attack = 2,
    Dash = 3,
    // Stunned after a hit for the controller's "Hit Cooldown".
    Hurt = 4,
    // Final for the world: leads to the game-over world.
    Death = 5,
};
