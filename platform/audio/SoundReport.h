#pragma once

#include <string>

namespace AudioStudio {

// What loading one sound's data came to when it was not plain success: the file refused, or kept
// with a warning. text names the file and says what was wrong.
struct SoundReport {
    std::string text;
    bool refused = false;
};

}  // namespace AudioStudio
