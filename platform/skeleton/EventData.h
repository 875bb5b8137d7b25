#pragma once

#include <string>

namespace spine {

// A named event of a skeleton with the default values its keys start from.
struct EventData {
    std::string name;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
    std::string audioPath;
    float volume = 1;
    float balance = 0;
};

}  // namespace spine
