/*
 * Both answers read the seconds the player has watched.
 */
#include "game/gameplay/FairOpening.h"

#include <algorithm>

#include "engine/core/FrameTime.h"
#include "engine/core/World.h"

bool FairOpening::AllowsAttacks(const World& world) {
    return world.GetSight().GetSeenSeconds() >= kSeconds;
}

float FairOpening::WatchedDeltaTime(const World& world) {
    // A 0.05 s frame after 0.02 s watched counts 0.02 s.
    return static_cast<float>(std::min(GetDeltaTime(), world.GetSight().GetSeenSeconds()));
}
