#include "platform/skeleton/TrackEntry.h"

#include <algorithm>
#include <cmath>

namespace spine {

float TrackEntry::getAnimationTime() const {
    const double duration = animation->getDuration();
    if (!loop) return static_cast<float>(std::clamp(trackTime, 0.0, duration));
    if (duration <= 0) return 0;
    const double time = std::fmod(trackTime, duration);
    return static_cast<float>(time < 0 ? time + duration : time);
}

}  // namespace spine
