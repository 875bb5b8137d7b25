#pragma once

#include <string>

namespace spine {

// An RGBA colour with channels from 0 to 1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    // Reads "RRGGBB" or "RRGGBBAA" (hexadecimal, alpha 1 when absent). Returns false and leaves the
    // colour as it was when the text is not such a colour.
    bool setFromHex(const std::string& text);
};

}  // namespace spine
