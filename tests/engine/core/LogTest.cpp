/*
 * Checks the log. Log and LogMessage turn a level into a prefixed line in the text that
 * TakeLogText returns and empties, and OpenLog starts log.txt in the current folder. LogConsole
 * splits that text into lines and colours each line by its leading prefix. It draws them with a
 * filter and a Copy button. The console tests log first and then draw a headless frame before
 * reading the console's text. The GuiDriver test clicks buttons by ID and types into the filter as
 * a user would.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/LogConsole.h"
#include "engine/core/LogPalette.h"
#include "apps/editor/GuiDriver.h"
#include "support/HeadlessGui.h"

namespace {

class LogTest : public ::testing::Test {
protected:
    // Drains text left by earlier tests so each expectation sees only its own message.
    void SetUp() override { TakeLogText(); }
};

TEST_F(LogTest, ConsoleTextByLevel) {
    struct Case {
        int level;
        bool formatted;
        const char* expected;
    };
    // Levels 0 to 3 get the info, debug, warning and error prefixes, an unknown positive level
    // such as 7 gets none, and -1 produces nothing. The formatted Log adds a space before the
    // newline; LogMessage does not.
    const Case cases[] = {
        {0, true, "[info] Key \n"},
        {0, false, "[info] Key\n"},
        {1, false, "[debug] Key\n"},
        {2, false, "[warning] Key\n"},
        {3, true, "[error] Key \n"},
        {7, false, "Key\n"},
        {-1, false, ""},
    };
    for (const Case& entry : cases) {
        if (entry.formatted) {
            Log(entry.level, "%s", "Key");
        } else {
            LogMessage(entry.level, "Key");
        }
        EXPECT_EQ(TakeLogText(), entry.expected) << "level " << entry.level;
    }
}

TEST_F(LogTest, TakeLogTextEmptiesTheStream) {
    LogMessage(0, "once");
    TakeLogText();
    EXPECT_EQ(TakeLogText(), "");
}

TEST_F(LogTest, FileGetsTheTextWithoutPrefix) {
    // OpenLog writes log.txt in the current folder, so the test moves into a scratch folder and
    // moves back before reading it.
    const auto previous = std::filesystem::current_path();
    const auto folder = std::filesystem::temp_directory_path() / "wyrm_log_test";
    std::filesystem::create_directories(folder);
    std::filesystem::current_path(folder);

    OpenLog();
    Log(0, "Volume %s", "muted");
    OpenLog();  // flushes and truncates: the second start sees an empty file again
    Log(2, "Key");
    std::filesystem::current_path(previous);

    std::ifstream file(folder / "log.txt");
    std::stringstream contents;
    contents << file.rdbuf();
    // The file starts with the "Log started" line. Volume was logged before the second OpenLog, so
    // its absence shows that the file was truncated.
    EXPECT_EQ(contents.str().rfind("Log started\n", 0), 0u);
    EXPECT_EQ(contents.str().find("Volume"), std::string::npos);
    std::filesystem::remove_all(folder);
}

TEST(LogConsoleTest, LineStartsFollowLineBreaks) {
    LogConsole console;
    console.AddLog("%s", "[error] first\nsecond\n");
    console.AddLog("third");
    // Starts are character offsets: "[error] first\n" is 14 characters, so "second" begins at 14,
    // and "second\n" adds 7, so "third" begins at 21.
    EXPECT_EQ(console.GetLineStarts(), (std::vector<int>{0, 14, 21}));

    console.Clear();
    // An empty console still has one line start at 0.
    EXPECT_EQ(console.GetLineStarts(), (std::vector<int>{0}));
    EXPECT_EQ(console.GetText().size(), 0);
}

TEST(LogConsoleTest, LineColourComesFromTheLeadingPrefixOnly) {
    EXPECT_EQ(LogConsole::LineColor("[error] x"), LogPalette::GetErrorColor());
    EXPECT_EQ(LogConsole::LineColor("[warning] x"), LogPalette::GetWarningColor());
    EXPECT_EQ(LogConsole::LineColor("[info] x"), LogPalette::GetInfoColor());
    EXPECT_EQ(LogConsole::LineColor("[debug] x"), LogPalette::GetDebugColor());
    // A prefix later in the line, or no prefix at all, gives no colour.
    EXPECT_FALSE(LogConsole::LineColor("x [error]"));
    EXPECT_FALSE(LogConsole::LineColor("second line of a message"));
}

// Draws one headless frame with the console inside a window named DebugLog.
void DrawConsoleFrame(LogConsole& console) {
    HeadlessGui::DrawFrame([&console] {
        ImGui::Begin("DebugLog");
        console.Draw();
        ImGui::End();
    });
}

// What the console shows is what Copy takes: every line, or with a filter typed only the lines
// that match it.
TEST(LogConsoleTest, FilterShowsOnlyMatchingLines) {
    const HeadlessGui gui;
    LogConsole console;
    TakeLogText();
    LogMessage(3, "something failed");
    LogMessage(0, "all is well");
    // The lambda is the frame the driver draws; the fixed size keeps the Copy button and filter
    // inside the window.
    const GuiDriver driver([&console] {
        ImGui::SetNextWindowSize(ImVec2(900, 400));
        ImGui::Begin("DebugLog");
        console.Draw();
        ImGui::End();
    });
    driver.Frame();
    const auto copied = [&] {
        // Clearing the clipboard first means the returned text can only come from this click.
        ImGui::SetClipboardText("");
        EXPECT_TRUE(driver.Click(GuiDriver::Id("DebugLog", {}, "Copy"),
                                 ImGui::FindWindowByName("DebugLog")));
        return std::string(ImGui::GetClipboardText());
    };

    const std::string everything = copied();
    EXPECT_NE(everything.find("[error] something failed"), std::string::npos);
    EXPECT_NE(everything.find("[info] all is well"), std::string::npos);

    ASSERT_TRUE(driver.Click(GuiDriver::Id("DebugLog", {}, "Filter"),
                             ImGui::FindWindowByName("DebugLog")));
    // Typing into the focused filter narrows what Copy takes to lines containing "failed".
    driver.Type("failed");
    const std::string filtered = copied();
    EXPECT_NE(filtered.find("[error] something failed"), std::string::npos);
    EXPECT_EQ(filtered.find("all is well"), std::string::npos);
}

// A warning the program formats of its own shows in the debug log as one line of its text, with
// nothing of the formatter's terminating NUL in it.
TEST(LogConsoleTest, AFormattedWarningIsALineOfItsTextAlone) {
    const HeadlessGui gui;
    LogConsole console;
    TakeLogText();
    Warning("Follower %s has nothing to follow", "Bat");
    DrawConsoleFrame(console);
    const std::string text(console.GetText().begin(), console.GetText().end());
    EXPECT_EQ(text, "[warning] Follower Bat has nothing to follow\n");
}

// An empty formatted message arrives as one NUL character; the console must not lose what follows
// it in the same frame.
TEST(LogConsoleTest, MessagesAfterANulCharacterStillReachTheConsole) {
    const HeadlessGui gui;
    LogConsole console;
    TakeLogText();
    Log(0, "%s", "");
    // The explicit length of 9 keeps the text after the embedded NUL.
    LogMessage(2, std::string("name\0tail", 9));
    LogMessage(3, "after");
    DrawConsoleFrame(console);
    const std::string text(console.GetText().begin(), console.GetText().end());
    EXPECT_NE(text.find("[error] after\n"), std::string::npos);
    EXPECT_EQ(console.GetLineStarts().size(), 4u);
}

}  // namespace
