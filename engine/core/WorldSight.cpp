#include "engine/core/WorldSight.h"

#include "engine/core/FrameTime.h"

void WorldSight::Reset() {
    shown = false;
    seenSince.reset();
}

// The first update after a load draws the world's first frame: the player sees it from the next
// one on, whose game time already holds the frame that carried the load, however long it took.
void WorldSight::Note(bool covered) {
    const bool outOfView = !shown || covered || IsGameTimeHeld();
    shown = true;
    if (outOfView) {
        seenSince.reset();
    } else if (!seenSince) {
        seenSince = GetTotalTime();
    }
}

double WorldSight::GetSeenSeconds() const {
    return seenSince ? GetTotalTime() - *seenSince : 0.0;
}
