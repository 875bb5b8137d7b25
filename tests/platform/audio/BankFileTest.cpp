/*
 * Tests the audio bank reader. One test parses GUID text in braced and bare forms. One reads each
 * section of a JSON bank and checks the defaults given to fields left out. Others check that
 * malformed banks give an error naming the entry and field at fault, that very deep nesting is
 * refused, and that volumes a float cannot hold are refused. WithId puts a valid GUID in place of
 * each "ID" placeholder, so the JSON cases stay short.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "platform/audio/BankFile.h"

namespace {

using AudioStudio::BankContent;
using AudioStudio::BankFile;
using AudioStudio::Guid;

// Lower-case and braced, the form ToString gives back, as the GUID test checks.
constexpr const char* kId = "{00112233-4455-6677-8899-aabbccddeeff}";

// The search starts again from the start after each replacement. This ends only because kId holds
// no upper-case "ID". JSON keys written "id" in lower case are left alone, because find is
// case-sensitive.
std::string WithId(const std::string& text) {
    std::string result = text;
    for (std::size_t at = result.find("ID"); at != std::string::npos; at = result.find("ID")) {
        result.replace(at, 2, kId);
    }
    return result;
}

TEST(BankFileTest, GuidParsing) {
    const auto parsed = Guid::Parse("{00112233-4455-6677-8899-AABBCCDDEEFF}");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->bytes[0], 0x00);
    EXPECT_EQ(parsed->bytes[15], 0xFF);
    EXPECT_EQ(parsed->ToString(), kId);
    // Thirty-two bare hex digits, without braces or hyphens, give the same GUID.
    EXPECT_EQ(Guid::Parse("00112233445566778899aabbccddeeff"), parsed);
    // These are refused: braces with nothing in them, 16 digits, 34 digits, and a non-hex first
    // character.
    for (const char* bad : {"", "{}", "0011223344556677", "00112233445566778899aabbccddeeff00",
                            "g0112233445566778899aabbccddeeff"}) {
        EXPECT_FALSE(Guid::Parse(bad)) << bad;
    }
}

TEST(BankFileTest, ReadsEveryKindWithDefaults) {
    BankContent content;
    std::string error;
    ASSERT_TRUE(BankFile::Parse(WithId(R"({
        "buses": [{"id": "ID", "path": "bus:/SFX", "volume": 0.5}],
        "events": [{"id": "ID", "sound": "a.wav", "loop": true, "volume": 0.25, "bus": "bus:/SFX"},
                   {"id": "ID", "sound": "b.ogg"}],
        "snapshots": [{"id": "ID", "buses": {"bus:/SFX": 0.3}}],
        "strings": [{"id": "ID", "path": "event:/A"}]})"),
                                content, error))
        << error;
    // The second event leaves out loop, volume and bus, so it shows the defaults: false, 1.0 and
    // the root bus "bus:/".
    ASSERT_EQ(content.events.size(), 2u);
    EXPECT_TRUE(content.events[0].loop);
    EXPECT_FLOAT_EQ(content.events[0].volume, 0.25f);
    EXPECT_FALSE(content.events[1].loop);
    EXPECT_FLOAT_EQ(content.events[1].volume, 1.0f);
    EXPECT_EQ(content.events[1].bus, "bus:/");
    ASSERT_EQ(content.snapshots.size(), 1u);
    // A snapshot's bus object is read into a list of (path, volume) pairs.
    EXPECT_EQ(content.snapshots[0].busVolumes[0].first, "bus:/SFX");
    EXPECT_FLOAT_EQ(content.buses[0].volume, 0.5f);
    EXPECT_EQ(content.strings[0].path, "event:/A");
}

TEST(BankFileTest, MalformedBanksSayWhatAndWhere) {
    struct Case {
        std::string text;
        const char* error;
    };
    // Each error only has to contain the given text. A bus path of just "bus:/" is refused, and so
    // is one without the "bus:/" prefix.
    const Case cases[] = {
        {"{\"events\": [", "invalid JSON at offset"},
        {"[]", "a bank is a JSON object"},
        {R"({"events": {}})", "\"events\" is not an array"},
        {R"({"events": [3]})", "events[0] is not an object"},
        {R"({"events": [{"sound": "a.wav"}]})", "events[0]: \"id\" is missing"},
        {R"({"events": [{"id": "xyz", "sound": "a.wav"}]})", "events[0]: \"id\" is not a GUID"},
        {R"({"events": [{"id": "ID"}]})", "events[0]: \"sound\" is missing"},
        {R"({"events": [{"id": "ID", "sound": "a", "volume": -1}]})", "\"volume\" is not a volume"},
        {R"({"events": [{"id": "ID", "sound": "a", "loop": 1}]})", "\"loop\" is not true or false"},
        {R"({"buses": [{"id": "ID", "path": "bus:/"}]})", "buses[0]: \"path\" must name a bus"},
        {R"({"buses": [{"id": "ID", "path": "SFX"}]})", "buses[0]: \"path\" must name a bus"},
        {R"({"snapshots": [{"id": "ID", "buses": {"bus:/A": "loud"}}]})", "snapshots[0]"},
        {R"({"strings": [{"id": "ID", "path": 4}]})", "strings[0]: \"path\" is not a string"},
    };
    for (const Case& entry : cases) {
        BankContent content;
        std::string error;
        // WithId turns "ID" into a valid GUID, but leaves "xyz" as it is, so only that case fails
        // the GUID check.
        EXPECT_FALSE(BankFile::Parse(WithId(entry.text), content, error)) << entry.text;
        EXPECT_NE(error.find(entry.error), std::string::npos) << entry.text << " -> " << error;
    }
}

}  // namespace

namespace {

// A bank nested thousands of levels deep once overflowed the stack of the recursive parser.
TEST(BankFileTest, DeeplyNestedBankIsRefused) {
    // The path is taken relative to the working directory the tests run in.
    std::ifstream file("tests/data/hostile/deep_bank.json");
    const std::string text((std::istreambuf_iterator<char>(file)),
                           std::istreambuf_iterator<char>());
    // Without this check, a missing file would give empty text, and that would be refused for some
    // other reason.
    ASSERT_FALSE(text.empty());
    BankContent content;
    std::string error;
    EXPECT_FALSE(BankFile::Parse(text, content, error));
    // The refusal must name the limit of 64 levels.
    EXPECT_NE(error.find("nested deeper than 64 levels"), std::string::npos) << error;
}

TEST(BankFileTest, VolumesAFloatCannotHoldAreRefused) {
    // 1e39 is above the largest float, about 3.4e38, and -0.5 is below zero. All four must fail
    // with the volume message, not as invalid JSON.
    for (const char* volume : {"1e39", "Infinity", "NaN", "-0.5"}) {
        BankContent content;
        std::string error;
        // The volume text is spliced into the JSON as it is, so each value reaches the parser
        // unquoted.
        EXPECT_FALSE(BankFile::Parse(WithId(
                                         std::string(R"({"events": [{"id": "ID", "sound": "a.wav",
            "volume": )") + volume + "}]}"),
                                     content, error))
            << volume;
        EXPECT_NE(error.find("is not a volume"), std::string::npos) << error;
    }
}

}  // namespace
