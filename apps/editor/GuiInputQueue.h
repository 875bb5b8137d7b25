#pragma once

#include <imgui.h>

#include <deque>

struct GLFWwindow;

namespace Editor {

// The main window's key, mouse-button and character events, kept in the order they came and handed
// to the GUI between its frames. The GUI knows only what is down at each frame, so the events of
// one slow frame cannot all reach it at once: a key pressed and let go would never be seen down,
// and two presses of one key would be one. Each frame takes the events in order up to the first
// that would undo one taken in that frame (a second change of the same key or button) or change
// the meaning of one (a modifier changed after a press or a typed character, a character typed
// after a text-editing key); the rest wait for the next frames. Tab moves the keyboard focus only
// in the frame after the one that saw it, so that frame is given nothing but key releases. So
// every press is seen, a chord held shorter than a frame is a chord, and typed text keeps its
// order with the editing keys and reaches the field it was typed into.
// Main thread only.
class GuiInputQueue {
public:
    // A key's press or release (GLFW codes and actions); a repeat changes nothing, the GUI repeats
    // held keys itself.
    void Key(int key, int action);
    // A mouse button's press or release at the pointer's place in window pixels, at time seconds on
    // a clock of the caller's (or at no known time, when negative). The GUI tells a double-click
    // by the time between two presses on its frame clock, on which the queue may hand them over
    // further apart than they came: two presses at known times are timed as they came.
    void MouseButton(int button, bool down, ImVec2 cursor, double time = -1.0);
    void Character(unsigned int character);

    // Between the GUI back-end's new frame and the GUI's own: hands the GUI this frame's events.
    // The buttons read as the queue has them; the pointer stands where the last button change
    // handed over was made, as long as that one or a later one is part of what is handed over
    // in this frame or still waits.
    void FeedFrame(ImGuiIO& io);

    bool IsEmpty() const { return events.empty(); }
    // Forgets waiting events and lets go of every button (a new GUI).
    void Clear();

private:
    enum class Kind { Key, Button, Character };
    struct Event {
        Kind kind;
        int code;
        bool down;
        ImVec2 cursor;
        double time;
    };
    // What the frame being fed has taken so far.
    struct FrameTaken;

    static bool WaitsForNextFrame(const Event& event, const FrameTaken& taken);
    void Apply(const Event& event, FrameTaken& taken, ImGuiIO& io);
    bool ButtonEventWaits() const;
    void TimeClickAsItCame(const Event& press, ImGuiIO& io);

    std::deque<Event> events;
    bool buttonsDown[ImGuiMouseButton_COUNT] = {};
    double lastPressTime[ImGuiMouseButton_COUNT] = {-1.0, -1.0, -1.0, -1.0, -1.0};
    ImVec2 lastButtonCursor{0.0f, 0.0f};
    bool focusMovesNextFrame = false;
};

// The editor's one queue, fed by the main window.
GuiInputQueue& GetGuiInputQueue();

// Installs the main window's input callbacks: keys and mouse buttons go to the input layer and to
// the queue, characters to the queue, scroll, focus and the pointer entering or leaving straight to
// the GUI back-end. Called after the back-end was set up without callbacks of its own.
void InstallGuiInputCallbacks(GLFWwindow* window);

}  // namespace Editor
