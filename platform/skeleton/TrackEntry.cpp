#include "platform/skeleton/TrackEntry.h"

#include <algorithm>
#include <cmath>

namespace spine {

float TrackEntry::getAnimationTime() const {
    float duration = animation->getDuration();
    if (loop) return duration > 0 ? std::fmod(trackTime, duration) : 0;
    return std::min(trackTime, duration);
}

}  // namespace spine
