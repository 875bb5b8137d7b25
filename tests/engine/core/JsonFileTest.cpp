/*
 * Checks SaveToFile and LoadFromFile, which write a cereal JSON archive with the payload under the
 * root key value0 and read it back. Outcomes come back as a bool or a LoadResult, and failures are
 * logged to the text that TakeLogText drains. The Settings payload reads and writes through its
 * own member Save and Load, and can be told to throw partway through a save. That lets a test show
 * that a failed save keeps the earlier file and leaves no other file in the folder. Each test gets
 * a new TemporaryFolder and starts from an empty log.
 */
#include <gtest/gtest.h>

#include <array>
#include <cereal/types/array.hpp>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/core/JsonFile.h"
#include "engine/core/Log.h"
#include "support/NumberForms.h"
#include "support/TemporaryFolder.h"
#include "support/TextFiles.h"

namespace {

// A payload with its own member reader and writer, the way a world is read and written.
struct Settings {
    int width = 0;
    std::string title;
    // When set, Save throws after Width is written, so the archive is left half written.
    bool failOnSave = false;

    void Save(cereal::JSONOutputArchive& archive) const {
        archive(cereal::make_nvp("Width", width));
        // Throwing between the two fields leaves a partial archive; SaveToFile must report false
        // and log the exception's text.
        if (failOnSave) throw std::runtime_error("disk on fire");
        archive(cereal::make_nvp("Title", title));
    }
    void Load(cereal::JSONInputArchive& archive) {
        archive(cereal::make_nvp("Width", width));
        archive(cereal::make_nvp("Title", title));
    }
};

class JsonFileTest : public ::testing::Test {
protected:
    // Drains whatever earlier tests logged, so each test's log checks see only its own lines.
    void SetUp() override { TakeLogText(); }

    TemporaryFolder folder;
};

}  // namespace

TEST_F(JsonFileTest, SavedFileHoldsThePayloadUnderValue0AndReadsBack) {
    const std::string path = folder.File("settings.json");
    ASSERT_TRUE(SaveToFile(path, Settings{640, "Wyrm", false}));
    // Pretty-printed with four-space indents; the unnamed root value gets cereal's default name
    // value0.
    EXPECT_EQ(ReadText(path), R"({
    "value0": {
        "Width": 640,
        "Title": "Wyrm"
    }
})");
    EXPECT_TRUE(Contains(TakeLogText(), "[info] Cereal Info: Saving <T> file"));

    Settings loaded;
    EXPECT_EQ(LoadFromFile(path, loaded), LoadResult::Loaded);
    EXPECT_EQ(loaded.width, 640);
    EXPECT_EQ(loaded.title, "Wyrm");
    // A successful load logs nothing, while the save above logs an info line.
    EXPECT_EQ(TakeLogText(), "");
}

TEST_F(JsonFileTest, CerealPayloadsAndAnyRootKeyOrArrayRoot) {
    const std::string path = folder.File("keys.txt");
    // std::array saves as an object whose elements are named value0, value1 and value2, so the
    // third element, 32, appears under value2.
    ASSERT_TRUE(SaveToFile(path, std::array<int, 3>{65, -1, 32}));
    EXPECT_TRUE(Contains(ReadText(path), R"("value2": 32)"));

    // The loader ignores the root key's name and the element names, and also accepts an array
    // root; all three forms give back 65, -1, 32 in order.
    const char* const forms[] = {
        R"({"anything": {"a": 65, "b": -1, "c": 32}})",
        R"({"value0": [65, -1, 32]})",
        R"([[65, -1, 32]])",
    };
    for (const char* form : forms) {
        WriteText(path, form);
        std::array<int, 3> keys{};
        EXPECT_EQ(LoadFromFile(path, keys), LoadResult::Loaded) << form;
        EXPECT_EQ(keys, (std::array<int, 3>{65, -1, 32})) << form;
    }
}

TEST_F(JsonFileTest, MissingFileIsReportedAndLeavesTheTargetAlone) {
    Settings target{5, "kept", false};
    EXPECT_EQ(LoadFromFile(folder.File("absent.json"), target), LoadResult::CannotOpen);
    EXPECT_EQ(target.width, 5);
    // The formatted log path puts a space before the newline.
    EXPECT_EQ(TakeLogText(), "[error] Cereal Error: Unable to open <T> file \n");
}

