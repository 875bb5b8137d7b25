#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Log.h"

namespace {

// The game build compiles the log out: nothing reaches the console, standard output or a file.
TEST(GameFormLogTest, LogIsSilent) {
    const auto previous = std::filesystem::current_path();
    const auto folder = std::filesystem::temp_directory_path() / "wyrm_game_log_test";
    std::filesystem::create_directories(folder);
    std::filesystem::current_path(folder);

    testing::internal::CaptureStdout();
    OpenLog();
    Log(3, "%s", "lost");
    LogMessage(0, "lost");
    const std::string printed = testing::internal::GetCapturedStdout();
    const bool fileWritten = std::filesystem::exists("log.txt");
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(folder);

    EXPECT_EQ(printed, "");
    EXPECT_EQ(TakeLogText(), "");
    EXPECT_FALSE(fileWritten);
}

// A message that ends the program is not compiled out with the log: the game would otherwise exit
// with no word of why.
TEST(GameFormLogTest, FatalMessagesReachStandardError) {
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    FatalMessage("Failed to create GLFW window\n");
    FatalMessage("Failed to initialize GLAD");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Failed to create GLFW window\nFailed to initialize GLAD\n");
}

}  // namespace
