#pragma once

// Range checks for counts, indices, offsets and sizes read from a file, done before any of them
// sizes, indexes or offsets anything. Each answers nothing when the value is not a whole number
// inside [lowest, highest], so a fraction, NaN, infinity or far-off value never reaches a cast.

// clang-format off
// First: it configures RapidJSON for every RapidJSON header that follows.
#include "platform/json/RapidJsonConfig.h"
#include <rapidjson/document.h>
// clang-format on

#include <cstdint>
#include <optional>
#include <string_view>

// A JSON number that is a whole number inside the range.
std::optional<std::int64_t> BoundedInteger(const rapidjson::Value& value, std::int64_t lowest,
                                           std::int64_t highest);
// A double that is a whole number inside the range.
std::optional<std::int64_t> BoundedInteger(double value, std::int64_t lowest, std::int64_t highest);
// Decimal digits with an optional sign (surrounding blanks allowed) inside the range.
std::optional<std::int64_t> BoundedInteger(std::string_view text, std::int64_t lowest,
                                           std::int64_t highest);
// A number that a float holds without overflowing (NaN and infinities pass as themselves).
std::optional<float> FloatValue(double number);
// A JSON number that a float holds without overflowing (NaN and infinities pass as themselves).
std::optional<float> FloatValue(const rapidjson::Value& value);
