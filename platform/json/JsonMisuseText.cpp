/*
 * Turns the text of a thrown RapidJSON kind check into a message about the file. The prefix is
 * stripped and the rest is looked up in a table of check expressions.
 */
#include "platform/json/JsonMisuseText.h"

#include <cstring>

namespace {

// As RapidJsonConfig.h words a failed check.
constexpr const char* CheckPrefix = "rapidjson internal assertion failure: ";

struct Expectation {
    const char* check;
    const char* expected;
};

// Matched by exact text, so only these checks get a plain wording and any other falls to the
// generic message.
constexpr Expectation Expectations[] = {
    {"IsNumber()", "a number"},       {"IsString()", "a string"},
    {"IsBool()", "true or false"},    {"IsObject()", "an object"},
    {"IsArray()", "an array"},        {"IsInt()", "a whole number"},
    {"IsUint()", "a whole number"},   {"IsInt64()", "a whole number"},
    {"IsUint64()", "a whole number"},
};

}  // namespace

std::string ReadableJsonError(const std::string& what) {
    const std::size_t prefixLength = std::strlen(CheckPrefix);
    // Text without the prefix did not come from a failed check and is returned as is.
    if (what.compare(0, prefixLength, CheckPrefix) != 0) return what;
    const std::string check = what.substr(prefixLength);
    for (const Expectation& entry : Expectations) {
        if (check == entry.check) {
            return std::string("expected ") + entry.expected +
                   " here, the file holds another kind of value";
        }
    }
    // E.g. "rapidjson internal assertion failure: IsNull()" gives "... (IsNull() does not hold)".
    return "the file does not have the form expected here (" + check + " does not hold)";
}
