#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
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

// Where each press of a mouse button went down is kept for the frame that counts it, so a click
// that came with its move lands where it was made; two clicks in one frame keep their places.
TEST_F(InputTest, EachPressKeepsWhereItWentDownForTheFrameThatCountsIt) {
    const int left = GLFW_MOUSE_BUTTON_LEFT;
    EXPECT_EQ(GetPressCursor(left), std::nullopt);
    HandleMouseButtonEvent(left, true, glm::vec2(10.0f, 20.0f));
    HandleMouseButtonEvent(left, false, glm::vec2(300.0f, 400.0f));
    HandleMouseButtonEvent(left, true, glm::vec2(30.0f, 40.0f));
    HandleMouseButtonEvent(left, false, glm::vec2(30.0f, 40.0f));
    const unsigned long frame = GetInputFrameNumber();
    EXPECT_EQ(GetPressCursor(left), glm::vec2(10.0f, 20.0f));
    EndInputFrame();
    EXPECT_EQ(GetInputFrameNumber(), frame + 1);
    EXPECT_EQ(GetPressCursor(left), glm::vec2(30.0f, 40.0f));
    EndInputFrame();
    EXPECT_EQ(GetPressCursor(left), std::nullopt);

    // A press without a place, and a held button, give none.
    HandleMouseButtonEvent(left, true);
    EXPECT_TRUE(IsKeyJustPressed(left));
    EXPECT_EQ(GetPressCursor(left), std::nullopt);
    EndInputFrame();
    EXPECT_EQ(GetPressCursor(left), std::nullopt);
}

// A key held through a frame holds it whole; the frame it is let go in counts the part of it the
// key was still down, a press and a release within one frame the time between them, and two taps
// in a frame both. Frames of a tenth of a second on a clock the test turns.
TEST_F(InputTest, TheHeldShareOfAFrameIsTheTimeTheKeyWasDown) {
    static double now = 0.0;
    SetInputClock([] { return now; });
    const int key = GLFW_KEY_H;
    const auto at = [](double seconds) { now = seconds; };
    const struct {
        std::vector<std::pair<double, bool>> events;  // within the frame of 1.0 to 1.1 s
        float share;
    } cases[] = {
        {{}, 0.0f},
        {{{1.02, true}}, 1.0f},  // goes down and stays down: the whole frame
        {{{1.02, true}, {1.06, false}}, 0.4f},
        {{{1.01, true}, {1.02, false}, {1.05, true}, {1.07, false}}, 0.3f},
        {{{1.03, true}, {1.03, false}}, 0.0f},  // handed over together
    };
    for (const auto& test : cases) {
        at(1.0);
        EndInputFrame();
        for (const auto& [time, down] : test.events) {
            at(time);
            HandleKeyEvent(key, down ? GLFW_PRESS : GLFW_RELEASE, down);
        }
        at(1.1);
        EXPECT_NEAR(GetKeyHeldShare(key), test.share, 1e-5) << test.events.size();
        Release(key);
        EndInputFrame();
    }
    // Held from an earlier frame and let go 30 ms into this one: only those 30 ms move, not the
    // time since the press (half a frame before the last one began).
    at(1.95);
    Press(key);
    at(2.0);
    EndInputFrame();
    EXPECT_EQ(GetKeyHeldShare(key), 1.0f);
    at(2.1);
    EndInputFrame();
    at(2.13);
    Release(key);
    at(2.2);
    EXPECT_NEAR(GetKeyHeldShare(key), 0.3f, 1e-5);
    SetInputClock(nullptr);
}

// A world change hands the keys pressed since it began to the next world, the press made in the
// very frame it began among them; earlier presses and mouse clicks stay with the old world.
TEST_F(InputTest, PressesSinceAWorldChangeBeganCountAgainInTheNextWorld) {
    const int early = GLFW_KEY_A;
    const int escape = GLFW_KEY_ESCAPE;
    const int click = GLFW_MOUSE_BUTTON_LEFT;
    Press(early);
    Release(early);
    EndInputFrame();
    const unsigned long leavingSince = GetInputFrameNumber();
    Press(escape);
    Release(escape);
    HandleMouseButtonEvent(click, true);
    HandleMouseButtonEvent(click, false);
    EndInputFrame();
    EndInputFrame();
    ASSERT_FALSE(IsKeyJustPressed(escape));

    CountKeyPressesAgainSince(leavingSince);
    EXPECT_TRUE(IsKeyJustPressed(escape)) << "the press of the frame the change began";
    EXPECT_FALSE(IsKeyJustPressed(early));
    EXPECT_FALSE(IsKeyJustPressed(click));
    EndInputFrame();
    EXPECT_FALSE(IsKeyJustPressed(escape)) << "counted once";
}

}  // namespace
