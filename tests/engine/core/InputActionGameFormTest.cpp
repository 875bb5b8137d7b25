/*
 * Checks that loading a layout file that isn't JSON leaves its text on disk untouched and adds no
 * other file, not even a backup, to its folder; Dash stays not down.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/InputAction.h"
#include "support/TemporaryFolder.h"

namespace {

TEST(InputActionGameForm, UnreadableKeyFileIsNeverWritten) {
    TemporaryFolder folder;
    const std::string path = folder.File("KeysLayout.txt");
    std::ofstream(path) << "not JSON";

    LoadKeyLayoutFrom(path);

    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    EXPECT_EQ(text.str(), "not JSON");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()),
                            std::filesystem::directory_iterator()),
              1);
    EXPECT_FALSE(IsActionDown(Dash));
}

}  // namespace
