#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>
#include <imgui.h>

#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Log.h"

namespace {

class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetInput();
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

// Events arrive between frames; each frame asks whether the key is down and went down, then ends.
// Every press counts once, on the first frame after it that has not counted an earlier one, however
// soon the key is let go; a held key goes down once.
TEST_F(InputTest, EveryPressCountsOnceOnTheNextFrame) {
    enum Event { P, R, Repeat };
    struct Frame {
        std::vector<Event> events;
        bool down;
        bool triggered;
    };
    struct Case {
        const char* name;
        std::vector<Frame> frames;
    };
    const std::vector<Case> cases = {
        {"shorter than a frame", {{{P, R}, true, true}, {{}, false, false}}},
        {"held across frames",
         {{{P}, true, true}, {{Repeat}, true, false}, {{}, true, false}, {{R}, false, false}}},
        {"released in a later frame, pressed again",
         {{{P}, true, true}, {{R}, false, false}, {{P}, true, true}}},
        {"held, released and pressed again between frames",
         {{{P}, true, true}, {{R, P}, true, true}, {{}, true, false}}},
        {"press, release, press within one frame",
         {{{P, R, P}, true, true}, {{}, true, true}, {{}, true, false}, {{R}, false, false}}},
        {"two short presses within one frame",
         {{{P, R, P, R}, true, true}, {{}, true, true}, {{}, false, false}}},
    };
    const auto send = [](int code, bool mouse, Event event) {
        const bool down = event != R;
        if (mouse) {
            HandleMouseButtonEvent(code, down);
        } else {
            HandleKeyEvent(code,
                           event == P   ? GLFW_PRESS
                           : event == R ? GLFW_RELEASE
                                        : GLFW_REPEAT,
                           down);
        }
    };
    for (const Case& c : cases) {
        for (const bool mouse : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (mouse ? " (mouse button)" : " (key)"));
            ResetInput();
            const int code = mouse ? GLFW_MOUSE_BUTTON_LEFT : GLFW_KEY_M;
            for (std::size_t frame = 0; frame < c.frames.size(); ++frame) {
                SCOPED_TRACE(frame);
                for (Event event : c.frames[frame].events) send(code, mouse, event);
                EXPECT_EQ(IsKeyDown(code), c.frames[frame].down);
                EXPECT_EQ(IsKeyJustPressed(code), c.frames[frame].triggered);
                EXPECT_EQ(IsKeyJustPressed(code), c.frames[frame].triggered);
                EndInputFrame();
            }
        }
    }
}

TEST_F(InputTest, ResetLetsGoOfEveryKeyAndForgetsPresses) {
    Press(GLFW_KEY_N);
    HandleMouseButtonEvent(GLFW_MOUSE_BUTTON_LEFT, true);
    SetInputEnabled(false);
    ResetInput();
    EXPECT_FALSE(IsKeyDown(GLFW_KEY_N));
    EXPECT_FALSE(IsKeyJustPressed(GLFW_MOUSE_BUTTON_LEFT));
    EXPECT_EQ(GetLastKeyPressed(), 0);
    Press(GLFW_KEY_N);
    EXPECT_TRUE(IsKeyJustPressed(GLFW_KEY_N));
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

// The GUI's frames as the editor runs them: short presses held, then the GUI's own new frame.
class GuiFrameInputTest : public InputTest {
protected:
    void SetUp() override {
        InputTest::SetUp();
        context = ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.DisplaySize = ImVec2(640.0f, 480.0f);
        io.DeltaTime = 1.0f / 60.0f;
        unsigned char* pixels = nullptr;
        int width = 0;
        int height = 0;
        io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    }
    void TearDown() override { ImGui::DestroyContext(context); }

    // One GUI frame; checks runs within it, where the editor draws its windows. Key events come
    // between frames, as the window's events do.
    template <class Checks>
    static void Frame(Checks checks) {
        HoldShortPressesForGui();
        ImGui::NewFrame();
        checks();
        ImGui::EndFrame();
    }

    ImGuiContext* context = nullptr;
};

// Keys pressed and let go between two GUI frames read as down, with their modifiers, for the whole
// of the next frame and up from the one after; a key still held stays down. Modifiers let go in the
// middle of a frame would break the GUI's own check that they match the frame's modifier flags,
// which ends the program at its next text field.
TEST_F(GuiFrameInputTest, ShortPressesStayDownForTheWholeOfTheNextGuiFrame) {
    struct Case {
        const char* name;
        std::vector<int> heldThrough;
        std::vector<int> shortPresses;
        int expectedMods;
    };
    const Case cases[] = {
        {"ctrl+s both let go", {}, {GLFW_KEY_LEFT_CONTROL, GLFW_KEY_S}, ImGuiKeyModFlags_Ctrl},
        {"s under a held ctrl", {GLFW_KEY_RIGHT_CONTROL}, {GLFW_KEY_S}, ImGuiKeyModFlags_Ctrl},
        {"a typed capital", {}, {GLFW_KEY_LEFT_SHIFT, GLFW_KEY_P}, ImGuiKeyModFlags_Shift},
        {"alt tapped alone", {}, {GLFW_KEY_LEFT_ALT}, ImGuiKeyModFlags_Alt},
    };
    ImGuiIO& io = ImGui::GetIO();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int key : c.heldThrough) Press(key);
        for (int key : c.shortPresses) Press(key);
        for (auto key = c.shortPresses.rbegin(); key != c.shortPresses.rend(); ++key) {
            Release(*key);
        }
        const int last = c.shortPresses.back();
        Frame([&] {
            EXPECT_TRUE(ImGui::IsKeyPressed(last, false));
            EXPECT_TRUE(io.KeysDown[last]);
            EXPECT_EQ(io.KeyMods, c.expectedMods);
            // What the editor draws reads the modifiers as the frame's flags have them.
            EXPECT_EQ(io.KeyCtrl, (c.expectedMods & ImGuiKeyModFlags_Ctrl) != 0);
            EXPECT_EQ(io.KeyShift, (c.expectedMods & ImGuiKeyModFlags_Shift) != 0);
            EXPECT_EQ(io.KeyAlt, (c.expectedMods & ImGuiKeyModFlags_Alt) != 0);
        });
        Frame([&] {
            EXPECT_FALSE(io.KeysDown[last]);
            EXPECT_TRUE(ImGui::IsKeyReleased(last));
            EXPECT_EQ(io.KeyMods, c.heldThrough.empty() ? 0 : ImGuiKeyModFlags_Ctrl);
            for (int key : c.heldThrough) EXPECT_TRUE(io.KeysDown[key]);
        });
        for (int key : c.heldThrough) Release(key);
        Frame([&] { EXPECT_EQ(io.KeyMods, 0); });
    }
}

}  // namespace
