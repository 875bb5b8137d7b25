#include "platform/skeleton/EventTimeline.h"

namespace spine {

void EventTimeline::collect(float lastTime, float time, float duration,
                            std::vector<const Event*>& out) const {
    if (time < lastTime) {
        CollectBetween(lastTime, duration, false, out);
        CollectBetween(0, time, true, out);
        return;
    }
    CollectBetween(lastTime, time, false, out);
}

// fromStart also takes the keys at exactly after: a key at time 0 fires as each loop begins.
void EventTimeline::CollectBetween(float after, float upTo, bool fromStart,
                                   std::vector<const Event*>& out) const {
    for (const Event& event : events) {
        const bool started = fromStart ? event.time >= after : event.time > after;
        if (started && event.time <= upTo) out.push_back(&event);
    }
}

}  // namespace spine
