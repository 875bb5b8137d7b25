#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>
#include <imgui_stdlib.h>

#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "apps/editor/GuiInputQueue.h"
#include "apps/editor/PropertyInspector.h"
#include "apps/editor/WorldDocument.h"
#include "support/HeadlessGui.h"

namespace {

using Editor::GuiInputQueue;

// The GUI's frames as the editor runs them, each fed by the queue first; the events of a test come
// between frames, as the window's do.
class GuiInputQueueTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The keys the GUI's text fields act on, mapped as the GUI back-end maps them.
        ImGuiIO& io = ImGui::GetIO();
        io.KeyMap[ImGuiKey_Tab] = GLFW_KEY_TAB;
        io.KeyMap[ImGuiKey_Backspace] = GLFW_KEY_BACKSPACE;
        io.KeyMap[ImGuiKey_Enter] = GLFW_KEY_ENTER;
        io.KeyMap[ImGuiKey_Escape] = GLFW_KEY_ESCAPE;
        io.KeyMap[ImGuiKey_A] = GLFW_KEY_A;
    }
    // An edit in the inspector's fields marks the editor's document changed: the next test starts
    // on a document as a fresh editor has it.
    void TearDown() override { Editor::CloseDocument(); }

    template <class Content>
    void Frame(Content content) {
        queue.FeedFrame(ImGui::GetIO());
        HeadlessGui::DrawFrame(content);
    }
    void Frame() {
        Frame([] {});
    }

    void Tap(int key) {
        queue.Key(key, GLFW_PRESS);
        queue.Key(key, GLFW_RELEASE);
    }
    void Type(const std::string& letters) {
        for (char letter : letters) {
            const int key = GLFW_KEY_A + (std::toupper(letter) - 'A');
            queue.Key(key, GLFW_PRESS);
            queue.Character(static_cast<unsigned char>(letter));
            queue.Key(key, GLFW_RELEASE);
        }
    }

    HeadlessGui gui;
    GuiInputQueue queue;
};

// Key events that all came within one frame: what the GUI sees of the key, frame by frame. A key
// pressed and let go is down for a frame, each press of a key is a press of its own, and the
// modifiers read as they were when the key went down.
TEST_F(GuiInputQueueTest, EveryPressAndChordReachesTheGui) {
    struct Case {
        const char* name;
        std::vector<int> heldBefore;  // held since an earlier frame
        std::vector<std::pair<int, int>> events;
        int key;
        int expectedPresses;
        int modsAtPress;
    };
    const int C = GLFW_KEY_LEFT_CONTROL;
    const int B = GLFW_KEY_BACKSPACE;
    const int A = GLFW_KEY_A;
    const int P = GLFW_PRESS;
    const int R = GLFW_RELEASE;
    const Case cases[] = {
        {"tap shorter than a frame", {}, {{B, P}, {B, R}}, B, 1, 0},
        {"three taps within one frame",
         {},
         {{B, P}, {B, R}, {B, P}, {B, R}, {B, P}, {B, R}},
         B,
         3,
         0},
        {"chord shorter than a frame",
         {},
         {{C, P}, {A, P}, {A, R}, {C, R}},
         A,
         1,
         ImGuiKeyModFlags_Ctrl},
        {"chord whose modifier went down a frame before",
         {C},
         {{A, P}, {A, R}, {C, R}},
         A,
         1,
         ImGuiKeyModFlags_Ctrl},
        {"modifier pressed after the key", {}, {{A, P}, {C, P}, {A, R}, {C, R}}, A, 1, 0},
    };
    ImGuiIO& io = ImGui::GetIO();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int key : c.heldBefore) queue.Key(key, P);
        Frame();
        for (const auto& [key, action] : c.events) queue.Key(key, action);
        int presses = 0;
        std::vector<int> modsAtPresses;
        for (int frame = 0; frame < 10; ++frame) {
            Frame([&] {
                if (!ImGui::IsKeyPressed(c.key, false)) return;
                ++presses;
                modsAtPresses.push_back(io.KeyMods);
                // What the editor's windows read agrees with the frame's modifier flags.
                EXPECT_EQ(io.KeyCtrl, (io.KeyMods & ImGuiKeyModFlags_Ctrl) != 0);
            });
        }
        EXPECT_EQ(presses, c.expectedPresses);
        EXPECT_EQ(modsAtPresses, std::vector<int>(c.expectedPresses, c.modsAtPress));
        EXPECT_TRUE(queue.IsEmpty());
        EXPECT_FALSE(io.KeysDown[c.key]);
        EXPECT_EQ(io.KeyMods, 0);
    }
}

