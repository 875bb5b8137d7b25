/*
 * Checks that ParseJson reads numbers to the nearest double, keeps integer kinds and signed zero,
 * accepts NaN and infinities, and refuses overflow, excess nesting and bad syntax with a message
 * naming the fault. It also checks that BoundedInteger and FloatValue accept only values that fit
 * the asked range or a float. ParseOne wraps each input in brackets, so one call can carry a bare
 * value or a comma-separated list. On failure ParseOne returns a null document, so the caller's
 * IsArray assertion stops the case and prints the error.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "platform/json/BoundedNumber.h"
#include "platform/json/JsonParser.h"

namespace {

// The one value of "[<text>]".
rapidjson::Document ParseOne(const std::string& text, std::string& error) {
    rapidjson::Document document;
    if (ParseJson("[" + text + "]", document, error)) return document;
    return rapidjson::Document();
}

// 9007199254740993 is 2^53 + 1, which lies halfway between two doubles and must round to 2^53.
// 1e-400 underflows to zero rather than failing. 18446744073709551616 is one past the uint64
// maximum, so it has to come back as a double.
TEST(JsonParserTest, NumbersReadExactlyAsWritten) {
    struct Case {
        const char* text;
        double expected;
    } cases[] = {
        {"0e39", 0.0},
        {"0.0e-999", 0.0},
        {"1e-400", 0.0},
        {"184467440737095516156e-16", 18446.7440737095516156},
        {"123456789012345678901e-5", 1234567890123456.78901},
        {"18446744073709551616", 18446744073709551616.0},
        {"0.1", 0.1},
        {"2.2250738585072011e-308", 2.2250738585072011e-308},
        {"4.9e-324", std::numeric_limits<double>::denorm_min()},
        {"1.7976931348623157e308", std::numeric_limits<double>::max()},
        {"9007199254740993", 9007199254740992.0},
        {"-Infinity", -std::numeric_limits<double>::infinity()},
    };
    for (const Case& test : cases) {
        std::string error;
        const rapidjson::Document document = ParseOne(test.text, error);
        ASSERT_TRUE(document.IsArray()) << test.text << ": " << error;
        EXPECT_EQ(document[0].GetDouble(), test.expected) << test.text;
    }
}

// Both -0 and -0.0 must keep the sign bit. Each integer at the edge of its type must keep an
// integer kind, so the typed getter at its index reads back the exact limit.
TEST(JsonParserTest, SignsAndIntegerKindsSurvive) {
    std::string error;
    const rapidjson::Document document = ParseOne(
        "-0, -0.0, 18446744073709551615, -9223372036854775808, 4294967295, -2147483648, NaN",
        error);
    ASSERT_TRUE(document.IsArray()) << error;
    EXPECT_TRUE(std::signbit(document[0].GetDouble()));
    EXPECT_TRUE(std::signbit(document[1].GetDouble()));
    EXPECT_EQ(document[2].GetUint64(), std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(document[3].GetInt64(), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(document[4].GetUint(), 4294967295u);
    EXPECT_EQ(document[5].GetInt(), std::numeric_limits<int>::min());
    EXPECT_TRUE(std::isnan(document[6].GetDouble()));
}

// 1e400 is refused with rapidjson's overflow text, while -9.9e308 gets this parser's range
// message. 100000 brackets must meet the same depth refusal as one level too many. The expected
// text names 64, so it has to agree with kMaxJsonDepth. Offset 3 in "[1,]" is the closing bracket
// after the trailing comma.
TEST(JsonParserTest, RefusesWithTheOffsetAndTheFault) {
    struct Case {
        std::string text;
        const char* fault;
    } cases[] = {
        {"[1e400]", "Number too big to be stored in double"},
        {"[-9.9e308]", "the number -9.9e308 is out of range"},
        {std::string(kMaxJsonDepth + 1, '['), "nested deeper than 64 levels"},
        {std::string(100000, '['), "nested deeper than 64 levels"},
        {"[1,]", "invalid JSON at offset 3"},
        {"", "empty"},
    };
    for (const Case& test : cases) {
        rapidjson::Document document;
        std::string error;
        EXPECT_FALSE(ParseJson(test.text, document, error)) << test.fault;
        EXPECT_NE(error.find(test.fault), std::string::npos) << error;
        // A refused parse must leave the document null.
        EXPECT_TRUE(document.IsNull());
    }
    // Exactly kMaxJsonDepth levels is the deepest nesting accepted, one below the refused case.
    const std::string deepest = std::string(kMaxJsonDepth, '[') + std::string(kMaxJsonDepth, ']');
    rapidjson::Document document;
    std::string error;
    EXPECT_TRUE(ParseJson(deepest, document, error)) << error;
}

// A JSON value passes only if it is a finite number with no fraction that lies within lowest to
// highest; 3.0 and -0 pass, 1.5 fails. 9223372036854775808 and 9.3e18 fail even against the full
// int64 range, and the string "2" is not read as a number.
TEST(BoundedNumberTest, OnlyWholeNumbersInsideTheRangePass) {
    struct Case {
        const char* json;
        std::int64_t lowest, highest;
        bool passes;
    } cases[] = {
        {"3", 0, 3, true},
        {"3.0", 0, 3, true},
        {"-0", 0, 3, true},
        {"4", 0, 3, false},
        {"-1", 0, 3, false},
        {"1.5", 0, 3, false},
        {"1e10", 0, 2147483647, false},
        {"9223372036854775807", 0, std::numeric_limits<std::int64_t>::max(), true},
        {"9223372036854775808", 0, std::numeric_limits<std::int64_t>::max(), false},
        {"9.3e18", std::numeric_limits<std::int64_t>::min(),
         std::numeric_limits<std::int64_t>::max(), false},
        {"NaN", 0, 3, false},
        {"Infinity", 0, 3, false},
        {"\"2\"", 0, 3, false},
    };
    for (const Case& test : cases) {
        std::string error;
        const rapidjson::Document document = ParseOne(test.json, error);
        ASSERT_TRUE(document.IsArray()) << test.json << ": " << error;
        EXPECT_EQ(BoundedInteger(document[0], test.lowest, test.highest).has_value(), test.passes)
            << test.json;
    }
    // The string overload accepts surrounding spaces. Unlike the JSON one, it refuses a fractional
    // form such as 12.0, trailing text, an empty string and a number too large for any integer.
    EXPECT_EQ(BoundedInteger(" 12 ", 0, 20), 12);
    for (const char* text : {"", "1x", "12.0", "99999999999999999999", "21"}) {
        EXPECT_FALSE(BoundedInteger(std::string(text), 0, 20)) << text;
    }
}

// 1e39 exceeds the largest float and is refused, yet -Infinity passes as float infinity; a boolean
// is refused.
TEST(BoundedNumberTest, FloatValueRefusesWhatOverflowsAFloat) {
    std::string error;
    const rapidjson::Document document = ParseOne("1e39, 3e9, -Infinity, true", error);
    ASSERT_TRUE(document.IsArray()) << error;
    EXPECT_FALSE(FloatValue(document[0]));
    EXPECT_EQ(FloatValue(document[1]), 3e9f);
    EXPECT_EQ(FloatValue(document[2]), -std::numeric_limits<float>::infinity());
    EXPECT_FALSE(FloatValue(document[3]));
}

}  // namespace
