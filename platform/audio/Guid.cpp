/*
 * Converts Guids between text and bytes and hashes them for unordered containers; Parse reads any
 * text that ToString writes back into the same Guid.
 */
#include "platform/audio/Guid.h"

#include <cctype>

namespace AudioStudio {

namespace {

int HexValue(char digit) {
    if (digit >= '0' && digit <= '9') return digit - '0';
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(digit)));
    if (lower >= 'a' && lower <= 'f') return lower - 'a' + 10;
    return -1;
}

}  // namespace

std::optional<Guid> Guid::Parse(const std::string& text) {
    std::string body = text;
    // Braces are stripped only as a pair; a lone brace stays and then fails as a non-hex digit.
    if (body.size() >= 2 && body.front() == '{' && body.back() == '}') {
        body = body.substr(1, body.size() - 2);
    }
    Guid guid;
    std::size_t nibble = 0;
    for (char character : body) {
        // Dashes are skipped wherever they fall, so their grouping is not checked.
        if (character == '-') continue;
        const int value = HexValue(character);
        // A 33rd digit fails here, before anything is written past the array.
        if (value < 0 || nibble >= 32) return std::nullopt;
        std::uint8_t& byte = guid.bytes[nibble / 2];
        // Even nibbles set the high half and odd ones OR in the low half: "0a" gives 0x00 and then
        // 0x0a.
        byte = static_cast<std::uint8_t>(nibble % 2 == 0 ? value << 4 : byte | value);
        ++nibble;
    }
    if (nibble != 32) return std::nullopt;
    return guid;
}

std::string Guid::ToString() const {
    static const char digits[] = "0123456789abcdef";
    std::string text = "{";
    for (std::size_t index = 0; index < bytes.size(); ++index) {
        // Dashes before bytes 4, 6, 8 and 10 give the 8-4-4-4-12 digit groups.
        if (index == 4 || index == 6 || index == 8 || index == 10) text += '-';
        text += digits[bytes[index] >> 4];
        text += digits[bytes[index] & 0xF];
    }
    return text + "}";
}

std::size_t GuidHash::operator()(const Guid& guid) const {
    // FNV-1a over the bytes: ids are random, any fair mix will do.
    std::size_t hash = 14695981039346656037ull;
    for (std::uint8_t byte : guid.bytes) {
        hash = (hash ^ byte) * 1099511628211ull;
    }
    return hash;
}

}  // namespace AudioStudio