// A user types into a filter within single frames: what the field holds comes out as typed.
TEST_F(GuiInputQueueTest, TypedTextKeepsItsOrderWithTheEditingKeys) {
    std::string text;
    bool focused = false;
    const auto field = [&] {
        ImGui::SetNextWindowPos(ImVec2(0, 0));
        ImGui::Begin("Filter");
        if (!focused) ImGui::SetKeyboardFocusHere();
        focused = true;
        ImGui::InputText("##Filter", &text);
        ImGui::End();
    };
    const auto framesUntilTaken = [&] {
        for (int frame = 0; frame < 40 && !queue.IsEmpty(); ++frame) Frame(field);
        Frame(field);
    };
    // The field takes the keyboard over its first frames.
    for (int frame = 0; frame < 3; ++frame) Frame(field);
    ASSERT_TRUE(ImGui::GetIO().WantTextInput);

    Type("Wal");
    framesUntilTaken();
    EXPECT_EQ(text, "Wal");

    // Ctrl+A, then the new word typed over the selection.
    queue.Key(GLFW_KEY_LEFT_CONTROL, GLFW_PRESS);
    Tap(GLFW_KEY_A);
    queue.Key(GLFW_KEY_LEFT_CONTROL, GLFW_RELEASE);
    Type("Wall");
    framesUntilTaken();
    EXPECT_EQ(text, "Wall");

    // Backspaces between letters and after them.
    Tap(GLFW_KEY_BACKSPACE);
    Type("l");
    for (int press = 0; press < 4; ++press) Tap(GLFW_KEY_BACKSPACE);
    Type("Do");
    framesUntilTaken();
    EXPECT_EQ(text, "Do");

    // A letter typed while Backspace is held down comes after the Backspace.
    queue.Key(GLFW_KEY_BACKSPACE, GLFW_PRESS);
    Type("c");
    framesUntilTaken();
    queue.Key(GLFW_KEY_BACKSPACE, GLFW_RELEASE);
    framesUntilTaken();
    EXPECT_EQ(text, "Dc");
}

// A click made with its move, a press and a move, and two clicks: each button change lands where
// it was made, in a frame of its own.
TEST_F(GuiInputQueueTest, ButtonChangesLandWhereTheyWereMade) {
    ImGuiIO& io = ImGui::GetIO();
    const ImVec2 pressedAt(100.0f, 120.0f);
    const ImVec2 movedTo(600.0f, 500.0f);
    const auto pointer = [&](ImVec2 now) {
        // The GUI back-end puts the pointer where it is now at every new frame.
        io.MousePos = now;
    };

    queue.MouseButton(ImGuiMouseButton_Left, true, pressedAt);
    pointer(movedTo);
    Frame([&] {
        EXPECT_TRUE(ImGui::IsMouseClicked(ImGuiMouseButton_Left));
        EXPECT_EQ(io.MouseClickedPos[ImGuiMouseButton_Left].x, pressedAt.x);
        EXPECT_EQ(io.MouseClickedPos[ImGuiMouseButton_Left].y, pressedAt.y);
    });
    pointer(movedTo);
    Frame([&] {
        EXPECT_TRUE(ImGui::IsMouseDown(ImGuiMouseButton_Left));
        EXPECT_EQ(io.MousePos.x, movedTo.x);
    });
    queue.MouseButton(ImGuiMouseButton_Left, false, movedTo);
    Frame([&] { EXPECT_TRUE(ImGui::IsMouseReleased(ImGuiMouseButton_Left)); });

    int clicks = 0;
    for (int click = 0; click < 2; ++click) {
        queue.MouseButton(ImGuiMouseButton_Left, true, pressedAt);
        queue.MouseButton(ImGuiMouseButton_Left, false, pressedAt);
    }
    for (int frame = 0; frame < 6; ++frame) {
        pointer(movedTo);
        Frame([&] {
            if (ImGui::IsMouseClicked(ImGuiMouseButton_Left)) ++clicks;
        });
    }
    EXPECT_EQ(clicks, 2);
    EXPECT_FALSE(io.MouseDown[ImGuiMouseButton_Left]);

    // A click that waits behind a key's release: until it is handed over, the pointer stays
    // where the last click was, not where the pointer went after it.
    const ImVec2 clickedAt(300.0f, 40.0f);
    Tap(GLFW_KEY_BACKSPACE);
    queue.MouseButton(ImGuiMouseButton_Left, true, clickedAt);
    queue.MouseButton(ImGuiMouseButton_Left, false, clickedAt);
    pointer(movedTo);
    Frame([&] {
        EXPECT_FALSE(ImGui::IsMouseClicked(ImGuiMouseButton_Left));
        EXPECT_EQ(io.MousePos.x, pressedAt.x);
        EXPECT_EQ(io.MousePos.y, pressedAt.y);
    });
    pointer(movedTo);
    Frame([&] {
        EXPECT_TRUE(ImGui::IsMouseClicked(ImGuiMouseButton_Left));
        EXPECT_EQ(io.MousePos.x, clickedAt.x);
        EXPECT_EQ(io.MousePos.y, clickedAt.y);
    });
}

