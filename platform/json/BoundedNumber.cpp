#include "platform/json/BoundedNumber.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace {

// The first double outside every int64: the range bounds round to it when they are near the limits.
constexpr double kTwoToThe63 = 9223372036854775808.0;

}  // namespace

std::optional<std::int64_t> BoundedInteger(double value, std::int64_t lowest,
                                           std::int64_t highest) {
    // Compared as doubles before any cast: a cast of a value outside the target type is undefined.
    if (!(value >= static_cast<double>(lowest) && value <= static_cast<double>(highest)) ||
        !(std::fabs(value) < kTwoToThe63)) {
        return std::nullopt;
    }
    if (value != std::floor(value)) return std::nullopt;
    const auto whole = static_cast<std::int64_t>(value);
    if (whole < lowest || whole > highest) return std::nullopt;
    return whole;
}

std::optional<std::int64_t> BoundedInteger(const rapidjson::Value& value, std::int64_t lowest,
                                           std::int64_t highest) {
    if (value.IsInt64()) {
        const std::int64_t whole = value.GetInt64();
        if (whole < lowest || whole > highest) return std::nullopt;
        return whole;
    }
    if (value.IsUint64()) return std::nullopt;  // beyond every int64 range
    if (!value.IsNumber()) return std::nullopt;
    return BoundedInteger(value.GetDouble(), lowest, highest);
}

std::optional<std::int64_t> BoundedInteger(std::string_view text, std::int64_t lowest,
                                           std::int64_t highest) {
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return std::nullopt;
    const std::size_t last = text.find_last_not_of(" \t\r\n");
    const std::string digits(text.substr(first, last - first + 1));
    errno = 0;
    char* end = nullptr;
    const long long whole = std::strtoll(digits.c_str(), &end, 10);
    if (end == digits.c_str() || *end != '\0' || errno == ERANGE) return std::nullopt;
    if (whole < lowest || whole > highest) return std::nullopt;
    return whole;
}

std::optional<float> FloatValue(double number) {
    // Checked before the cast: converting a finite double beyond a float's range is undefined.
    if (std::isfinite(number) && std::fabs(number) > std::numeric_limits<float>::max()) {
        return std::nullopt;
    }
    return static_cast<float>(number);
}

std::optional<float> FloatValue(const rapidjson::Value& value) {
    if (!value.IsNumber()) return std::nullopt;
    return FloatValue(value.GetDouble());
}
