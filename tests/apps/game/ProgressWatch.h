#pragma once

// Tells a playthrough that has stopped going anywhere from one that goes on. Alive, the player must
// make progress within the stuck limit; dead, the player owes no progress - the try is over - but
// the game owes the game-over screen within the game-over limit. A death thus never reads as a
// stall, however long the fight before it went without progress. All times are seconds of game
// time.

#include <string>

class ProgressWatch {
public:
    ProgressWatch(double stuckLimit, double gameOverLimit)
        : stuckLimit(stuckLimit), gameOverLimit(gameOverLimit) {}

    // Starts counting afresh at the game time now: a new level, a try after the game-over screen.
    void Restart(double now) {
        lastProgress = now;
        dead = false;
    }

    // One frame's sight at the game time now; returns what is wrong, or an empty text.
    std::string Note(double now, bool progressed, bool playerDead) {
        if (playerDead) {
            if (!dead) deadSince = now;
            dead = true;
            lastProgress = now;
            return now - deadSince < gameOverLimit ? "" : "dead, and no game-over screen";
        }
        dead = false;
        if (progressed) lastProgress = now;
        return now - lastProgress < stuckLimit ? "" : "no progress";
    }

private:
    double stuckLimit;
    double gameOverLimit;
    double lastProgress = 0.0;
    bool dead = false;
    double deadSince = 0.0;
};
