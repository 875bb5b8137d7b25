/*
 * Parses hexadecimal colour text into the channels, two digits per channel, collecting them in a
 * scratch array so the colour changes only once every digit is valid.
 */
#include "platform/skeleton/Color.h"

#include <cctype>

namespace spine {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

bool Color::setFromHex(const std::string& text) {
    if (text.size() != 6 && text.size() != 8) return false;
    float channels[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < text.size() / 2; ++i) {
        int high = HexDigit(text[i * 2]);
        int low = HexDigit(text[i * 2 + 1]);
        if (high < 0 || low < 0) return false;
        // Two digits give 0 to 255, scaled to 0 to 1: "80" gives 128/255, about 0.502.
        channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    r = channels[0];
    g = channels[1];
    b = channels[2];
    a = channels[3];
    return true;
}

}  // namespace spine
