#pragma once

#include <optional>

// How long the player has watched a world play: the game time since the world last came into full
// view with its time running. A world is out of view from its load until a frame of it has been
// shown, and while the game time is held (the fade-in after a world change holds it). What
// readies or starts an attack on the player reads it, so that nothing strikes a player who could
// not see it coming. A world never loaded (one built in code) counts as watched all along.
// Main thread only.
class WorldSight {
public:
    // A load: the world is out of view until its first frame has been shown.
    void Reset();
    // Called at the start of each world update: the update's delta time counts as watched when the
    // world was in view before it and is now.
    void Note();
    // Game seconds the player has watched the world play since it last came into view, as of the
    // update under way; 0 while it is out of view.
    double GetSeenSeconds() const { return seen.value_or(0.0); }

private:
    bool shown = true;
    // Unset while out of view.
    std::optional<double> seen = kAllAlong;

    static constexpr double kAllAlong = 1e300;
};
