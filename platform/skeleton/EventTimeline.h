#pragma once

#include <vector>

#include "platform/skeleton/Event.h"

namespace spine {

// The event keys of an animation, in ascending time.
class EventTimeline {
public:
    void addEvent(Event event) { events.push_back(std::move(event)); }
    const std::vector<Event>& getEvents() const { return events; }
    float getLastTime() const { return events.empty() ? 0 : events.back().time; }

    // Appends the events keyed after lastTime, up to and including time. When the animation
    // looped in between (time below lastTime), the keys after lastTime up to duration come first,
    // then those from the start up to time.
    void collect(float lastTime, float time, float duration, std::vector<const Event*>& out) const;

private:
    void CollectBetween(float after, float upTo, bool fromStart,
                        std::vector<const Event*>& out) const;

    std::vector<Event> events;
};

}  // namespace spine
