#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>
#include <imgui.h>

#include <string>

#include "engine/core/Input.h"
#include "engine/core/Log.h"

namespace {

// The key tables are process-wide: each test works on keys of its own.
class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetInputEnabled(true);
        ClearLastKeyPressed();
        TakeLogText();
    }

    static void Press(int key) { HandleKeyEvent(key, GLFW_PRESS, true); }
    static void Release(int key) { HandleKeyEvent(key, GLFW_RELEASE, false); }
};

TEST_F(InputTest, KeyIsTriggeredForTheWholeFrameItWentDownThenHeld) {
    const int key = GLFW_KEY_G;
    EXPECT_FALSE(IsKeyDown(key));

    Press(key);
    EXPECT_TRUE(IsKeyDown(key));
    EXPECT_TRUE(IsKeyTriggered(key));
    EXPECT_TRUE(IsKeyTriggered(key));
    EXPECT_TRUE(IsKeyJustPressed(key));

    EndInputFrame();
    HandleKeyEvent(key, GLFW_REPEAT, true);
    EXPECT_TRUE(IsKeyDown(key));
    EXPECT_FALSE(IsKeyTriggered(key));
    EXPECT_FALSE(IsKeyJustPressed(key));

    Release(key);
    EXPECT_FALSE(IsKeyDown(key));
    EndInputFrame();
    EXPECT_FALSE(IsKeyDown(key));
}

TEST_F(InputTest, KeyPressedAndReleasedWithinOnePollIsNeverSeen) {
    const int key = GLFW_KEY_B;
    Press(key);
    Release(key);
    EXPECT_FALSE(IsKeyDown(key));
    EXPECT_FALSE(IsKeyTriggered(key));
}

TEST_F(InputTest, DisabledInputAnswersFalseWhileTheTablesFollowTheEvents) {
    const int key = GLFW_KEY_C;
    SetInputEnabled(false);
    Press(key);
    EXPECT_FALSE(IsKeyDown(key));
    EXPECT_FALSE(IsKeyTriggered(key));
    EXPECT_FALSE(IsKeyJustPressed(key));

    SetInputEnabled(true);
    EXPECT_TRUE(IsKeyDown(key));
    EXPECT_TRUE(IsKeyTriggered(key));
    EndInputFrame();
    EXPECT_TRUE(IsKeyDown(key));
    EXPECT_FALSE(IsKeyTriggered(key));
}

TEST_F(InputTest, NoKeyIsNeverDownAndUnknownKeyEventsAreIgnored) {
    HandleKeyEvent(GLFW_KEY_UNKNOWN, GLFW_PRESS, true);
    EXPECT_FALSE(IsKeyDown(-1));
    EXPECT_FALSE(IsKeyTriggered(-1));
    EXPECT_FALSE(IsKeyJustPressed(-1));
    EXPECT_EQ(GetLastKeyPressed(), 0);
}

TEST_F(InputTest, MouseButtonsShareTheKeyTables) {
    HandleMouseButtonEvent(GLFW_MOUSE_BUTTON_RIGHT, true);
    EXPECT_TRUE(IsKeyDown(GLFW_MOUSE_BUTTON_RIGHT));
    EXPECT_TRUE(IsKeyJustPressed(GLFW_MOUSE_BUTTON_RIGHT));
    EXPECT_EQ(GetLastKeyPressed(), 0);
}

TEST_F(InputTest, TriggeredKeyIsLoggedByItsLowByteEachTime) {
    struct Case {
        int key;
        std::string digits;
    };
    for (const Case& c : {Case{GLFW_KEY_D, "68"}, Case{GLFW_KEY_ESCAPE, "0"},
                          Case{GLFW_MOUSE_BUTTON_MIDDLE, "2"}, Case{GLFW_KEY_KP_0, "64"},
                          Case{GLFW_KEY_F12, "45"}, Case{GLFW_KEY_PAUSE, "28"}, Case{200, "-56"}}) {
        SCOPED_TRACE(c.key);
        HandleKeyEvent(c.key, GLFW_PRESS, true);
        TakeLogText();
        IsKeyJustPressed(c.key);
        EXPECT_EQ(TakeLogText(), "");
        IsKeyTriggered(c.key);
        IsKeyTriggered(c.key);
        const std::string line = "[info] Key " + c.digits + "has been pressed\n";
        EXPECT_EQ(TakeLogText(), line + line);
    }
}

TEST_F(InputTest, LastKeyIsReadOncePerEventOfAnyKind) {
    HandleKeyEvent(GLFW_KEY_E, GLFW_PRESS, true);
    HandleKeyEvent(GLFW_KEY_F, GLFW_RELEASE, false);
    EXPECT_EQ(GetLastKeyPressed(), GLFW_KEY_F);
    EXPECT_EQ(GetLastKeyPressed(), 0);

    HandleKeyEvent(GLFW_KEY_E, GLFW_REPEAT, true);
    ClearLastKeyPressed();
    EXPECT_EQ(GetLastKeyPressed(), 0);
}

TEST_F(InputTest, KeyEventsFeedTheGuiKeyTable) {
    ImGuiContext* context = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();

    HandleKeyEvent(GLFW_KEY_RIGHT_CONTROL, GLFW_PRESS, true);
    HandleKeyEvent(GLFW_KEY_LEFT_SHIFT, GLFW_PRESS, true);
    EXPECT_TRUE(io.KeysDown[GLFW_KEY_RIGHT_CONTROL]);
    EXPECT_TRUE(io.KeyCtrl);
    EXPECT_TRUE(io.KeyShift);
    EXPECT_FALSE(io.KeyAlt);

    HandleKeyEvent(GLFW_KEY_LEFT_SHIFT, GLFW_REPEAT, true);
    EXPECT_TRUE(io.KeyShift);
    HandleKeyEvent(GLFW_KEY_RIGHT_CONTROL, GLFW_RELEASE, false);
    EXPECT_FALSE(io.KeysDown[GLFW_KEY_RIGHT_CONTROL]);
    EXPECT_FALSE(io.KeyCtrl);

    ImGui::DestroyContext(context);
}

}  // namespace
