#include "engine/core/Input.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/core/Log.h"

#ifdef VONN_EDITOR
#include <imgui.h>
#endif

namespace {

struct InputState {
    // Looking a code up inserts it as up: a code never seen reads as up.
    std::unordered_map<int, bool> current;
    std::unordered_map<int, bool> previous;
    bool enabled = true;
    int lastKey = 0;
    bool lastKeyIsNew = false;
};

InputState& State() {
    static InputState state;
    return state;
}

bool IsNoKey(int key) {
    return key < 0;
}

bool WentDown(int key) {
    InputState& state = State();
    if (IsNoKey(key) || !state.enabled) return false;
    return state.current[key] && !state.previous[key];
}

#ifdef VONN_EDITOR
// The GUI reads its own key table; the GUI back-end's callbacks run after these.
void FeedGuiKey(int key, int action) {
    if (!ImGui::GetCurrentContext()) return;
    ImGuiIO& io = ImGui::GetIO();
    constexpr int tableSize = static_cast<int>(sizeof(io.KeysDown) / sizeof(io.KeysDown[0]));
    if (key >= tableSize) return;
    if (action == GLFW_PRESS) io.KeysDown[key] = true;
    if (action == GLFW_RELEASE) io.KeysDown[key] = false;
    io.KeyCtrl = io.KeysDown[GLFW_KEY_LEFT_CONTROL] || io.KeysDown[GLFW_KEY_RIGHT_CONTROL];
    io.KeyShift = io.KeysDown[GLFW_KEY_LEFT_SHIFT] || io.KeysDown[GLFW_KEY_RIGHT_SHIFT];
    io.KeyAlt = io.KeysDown[GLFW_KEY_LEFT_ALT] || io.KeysDown[GLFW_KEY_RIGHT_ALT];
    io.KeySuper = false;
}
#endif

}  // namespace

void InitInput(GLFWwindow* window) {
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
    InputState& state = State();
    state.current[key] = down;
#ifdef VONN_EDITOR
    state.lastKey = key;
    state.lastKeyIsNew = true;
    FeedGuiKey(key, action);
#endif
}

void HandleMouseButtonEvent(int button, bool down) {
    State().current[button] = down;
}

bool IsKeyDown(int key) {
    InputState& state = State();
    if (IsNoKey(key) || !state.enabled) return false;
    return state.current[key];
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
    InputState& state = State();
    state.previous = state.current;
}

#ifdef VONN_EDITOR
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
