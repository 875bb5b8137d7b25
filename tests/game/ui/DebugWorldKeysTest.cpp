/*
 * Tests HandleDebugWorldKeys as the game loop drives it: each key loads its world file into the
 * running world only while both modifiers are held, and that world's systems get "Init". Other
 * tests cover one modifier alone, two keys in one frame, a held key, and a missing or refused
 * file. The fixture writes six world files into a temporary folder. Each file names its world
 * after itself and lists EarlySystem, so the shared Journal records its Init and Exit.
 */
#include <gtest/gtest.h>

#include "game/ui/DebugWorldKeys.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <filesystem>
#include <string>

#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "support/ScopedWorkingDirectory.h"
#include "support/TemporaryFolder.h"
#include "support/TestSystems.h"
#include "support/TextFiles.h"

namespace {

// An asset tree whose worlds are named after their files and run one journaling system, so a
// test sees which world was loaded and that its systems got "Init".
class DebugWorldKeysTest : public ::testing::Test {
protected:
    // folder is declared before workingDirectory, so the directory exists before the working
    // directory moves into it.
    DebugWorldKeysTest() : workingDirectory(folder.Path()) {
        std::filesystem::create_directories("assets/Worlds");
        for (const char* name : {"GameOver", "MurkvaleLevelOne", "MurkvaleLevelTwo",
                                 "MurkvaleLevelThree", "Win", "Intro"}) {
            // The "World Name" matches the file, so GetName shows which file was loaded, and the
            // empty entity list gives the zero count checked below.
            WriteText(std::string("assets/Worlds/") + name + ".world",
                      std::string(R"({"value0": {"value0": 3, "World Name": ")") + name +
                          R"(", "value1": 0, "value2": 0, "Systems": ["EarlySystem"],
                          "Entities": []}})");
        }
        // The journal outlives each test, so earlier entries are cleared.
        Journal().clear();
    }
    // Input state is held by free functions, so keys left down here would still be down in the
    // next test.
    ~DebugWorldKeysTest() override {
        for (int key :
             {GLFW_KEY_LEFT_CONTROL, GLFW_KEY_LEFT_ALT, GLFW_KEY_1, GLFW_KEY_2, GLFW_KEY_W}) {
            HandleKeyEvent(key, GLFW_RELEASE, false);
        }
        EndInputFrame();
    }

    static void Press(int key) { HandleKeyEvent(key, GLFW_PRESS, true); }
    static void Release(int key) { HandleKeyEvent(key, GLFW_RELEASE, false); }

    // One frame as the game's loop runs it: the keys only while both modifiers are held.
    void Frame() {
        if (AreDebugWorldModifiersHeld()) HandleDebugWorldKeys(world);
        EndInputFrame();
    }

    TemporaryFolder folder;
    ScopedWorkingDirectory workingDirectory;
    World world{"Hello"};
};

TEST_F(DebugWorldKeysTest, EachKeyLoadsItsWorldAndInitialisesItsSystems) {
    Press(GLFW_KEY_LEFT_CONTROL);
    Press(GLFW_KEY_LEFT_ALT);
    const struct {
        int key;
        const char* world;
    } cases[] = {{GLFW_KEY_L, "GameOver"},
                 {GLFW_KEY_1, "MurkvaleLevelOne"},
                 {GLFW_KEY_2, "MurkvaleLevelTwo"},
                 {GLFW_KEY_3, "MurkvaleLevelThree"},
                 {GLFW_KEY_W, "Win"},
                 {GLFW_KEY_I, "Intro"}};
    for (const auto& entry : cases) {
        // Cleared for each key, so back() is this load's Init; from the second key on, the
        // previous world's Exit comes before it.
        Journal().clear();
        Press(entry.key);
        Frame();
        Release(entry.key);
        EXPECT_EQ(world.GetName(), entry.world);
        EXPECT_EQ(Journal().back(), "EarlySystem.Init") << entry.world;
        EXPECT_EQ(world.GetEntityManager().GetEntityList().GetEntities().size(), 0u);
    }
}

TEST_F(DebugWorldKeysTest, OneModifierAloneDoesNothing) {
    // Each modifier is tried alone with key 1; the release and the extra frame clear it before the
    // next one.
    for (int modifier : {GLFW_KEY_LEFT_CONTROL, GLFW_KEY_LEFT_ALT}) {
        Press(modifier);
        Press(GLFW_KEY_1);
        Frame();
        Release(GLFW_KEY_1);
        Release(modifier);
        Frame();
    }
    EXPECT_EQ(world.GetName(), "Hello");
    EXPECT_TRUE(Journal().empty());
}

TEST_F(DebugWorldKeysTest, TwoKeysInOneFrameLoadBothInListOrderAndTheLastStays) {
    Press(GLFW_KEY_LEFT_CONTROL);
    Press(GLFW_KEY_LEFT_ALT);
    Press(GLFW_KEY_W);
    // W and 1 go down in the same frame: 1 comes first in the handler's order, so Win is loaded
    // last and stays, with Exit between the two Inits.
    Press(GLFW_KEY_1);
    Frame();
    EXPECT_EQ(world.GetName(), "Win");
    EXPECT_EQ(Journal(), (std::vector<std::string>{"EarlySystem.Init", "EarlySystem.Exit",
                                                   "EarlySystem.Init"}));
}

TEST_F(DebugWorldKeysTest, AHeldKeyLoadsOnceUntilPressedAgain) {
    Press(GLFW_KEY_LEFT_CONTROL);
    Press(GLFW_KEY_LEFT_ALT);
    Press(GLFW_KEY_2);
    Frame();
    // The key is still down but no longer newly pressed, so these frames load nothing.
    Frame();
    Frame();
    EXPECT_EQ(Journal(), std::vector<std::string>{"EarlySystem.Init"});

    Release(GLFW_KEY_2);
    Frame();
    Press(GLFW_KEY_2);
    Frame();
    // The second press gives Exit and Init, which adds 2 to the single earlier Init.
    EXPECT_EQ(Journal().size(), 3u);
}

TEST_F(DebugWorldKeysTest, RefusedWorldKeepsTheRunningOneWithoutInit) {
    Press(GLFW_KEY_LEFT_CONTROL);
    Press(GLFW_KEY_LEFT_ALT);
    Press(GLFW_KEY_1);
    Frame();
    Release(GLFW_KEY_1);
    // A missing file and a refused one (an unregistered component).
    const char* const contents[] = {
        nullptr,
        R"({"value0": {"value0": 3, "World Name": "Win", "value1": 0, "value2": 0,
             "Systems": ["EarlySystem"],
             "Entities": [{"Is Archetype?": false, "Entity Name": "Ghost",
                           "Data": [{"type": "NoSuchComponent"}]}]}})",
    };
    for (const char* content : contents) {
        // With a null content the file stays deleted, so the load finds nothing.
        std::filesystem::remove("assets/Worlds/Win.world");
        if (content) WriteText("assets/Worlds/Win.world", content);
        Journal().clear();
        Press(GLFW_KEY_W);
        Frame();
        Release(GLFW_KEY_W);
        Frame();
        EXPECT_EQ(world.GetName(), "MurkvaleLevelOne");
        // The world loaded by key 1 keeps running, with neither an Exit nor a new Init.
        EXPECT_TRUE(Journal().empty()) << "no Exit and no Init of the running world's systems";
    }
}

}  // namespace