// Clicks at one place, each pressed some time after the one before by the window's clock, handed
// to the GUI in frames of some length: the second click is a double-click exactly when it came
// within the GUI's double-click time of the first, whatever the frames did to the time between
// them. Quick clicks after a double-click add to its count: none of them is a second
// double-click.
TEST_F(GuiInputQueueTest, ADoubleClickIsTimedByWhenItsPressesCame) {
    struct Case {
        int presses;
        double pressesApart;
        float frameTime;
        std::vector<int> doubleClicks;  // which clicks, counted from 1
    };
    const Case cases[] = {
        {2, 0.1, 1.0f / 60.0f, {2}}, {2, 0.1, 1.0f / 8.0f, {2}}, {2, 0.1, 1.0f / 4.0f, {2}},
        {2, 0.5, 1.0f / 60.0f, {}},  {2, 0.5, 1.0f / 8.0f, {}},  {2, 1.0, 1.0f / 60.0f, {}},
        {4, 0.1, 1.0f / 60.0f, {2}}, {4, 0.1, 1.0f / 8.0f, {2}}, {4, 0.1, 1.0f / 4.0f, {2}},
    };
    ImGuiIO& io = ImGui::GetIO();
    const ImVec2 at(200.0f, 200.0f);
    double now = 10.0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.presses) + " presses " + std::to_string(c.pressesApart) +
                     " s apart in frames of " + std::to_string(c.frameTime) + " s");
        io.DeltaTime = c.frameTime;
        for (int press = 0; press < c.presses; ++press) {
            const double time = now + press * c.pressesApart;
            queue.MouseButton(ImGuiMouseButton_Left, true, at, time);
            queue.MouseButton(ImGuiMouseButton_Left, false, at, time + 0.02);
        }
        int clicks = 0;
        std::vector<int> doubleClicks;
        for (int frame = 0; frame < 3 * c.presses; ++frame) {
            io.MousePos = at;
            Frame([&] {
                if (ImGui::IsMouseClicked(ImGuiMouseButton_Left)) ++clicks;
                if (ImGui::IsMouseDoubleClicked(ImGuiMouseButton_Left)) {
                    doubleClicks.push_back(clicks);
                }
            });
        }
        EXPECT_EQ(clicks, c.presses);
        EXPECT_EQ(doubleClicks, c.doubleClicks);
        // Long enough for the next clicks to start anew.
        now += 5.0;
        io.DeltaTime = 1.0f;
        Frame();
    }
}

// A designer tabs from one field to the next in a frame slower than the GUI's key-repeat delay:
// Tab goes down and up within that frame. Its release reaches the GUI in the very next frame,
// the one in which the focus moves, so Tab is never seen held long enough to repeat, and the
// focus moves by one field only.
TEST_F(GuiInputQueueTest, ATabWithinOneSlowFrameMovesTheFocusByOneField) {
    ImGuiIO& io = ImGui::GetIO();
    std::string fields[3];
    bool focused = false;
    const auto form = [&] {
        ImGui::SetNextWindowPos(ImVec2(0, 0));
        ImGui::Begin("Form");
        if (!focused) ImGui::SetKeyboardFocusHere();
        focused = true;
        for (int field = 0; field < 3; ++field) {
            ImGui::InputText(("##field" + std::to_string(field)).c_str(), &fields[field]);
        }
        ImGui::End();
    };
    for (int frame = 0; frame < 3; ++frame) Frame(form);
    ASSERT_TRUE(io.WantTextInput);

    io.DeltaTime = 1.5f * io.KeyRepeatDelay;
    Tap(GLFW_KEY_TAB);
    Type("x");
    for (int frame = 0; frame < 40 && !queue.IsEmpty(); ++frame) Frame(form);
    Frame(form);
    EXPECT_EQ(fields[0], "");
    EXPECT_EQ(fields[1], "x");
    EXPECT_EQ(fields[2], "");
}

