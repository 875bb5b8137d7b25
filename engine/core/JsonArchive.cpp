/*
 * Replaces cereal's float and int loading from JSON. Each overload reads the file's number as a
 * double and keeps it only when the target type can hold it. Otherwise it throws the error
 * NumberOutOfRange builds, which prints the number in its shortest round-tripping form.
 */
#include "engine/core/JsonArchive.h"

#include <charconv>
#include <iterator>
#include <limits>
#include <optional>
#include <string>

#include "platform/json/BoundedNumber.h"

namespace cereal {

void CEREAL_LOAD_FUNCTION_NAME(JSONInputArchive& archive, float& value) {
    double number = 0.0;
    archive.loadValue(number);
    const std::optional<float> held = FloatValue(number);
    if (!held) throw NumberOutOfRange(number, "a float");
    value = *held;
}

void CEREAL_LOAD_FUNCTION_NAME(JSONInputArchive& archive, int& value) {
    double number = 0.0;
    archive.loadValue(number);
    // The value is checked as a 64-bit whole number against an int's own limits before the
    // narrowing cast below.
    const std::optional<std::int64_t> whole =
        BoundedInteger(number, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    if (!whole) throw NumberOutOfRange(number, "an int");
    value = static_cast<int>(*whole);
}

}  // namespace cereal

// The number in its shortest form that reads back the same, so it matches what the file says.
cereal::Exception NumberOutOfRange(double number, const char* typeName) {
    char digits[32];
    const std::to_chars_result written =
        std::to_chars(std::begin(digits), std::end(digits), number);
    return cereal::Exception("the number " + std::string(digits, written.ptr) + " does not fit " +
                             typeName);
}
