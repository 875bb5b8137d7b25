#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace AudioStudio {

// The 128-bit identity of a bank object (event, snapshot, bus). Banks write it as 32 hexadecimal
// digits, optionally grouped by dashes and wrapped in braces:
// "{0a1b2c3d-4e5f-6071-8293-a4b5c6d7e8f9}".
struct Guid {
    std::array<std::uint8_t, 16> bytes{};

    // Nothing when the text is not 32 hex digits (dashes and outer braces aside).
    static std::optional<Guid> Parse(const std::string& text);
    std::string ToString() const;

    bool operator==(const Guid& other) const { return bytes == other.bytes; }
    bool operator!=(const Guid& other) const { return !(*this == other); }
};

struct GuidHash {
    std::size_t operator()(const Guid& guid) const;
};

}  // namespace AudioStudio
