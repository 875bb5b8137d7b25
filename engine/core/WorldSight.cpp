#include "engine/core/WorldSight.h"

#include "engine/core/FrameTime.h"

void WorldSight::Reset() {
    shown = false;
    seen.reset();
}

// The first update after a load draws the world's first frame: the player watches it from the next
// one on, whose delta time is the frame that carried the load, however long it took; that frame,
// like one under a hold, is not counted.
void WorldSight::Note() {
    const bool outOfView = !shown || IsGameTimeHeld();
    shown = true;
    if (outOfView) {
        seen.reset();
    } else if (!seen) {
        seen = 0.0;
    } else {
        *seen += GetDeltaTime();
    }
}
