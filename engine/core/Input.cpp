#include "engine/core/Input.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Log.h"

#ifdef VONN_EDITOR
#include <imgui.h>
#endif

namespace {

struct InputState {
    // Looking a code up inserts it as up: a code never seen reads as up.
    std::unordered_map<int, bool> down;
    // Presses not yet counted by a frame. A press counts on the next frame however soon the key
    // is let go, and a second press before that frame counts on the frame after.
    std::unordered_map<int, int> uncountedPresses;
    bool enabled = true;
    int lastKey = 0;
    bool lastKeyIsNew = false;
    // Keys of the GUI's table pressed since its last frame, and those held down for its current
    // frame only because they were let go before it.
    std::vector<int> guiPresses;
    std::vector<int> guiHeldForFrame;
    // Held keys the editor took for its shortcuts: up to the game until let go.
    std::unordered_set<int> takenFromGame;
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

// A press is a change from up to down, whatever the event's action says: a repeat of a held key
// is none.
void SetKeyState(int key, bool down) {
    InputState& state = State();
    bool& wasDown = state.down[key];
    if (down && !wasDown) ++state.uncountedPresses[key];
    wasDown = down;
    if (!down) state.takenFromGame.erase(key);
}

#ifdef VONN_EDITOR
bool IsInGuiTable(int key) {
    constexpr int tableSize = static_cast<int>(sizeof(ImGuiIO::KeysDown) / sizeof(bool));
    return key >= 0 && key < tableSize;
}

void SetGuiKey(ImGuiIO& io, int key, bool down) {
    io.KeysDown[key] = down;
    io.KeyCtrl = io.KeysDown[GLFW_KEY_LEFT_CONTROL] || io.KeysDown[GLFW_KEY_RIGHT_CONTROL];
    io.KeyShift = io.KeysDown[GLFW_KEY_LEFT_SHIFT] || io.KeysDown[GLFW_KEY_RIGHT_SHIFT];
    io.KeyAlt = io.KeysDown[GLFW_KEY_LEFT_ALT] || io.KeysDown[GLFW_KEY_RIGHT_ALT];
    io.KeySuper = false;
}

// The GUI reads its own key table; the GUI back-end's callbacks run after these.
void FeedGuiKey(int key, int action) {
    if (!ImGui::GetCurrentContext() || !IsInGuiTable(key)) return;
    ImGuiIO& io = ImGui::GetIO();
    if (action == GLFW_PRESS) {
        SetGuiKey(io, key, true);
        State().guiPresses.push_back(key);
    }
    if (action == GLFW_RELEASE) SetGuiKey(io, key, false);
}
#endif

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
    HandleMouseButtonEvent(button, glfwGetMouseButton(window, button) == GLFW_PRESS);
}

void HandleKeyEvent(int key, [[maybe_unused]] int action, bool down) {
    if (IsNoKey(key)) return;
    SetKeyState(key, down);
#ifdef VONN_EDITOR
    InputState& state = State();
    state.lastKey = key;
    state.lastKeyIsNew = true;
    FeedGuiKey(key, action);
#endif
}

void HandleMouseButtonEvent(int button, bool down) {
    SetKeyState(button, down);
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

void EndInputFrame() {
    for (auto& [key, presses] : State().uncountedPresses) {
        if (presses > 0) --presses;
    }
}

void ResetInput() {
    State() = InputState();
}

#ifdef VONN_EDITOR
void HoldShortPressesForGui() {
    InputState& state = State();
    std::vector<int> heldLastFrame;
    heldLastFrame.swap(state.guiHeldForFrame);
    std::vector<int> presses;
    presses.swap(state.guiPresses);
    if (!ImGui::GetCurrentContext()) return;
    ImGuiIO& io = ImGui::GetIO();
    for (int key : heldLastFrame) {
        if (!state.down[key]) SetGuiKey(io, key, false);
    }
    for (int key : presses) {
        if (io.KeysDown[key]) continue;
        SetGuiKey(io, key, true);
        state.guiHeldForFrame.push_back(key);
    }
}

void TakeKeyFromGame(int key) {
    InputState& state = State();
    state.uncountedPresses[key] = 0;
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
