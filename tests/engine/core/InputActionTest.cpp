/*
 * Tests the action-to-key bindings: writing and reading the layout file, the handling of damaged
 * files, and how actions answer to key and mouse events. SetUp clears input, loads a missing file
 * so every action starts unbound, and saves to a throwaway file so no rebinding is pending. It
 * then takes the log, so each test reads only its own lines. Each test gets its own temporary
 * folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/InputAction.h"
#include "engine/core/Log.h"
#include "support/TemporaryFolder.h"
#include "support/TextFiles.h"

namespace {

constexpr int Press = 1;  // GLFW_PRESS

// Reads back the key bound to each action, in action order.
std::vector<int> Bindings() {
    std::vector<int> keys;
    for (int action = 0; action < TotalKeys; ++action) keys.push_back(GetActionKey(action));
    return keys;
}

// -1 marks an unbound action, here for all TotalKeys actions.
const std::vector<int> unbound(TotalKeys, -1);

class InputActionTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetInput();
        LoadKeyLayoutFrom(folder.File("missing.txt"));
        SaveKeyLayoutTo(folder.File("discarded.txt"));
        TakeLogText();
    }

    TemporaryFolder folder;
    // Initialised after folder, since members are built in declaration order.
    const std::string path = folder.File("KeysLayout.txt");
};

// The default path is relative, and LoadKeyLayout without an argument reads it.
TEST_F(InputActionTest, ShippedLayoutBindsTheDefaultKeys) {
    EXPECT_EQ(GetKeyLayoutPath(), "assets/CustomKeys/KeysLayout.txt");
    LoadKeyLayout();
    EXPECT_EQ(Bindings(), (std::vector<int>{65, 68, 87, 83, 79, 73, 80, 340, 70, 256}));
}

// The file is a JSON object whose "value0" object holds one "valueN" entry per action, indented by
// four spaces with no trailing newline; an unbound action shows as -1.
TEST_F(InputActionTest, SavedLayoutIsWrittenInTheFileFormatAndReadsBack) {
    for (int action = 0; action < TotalKeys; ++action) SetActionKey(action, 300 + action);
    SetActionKey(Dash, -1);
    SaveKeyLayoutTo(path);

    std::string expected = "{\n    \"value0\": {\n";
    for (int action = 0; action < TotalKeys; ++action) {
        const int key = action == Dash ? -1 : 300 + action;
        expected += "        \"value" + std::to_string(action) + "\": " + std::to_string(key) +
                    (action + 1 < TotalKeys ? ",\n" : "\n");
    }
    expected += "    }\n}";
    EXPECT_EQ(ReadText(path), expected);

    const std::vector<int> saved = Bindings();
    // Loading the missing file first clears every binding, so a match afterwards proves the values
    // came from the file.
    LoadKeyLayoutFrom(folder.File("missing.txt"));
    LoadKeyLayoutFrom(path);
    EXPECT_EQ(Bindings(), saved);
}

// A save writes only when a binding changed since the last save, so a deleted file is not
// rewritten without a new change.
TEST_F(InputActionTest, LayoutIsSavedOnlyAfterARebinding) {
    SaveKeyLayoutTo(path);
    EXPECT_FALSE(std::filesystem::exists(path));

    SetActionKey(Attack1, 79);
    SaveKeyLayoutTo(path);
    EXPECT_TRUE(std::filesystem::exists(path));

    std::filesystem::remove(path);
    SaveKeyLayoutTo(path);
    EXPECT_FALSE(std::filesystem::exists(path));
}

// The first member of a top-level object or array, if it is a container, gives its values in order
// from action 0, and reading stops at the first value that isn't an integer within 32 bits. Other
// JSON leaves every action unbound, and all these files stay untouched. Text that parses as
// neither an object nor an array is copied to .bak, logged, and replaced.
TEST_F(InputActionTest, FileContentsGiveTheirBindingsAndAreKeptUnlessNotJson) {
    struct Case {
        const char* name;
        std::string content;
        std::vector<int> bindings;
        bool rewritten;
    };
    const std::vector<int> all{1, 2, 3, 4, 5, 6, 7, 32, 0, 10};
    const std::vector<int> firstTwo{1, 2, -1, -1, -1, -1, -1, -1, -1, -1};
    for (const Case& c : {
             Case{"array payload", R"({"keys": [1, 2, 3, 4, 5, 6, 7, 32, 0, 10]})", all, false},
             Case{"top-level array", "[[1, 2, 3, 4, 5, 6, 7, 32, 0, 10]]", all, false},
             Case{"too few values", R"({"value0": {"a": 1, "b": 2}})", firstTwo, false},
             Case{"value not an integer", R"({"value0": [1, 2, 3.5, 4]})", firstTwo, false},
             Case{"value beyond 32 bits", R"({"value0": [1, 2, 4294967296]})", firstTwo, false},
             Case{"payload not a container", R"({"value0": 5})", unbound, false},
             Case{"empty payload", R"({"value0": {}})", unbound, false},
             Case{"empty file", "", unbound, true},
             Case{"not JSON", "MoveLeft=A", unbound, true},
             Case{"top level a number", "42", unbound, true},
         }) {
        SCOPED_TRACE(c.name);
        // Removes any backup from the previous case so the existence check applies to this case
        // alone.
        std::filesystem::remove(path + ".bak");
        WriteText(path, c.content);

        LoadKeyLayoutFrom(path);

        EXPECT_EQ(Bindings(), c.bindings);
        if (c.rewritten) {
            EXPECT_NE(TakeLogText().find("Action list was changed. Saving new one now"),
                      std::string::npos);
            EXPECT_EQ(ReadText(path + ".bak"), c.content);
            // Reloading the replaced file gives all unbound and logs nothing, so the written
            // layout reads cleanly.
            LoadKeyLayoutFrom(path);
            EXPECT_EQ(Bindings(), unbound);
            EXPECT_TRUE(TakeLogText().empty());
        } else {
            EXPECT_EQ(ReadText(path), c.content);
            EXPECT_FALSE(std::filesystem::exists(path + ".bak"));
        }
    }
}

// Loading a missing file clears the earlier binding and creates no file.
TEST_F(InputActionTest, MissingFileLeavesEveryActionUnboundAndIsNotCreated) {
    SetActionKey(Dash, 32);
    LoadKeyLayoutFrom(path);
    EXPECT_EQ(Bindings(), unbound);
    EXPECT_FALSE(std::filesystem::exists(path));
}

// Several actions may share a key, and a mouse button binds like a key; triggered lasts until
// EndInputFrame, while down outlasts it.
TEST_F(InputActionTest, ActionsAnswerForTheirKeys) {
    SetActionKey(MoveLeft, 65);
    SetActionKey(MoveRight, 65);
    SetActionKey(Dash, 32);
    SetActionKey(Attack1, 0);

    HandleKeyEvent(65, Press, true);
    HandleKeyEvent(32, Press, true);
    HandleMouseButtonEvent(0, true);
    for (int action : {MoveLeft, MoveRight, Dash, Attack1}) {
        EXPECT_TRUE(IsActionDown(action)) << action;
        EXPECT_TRUE(IsActionTriggered(action)) << action;
    }
    EXPECT_FALSE(IsActionDown(MoveUp));
    EXPECT_FALSE(IsActionTriggered(MoveUp));

    EndInputFrame();
    EXPECT_TRUE(IsActionDown(Dash));
    EXPECT_FALSE(IsActionTriggered(Dash));
}

// Out-of-range actions are ignored on set, read as -1 and are never down; since nothing was bound,
// the save writes no file.
TEST_F(InputActionTest, ValuesOutsideTheActionsAreUnboundAndCannotBeBound) {
    HandleKeyEvent(65, Press, true);
    for (int action : {-1, int{TotalKeys}, 1000}) {
        SCOPED_TRACE(action);
        SetActionKey(action, 65);
        EXPECT_EQ(GetActionKey(action), -1);
        EXPECT_FALSE(IsActionDown(action));
        EXPECT_FALSE(IsActionTriggered(action));
    }
    SaveKeyLayoutTo(path);
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(InputActionTest, ActionNamesFollowTheActionOrder) {
    const std::vector<std::string>& names = GetActionNames();
    EXPECT_EQ(names,
              (std::vector<std::string>{"MoveLeft", "MoveRight", "MoveUp", "MoveDown", "Attack1",
                                        "Attack2", "Attack3", "Dash", "FullScreen", "PauseMenu"}));
    // The names come from one shared vector, returned by reference each time.
    EXPECT_EQ(&GetActionNames(), &names);
}

}  // namespace
