#pragma once

#include <string>

#include "platform/skeleton/EventData.h"

namespace spine {

// One key of an event timeline: the event, when it fires within its animation, and its values
// (the event's defaults unless the key sets its own).
struct Event {
    explicit Event(const EventData& data)
        : data(&data),
          intValue(data.intValue),
          floatValue(data.floatValue),
          stringValue(data.stringValue),
          volume(data.volume),
          balance(data.balance) {}

    const EventData& getData() const { return *data; }

    const EventData* data;
    float time = 0;
    int intValue;
    float floatValue;
    std::string stringValue;
    float volume;
    float balance;
};

}  // namespace spine