TEST_F(JsonFileTest, BadContentNeverThrowsAndLogsBothLines) {
    struct Case {
        const char* content;
        LoadResult expected;
        int width;  // what the target holds afterwards
    };
    // NotJson covers text that does not parse or whose root is neither object nor array (42);
    // ReadFailed covers valid JSON that does not fit Settings. Width stays 5 unless it was read
    // before the failing field: the last two cases read 640 and then fail on a missing or numeric
    // Title, so a failed load can leave the target partly filled.
    const Case cases[] = {
        {"", LoadResult::NotJson, 5},
        {"not json at all", LoadResult::NotJson, 5},
        {R"({"value0": {"Width": 640, "Tit)", LoadResult::NotJson, 5},
        {"42", LoadResult::NotJson, 5},
        {"{}", LoadResult::ReadFailed, 5},
        {R"({"value0": 3})", LoadResult::ReadFailed, 5},
        {R"({"value0": {"Width": "wide", "Title": "t"}})", LoadResult::ReadFailed, 5},
        {R"({"value0": {"Width": 1.5, "Title": "t"}})", LoadResult::ReadFailed, 5},
        {R"({"value0": {"Width": 640}})", LoadResult::ReadFailed, 640},
        {R"({"value0": {"Width": 640, "Title": 7}})", LoadResult::ReadFailed, 640},
    };
    const std::string path = folder.File("bad.json");
    for (const Case& entry : cases) {
        WriteText(path, entry.content);
        Settings target{5, "kept", false};
        EXPECT_EQ(LoadFromFile(path, target), entry.expected) << entry.content;
        EXPECT_EQ(target.width, entry.width) << entry.content;
        const std::string log = TakeLogText();
        // Both lines appear whatever the cause, and the second starts with the path and a colon,
        // followed by the reader's message.
        EXPECT_TRUE(Contains(log,
                             "[error] Cereal Error: Failed to read file!!! \n[error] Error "
                             "Message: " +
                                 path + ": "))
            << entry.content << "\n"
            << log;
    }
}

// The file is read whole, but as a stream reader would: up to the first NUL. A folder reads as no
// text at all.
TEST_F(JsonFileTest, TextEndsAtTheFirstNulAndAFolderIsNotJson) {
    const std::string path = folder.File("nul.json");
    // A NUL follows a complete document; the text after it is never parsed, so the load succeeds.
    std::ofstream(path, std::ios::binary)
        << R"({"value0": {"Width": 640, "Title": "Wyrm"}})" << '\0' << "{never read";
    Settings loaded;
    EXPECT_EQ(LoadFromFile(path, loaded), LoadResult::Loaded);
    EXPECT_EQ(loaded.title, "Wyrm");

    Settings target{5, "kept", false};
    // A folder path yields no text, which counts as NotJson rather than CannotOpen.
    EXPECT_EQ(LoadFromFile(folder.Path().string(), target), LoadResult::NotJson);
    EXPECT_EQ(target.width, 5);
}

TEST_F(JsonFileTest, FailedSaveKeepsTheOldFileAndLeavesNothingBehind) {
    const std::string path = folder.File("settings.json");
    ASSERT_TRUE(SaveToFile(path, Settings{1, "old", false}));
    const std::string before = ReadText(path);
    TakeLogText();

    // The throw comes after Width is written, yet the file on disk is still exactly the earlier
    // save.
    EXPECT_FALSE(SaveToFile(path, Settings{2, "new", true}));
    EXPECT_EQ(ReadText(path), before);
    EXPECT_TRUE(Contains(TakeLogText(), "Error Message: " + path + ": disk on fire"));
    // Only settings.json remains, so the failed save leaves no other file in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()),
                            std::filesystem::directory_iterator()),
              1);
}

TEST_F(JsonFileTest, SavingIntoAMissingFolderWritesNothing) {
    const std::string path = folder.File("missing/settings.json");
    EXPECT_FALSE(SaveToFile(path, Settings{}));
    EXPECT_EQ(TakeLogText(), "[error] Cereal Error: Unable to save <T> file \n");
    // The save does not create the missing parent folder.
    EXPECT_FALSE(std::filesystem::exists(folder.File("missing")));
}

namespace {

// Uses the same shared number check as the game-form test, so both are held to one expectation.
TEST_F(JsonFileTest, NumbersReadExactlyAsWritten) {
    ExpectNumbersReadAsWritten(folder.File("numbers.json"));
}

}  // namespace