// A designer's edit of a position, as the window sends it: a double-click on the x field, Ctrl+A,
// the x typed, Tab, the y typed and Enter, a step every 50 ms, in slow frames of an eighth and a
// fifth of a second. However many of those events come between two frames, the double-click opens
// the field for typing and each typed number lands in its own field.
TEST_F(GuiInputQueueTest, ANumberEditTakesHoweverManyOfItsStepsComeWithinOneFrame) {
    ImGuiIO& io = ImGui::GetIO();
    glm::vec3 position(-13.0f, -6.0f, 0.0f);
    ImVec2 xField;
    const auto inspector = [&] {
        ImGui::SetNextWindowPos(ImVec2(0, 0));
        ImGui::SetNextWindowSize(ImVec2(400, 200));
        ImGui::Begin("Properties");
        ImGui::SetNextItemWidth(300.0f);
        Editor::DrawVec3("value", &position);
        const ImVec2 fields = ImGui::GetItemRectMin();
        xField = ImVec2(fields.x + 20.0f, fields.y + 5.0f);
        ImGui::End();
    };
    Frame(inspector);

    struct Event {
        enum { Key, Button, Character } kind;
        int code;
        bool down;
    };
    const auto typed = [](const std::string& text, std::vector<Event>& events) {
        for (char c : text) {
            const int key = c == '-'   ? GLFW_KEY_MINUS
                            : c == '.' ? GLFW_KEY_PERIOD
                                       : GLFW_KEY_0 + (c - '0');
            events.push_back({Event::Key, key, true});
            events.push_back({Event::Character, c, true});
            events.push_back({Event::Key, key, false});
        }
    };
    const auto tapped = [](int key, std::vector<Event>& events) {
        events.push_back({Event::Key, key, true});
        events.push_back({Event::Key, key, false});
    };
    const auto edit = [&](const std::string& x, const std::string& y) {
        std::vector<Event> events;
        for (int click = 0; click < 2; ++click) {
            events.push_back({Event::Button, ImGuiMouseButton_Left, true});
            events.push_back({Event::Button, ImGuiMouseButton_Left, false});
        }
        events.push_back({Event::Key, GLFW_KEY_LEFT_CONTROL, true});
        tapped(GLFW_KEY_A, events);
        events.push_back({Event::Key, GLFW_KEY_LEFT_CONTROL, false});
        typed(x, events);
        tapped(GLFW_KEY_TAB, events);
        typed(y, events);
        tapped(GLFW_KEY_ENTER, events);
        return events;
    };
    double now = 0.0;
    const auto send = [&](const Event& event) {
        now += 0.05;
        switch (event.kind) {
            case Event::Key:
                queue.Key(event.code, event.down ? GLFW_PRESS : GLFW_RELEASE);
                break;
            case Event::Button:
                queue.MouseButton(event.code, event.down, xField, now);
                break;
            case Event::Character:
                queue.Character(static_cast<unsigned int>(event.code));
                break;
        }
    };

    int number = 0;
    for (float frameTime : {1.0f / 8.0f, 1.0f / 5.0f}) {
        io.DeltaTime = frameTime;
        for (std::size_t perFrame : {1, 2, 3, 4, 5, 7, 9, 12, 16, 64}) {
            const std::string x = std::to_string(number++) + ".5";
            const std::string y = "-" + std::to_string(number++) + ".25";
            SCOPED_TRACE(std::to_string(perFrame) + " events a frame of " +
                         std::to_string(frameTime) + " s: " + x + ", " + y);
            const std::vector<Event> events = edit(x, y);
            for (std::size_t sent = 0; sent < events.size(); sent += perFrame) {
                for (std::size_t i = sent; i < std::min(sent + perFrame, events.size()); ++i) {
                    send(events[i]);
                }
                io.MousePos = xField;
                Frame(inspector);
            }
            for (int frame = 0; frame < 40 && !queue.IsEmpty(); ++frame) Frame(inspector);
            for (int frame = 0; frame < 4; ++frame) Frame(inspector);
            EXPECT_EQ(position.x, std::stof(x));
            EXPECT_EQ(position.y, std::stof(y));
            EXPECT_EQ(ImGui::GetCurrentContext()->ActiveId, 0u) << "Enter left the field open";
            // A pause between edits, as a person's.
            now += 1.0;
        }
    }
}

}  // namespace
