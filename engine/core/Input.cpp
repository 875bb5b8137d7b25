#include "engine/core/Input.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/FrameTime.h"
#include "engine/core/Log.h"

namespace {

// How long a key was held within the frame's span of time, from the times its events came in.
struct HeldTime {
    // When the key went down, while it is down.
    std::optional<double> since;
    // Seconds of the frame it was held in presses already let go.
    double released = 0.0;
    // It was let go within the frame.
    bool letGo = false;
};

struct InputState {
    // Looking a code up inserts it as up: a code never seen reads as up.
    std::unordered_map<int, bool> down;
    std::unordered_map<int, HeldTime> held;
    // Presses not yet counted by a frame. A press counts on the next frame however soon the key
    // is let go, and a second press before that frame counts on the frame after.
    std::unordered_map<int, int> uncountedPresses;
    // The pointer at each uncounted press of a mouse button, oldest first; a press without a
    // known position holds none.
    std::unordered_map<int, std::deque<std::optional<glm::vec2>>> pressCursors;
    bool enabled = true;
    int lastKey = 0;
    bool lastKeyIsNew = false;
    // Held keys the editor took for its shortcuts: up to the game until let go.
    std::unordered_set<int> takenFromGame;
    // When the last frame ended: the frame's span of time starts there.
    std::optional<double> frameStart;
};

InputState& State() {
    static InputState state;
    return state;
}

bool IsNoKey(int key) {
    return key < 0;
}

bool Answers(int key) {
    return !IsNoKey(key) && State().enabled && State().takenFromGame.count(key) == 0;
}

bool HasUncountedPress(int key) {
    return State().uncountedPresses[key] > 0;
}

bool WentDown(int key) {
    return Answers(key) && HasUncountedPress(key);
}

// A hold that began before the frame counts from the frame's start.
void RecordHeldTime(HeldTime& held, bool down, double now, std::optional<double> frameStart) {
    if (down) {
        held.since = now;
        return;
    }
    if (!held.since) return;
    held.released += std::max(0.0, now - std::max(*held.since, frameStart.value_or(*held.since)));
    held.since.reset();
    held.letGo = true;
}

// A press is a change from up to down, whatever the event's action says: a repeat of a held key
// is none. Answers whether the event was a press.
bool SetKeyState(int key, bool down) {
    InputState& state = State();
    bool& wasDown = state.down[key];
    const bool pressed = down && !wasDown;
    if (pressed) ++state.uncountedPresses[key];
    if (down != wasDown) RecordHeldTime(state.held[key], down, GetRealTime(), state.frameStart);
    wasDown = down;
    if (!down) state.takenFromGame.erase(key);
    return pressed;
}

unsigned long& FrameNumber() {
    static unsigned long frames = 0;
    return frames;
}

}  // namespace

void InitInput(GLFWwindow* window) {
    ResetInput();
    glfwSetInputMode(window, GLFW_STICKY_KEYS, GLFW_FALSE);
    glfwSetKeyCallback(window, KeyCallback);
    glfwSetMouseButtonCallback(window, MouseButtonCallback);
}

void KeyCallback(GLFWwindow* window, int key, int, int action, int) {
    if (IsNoKey(key)) return;
    HandleKeyEvent(key, action, glfwGetKey(window, key) == GLFW_PRESS);
}

void MouseButtonCallback(GLFWwindow* window, int button, int, int) {
    double x = 0.0;
    double y = 0.0;
    glfwGetCursorPos(window, &x, &y);
    HandleMouseButtonEvent(button, glfwGetMouseButton(window, button) == GLFW_PRESS,
                           glm::vec2(static_cast<float>(x), static_cast<float>(y)));
}

void HandleKeyEvent(int key, [[maybe_unused]] int action, bool down) {
    if (IsNoKey(key)) return;
    SetKeyState(key, down);
#ifdef VONN_EDITOR
    InputState& state = State();
    state.lastKey = key;
    state.lastKeyIsNew = true;
#endif
}

void HandleMouseButtonEvent(int button, bool down, std::optional<glm::vec2> cursor) {
    if (SetKeyState(button, down)) State().pressCursors[button].push_back(cursor);
}

bool IsKeyDown(int key) {
    return Answers(key) && (State().down[key] || HasUncountedPress(key));
}

bool IsKeyTriggered(int key) {
    if (!WentDown(key)) return false;
    // The log shows the code's low byte as a signed number, as the key log always has.
    const int lowByte = static_cast<std::int8_t>(static_cast<std::uint8_t>(key & 0xFF));
    LogMessage(0, "Key " + std::to_string(lowByte) + "has been pressed");
    return true;
}

bool IsKeyJustPressed(int key) {
    return WentDown(key);
}

void SetInputEnabled(bool enabled) {
    State().enabled = enabled;
}

std::optional<glm::vec2> GetPressCursor(int button) {
    if (!WentDown(button)) return std::nullopt;
    const auto cursors = State().pressCursors.find(button);
    if (cursors == State().pressCursors.end() || cursors->second.empty()) return std::nullopt;
    return cursors->second.front();
}

// A key let go within the frame was held for part of it. One that went down in the frame and is
// still down counts the whole frame: the frame it is let go in counts only its part, so a hold
// moves at most a frame's rounding further than it lasted, and a frame driven by hand faster than
// real time moves as far as its length says.
float GetKeyHeldShare(int key) {
    if (!Answers(key)) return 0.0f;
    InputState& state = State();
    const HeldTime& held = state.held[key];
    if (!held.letGo) return IsKeyDown(key) ? 1.0f : 0.0f;
    const double now = GetRealTime();
    const double start = state.frameStart.value_or(now);
    if (now <= start) return held.since ? 1.0f : 0.0f;
    double seconds = held.released;
    if (held.since) seconds += std::max(0.0, now - std::max(*held.since, start));
    return static_cast<float>(std::min(1.0, seconds / (now - start)));
}

unsigned long GetInputFrameNumber() {
    return FrameNumber();
}

void EndInputFrame() {
    InputState& state = State();
    for (auto& [key, presses] : state.uncountedPresses) {
        if (presses == 0) continue;
        --presses;
        const auto cursors = state.pressCursors.find(key);
        if (cursors != state.pressCursors.end() && !cursors->second.empty())
            cursors->second.pop_front();
    }
    for (auto& [key, held] : state.held) held = HeldTime{held.since};
    state.frameStart = GetRealTime();
    ++FrameNumber();
}

void ResetInput() {
    State() = InputState();
}

#ifdef VONN_EDITOR
void TakeKeyFromGame(int key) {
    InputState& state = State();
    state.uncountedPresses[key] = 0;
    state.pressCursors.erase(key);
    if (state.down[key]) state.takenFromGame.insert(key);
}

int GetLastKeyPressed() {
    InputState& state = State();
    if (!state.lastKeyIsNew) return 0;
    state.lastKeyIsNew = false;
    return state.lastKey;
}

void ClearLastKeyPressed() {
    State().lastKeyIsNew = false;
}
#endif
