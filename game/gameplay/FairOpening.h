#pragma once

class World;

// The player's first second in sight of a world is the player's own: no enemy starts an attack
// until the player has watched the world play that long after every arrival in it (a level change
// and its fade-in, a retry after the game-over screen, a debug world key). A door between two rooms
// of a level is no arrival: its knights, already after the player, go on as they were. The
// timers that ready an attack (the captain's ranged one, an obelisk's cooldown) count only the time
// the player watched, so the first attack comes no sooner than its timer's length after the world
// came into view, and never out of a dark screen.
class FairOpening {
public:
    static constexpr double kSeconds = 1.0;

    // Whether an enemy may start an attack on the player in the world now.
    static bool AllowsAttacks(const World& world);
    // The frame's delta time, less the part of it during which the player did not watch the world
    // play: what a timer that readies an attack counts down by.
    static float WatchedDeltaTime(const World& world);
};
