/*
 * Parses JSON by driving RapidJSON's reader with every number handed over as text, so ExactHandler
 * converts each one itself and forwards every event to the document being built, counting nesting
 * on the way. ParseJson runs the reader inside the document's Populate, which moves the finished
 * root into the document only when the parse succeeds. On failure the document is set null, and
 * the message prefers the handler's own fault over the reader's wording.
 */
#include "platform/json/JsonParser.h"

#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace {

// NumbersAsStrings makes the reader call RawNumber instead of Int, Uint or Double; the iterative
// mode keeps the reader's own parsing off the call stack.
constexpr unsigned kParseFlags = rapidjson::kParseIterativeFlag |
                                 rapidjson::kParseNumbersAsStringsFlag |
                                 rapidjson::kParseNanAndInfFlag;

// Passes the reader's events on to the document, turning each number's text into the value it
// names and counting the depth. What stopped the parse, when the handler did, is kept in fault.
class ExactHandler {
public:
    explicit ExactHandler(rapidjson::Document& target) : target(target) {}

    bool Null() { return target.Null(); }
    bool Bool(bool value) { return target.Bool(value); }
    bool Int(int value) { return target.Int(value); }
    bool Uint(unsigned value) { return target.Uint(value); }
    bool Int64(std::int64_t value) { return target.Int64(value); }
    bool Uint64(std::uint64_t value) { return target.Uint64(value); }
    bool Double(double value) { return target.Double(value); }
    bool String(const char* text, rapidjson::SizeType length, bool copy) {
        return target.String(text, length, copy);
    }
    bool Key(const char* text, rapidjson::SizeType length, bool copy) {
        return target.Key(text, length, copy);
    }
    bool StartObject() { return Enter() && target.StartObject(); }
    bool EndObject(rapidjson::SizeType members) {
        // Only StartObject and StartArray count up, so depth is the number of containers open at
        // the moment.
        --depth;
        return target.EndObject(members);
    }
    bool StartArray() { return Enter() && target.StartArray(); }
    bool EndArray(rapidjson::SizeType elements) {
        --depth;
        return target.EndArray(elements);
    }

    // The reader hands over the number's own characters, NUL-terminated.
    bool RawNumber(const char* text, rapidjson::SizeType length, bool) {
        const std::string number(text, length);
        // Whole numbers that strtoll or strtoull reject for range, such as 18446744073709551616,
        // fall through to ReadReal and become a double.
        if (IsWholeNumber(number) && ReadWhole(number)) return true;
        return ReadReal(number);
    }

    std::string fault;

private:
    bool Enter() {
        // With kMaxJsonDepth at 64, the 65th nested container is refused and the reader stops,
        // leaving the reason in fault.
        if (++depth <= kMaxJsonDepth) return true;
        fault = "values nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
        return false;
    }

    // "-0" is written as a whole number but names the negative zero.
    static bool IsWholeNumber(const std::string& number) {
        // "NaN", "Infinity" and "-Infinity" contain N or I, so they go to ReadReal along with
        // fractions and exponents.
        return number.find_first_of(".eEIN") == std::string::npos && number != "-0";
    }

    // Whole numbers keep the integer kinds RapidJSON gives them; those too large for 64 bits read
    // as doubles.
    bool ReadWhole(const std::string& number) {
        errno = 0;
        char* end = nullptr;
        if (number[0] == '-') {
            const long long value = std::strtoll(number.c_str(), &end, 10);
            if (errno == ERANGE || *end != '\0') return false;
            // E.g. "-5" becomes an Int and "-3000000000" an Int64; on the positive side
            // "4294967295" stays a Uint and "4294967296" becomes a Uint64.
            if (value >= std::numeric_limits<int>::min())
                return target.Int(static_cast<int>(value));
            return target.Int64(value);
        }
        const unsigned long long value = std::strtoull(number.c_str(), &end, 10);
        if (errno == ERANGE || *end != '\0') return false;
        if (value <= std::numeric_limits<unsigned>::max()) {
            return target.Uint(static_cast<unsigned>(value));
        }
        return target.Uint64(value);
    }

    bool ReadReal(const std::string& number) {
        const bool negative = number[0] == '-';
        const char* digits = number.c_str() + (negative ? 1 : 0);
        if (*digits == 'N') return target.Double(std::numeric_limits<double>::quiet_NaN());
        if (*digits == 'I') {
            const double infinity = std::numeric_limits<double>::infinity();
            return target.Double(negative ? -infinity : infinity);
        }
        // strtod rounds correctly; the C locale's decimal point is the only one the program uses.
        errno = 0;
        char* end = nullptr;
        const double value = std::strtod(number.c_str(), &end);
        // Only an infinite result counts as out of range. ERANGE from underflow leaves a zero or
        // subnormal value, which is kept.
        if (*end != '\0' || (errno == ERANGE && std::isinf(value))) {
            // Setting fault makes ParseJson report this text instead of the reader's generic
            // wording for a handler that stopped the parse.
            fault = "the number " + number + " is out of range";
            return false;
        }
        return target.Double(value);
    }

    rapidjson::Document& target;
    unsigned depth = 0;
};

}  // namespace

bool ParseJson(const char* text, std::size_t size, rapidjson::Document& document,
               std::string& error) {
    rapidjson::MemoryStream bytes(text, size);
    rapidjson::Reader reader;
    ExactHandler handler(document);
    auto parse = [&](rapidjson::Document&) {
        // The lambda ignores its argument, because the handler already writes into the document
        // through its own reference.
        return !reader.Parse<kParseFlags>(bytes, handler).IsError();
    };
    document.Populate(parse);
    // The reader, not Populate, tells whether the parse failed.
    if (!reader.HasParseError()) return true;
    // Populate assigns the root only on success, so whatever the document held before is cleared
    // here.
    document.SetNull();
    error = "invalid JSON at offset " + std::to_string(reader.GetErrorOffset()) + ": " +
            (handler.fault.empty() ? rapidjson::GetParseError_En(reader.GetParseErrorCode())
                                   : handler.fault.c_str());
    return false;
}
