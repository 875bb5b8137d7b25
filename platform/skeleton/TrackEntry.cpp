/*
 * Maps track time into the animation, and blends bone turns from an outgoing entry toward this
 * one.
 */
#include "platform/skeleton/TrackEntry.h"

#include <algorithm>
#include <cmath>

#include "platform/skeleton/SkeletonMath.h"

namespace spine {

float TrackEntry::getAnimationTime() const {
    const double duration = animation->getDuration();
    if (!loop) return static_cast<float>(std::clamp(trackTime, 0.0, duration));
    // A zero-length looping animation stays at 0, with no modulo by zero.
    if (duration <= 0) return 0;
    const double time = std::fmod(trackTime, duration);
    // fmod keeps trackTime's sign: -0.5 in a 2 second loop gives -0.5, which is shifted to 1.5.
    return static_cast<float>(time < 0 ? time + duration : time);
}

void TrackEntry::MixTurns(const BoneTurns& outgoing, float mix, BoneTurns& turns) {
    mixWays.resize(turns.size());
    for (size_t bone = 0; bone < turns.size(); ++bone) {
        if (!outgoing[bone] && !turns[bone]) continue;
        // A bone only one side rotates turns from or back to its setup rotation.
        const float from = outgoing[bone].value_or(0);
        float way = WrapDegrees(turns[bone].value_or(0) - from);
        std::optional<float>& lastWay = mixWays[bone];
        // Picks the whole turn nearest the last way: with last 170 and now -175, round(345 / 360)
        // = 1, so way becomes 185 and the bone keeps its direction.
        if (lastWay) way += 360 * std::round((*lastWay - way) / 360);
        lastWay = way;
        turns[bone] = from + way * mix;
    }
}

}  // namespace spine
