#include "apps/editor/GuiInputQueue.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
#include <backends/imgui_impl_glfw.h>

#include <algorithm>
#include <unordered_set>
#include <utility>

#include "engine/core/Input.h"

namespace Editor {

namespace {

constexpr int GuiKeyCount = static_cast<int>(sizeof(ImGuiIO::KeysDown) / sizeof(bool));

bool IsModifier(int key) {
    switch (key) {
        case GLFW_KEY_LEFT_CONTROL:
        case GLFW_KEY_RIGHT_CONTROL:
        case GLFW_KEY_LEFT_SHIFT:
        case GLFW_KEY_RIGHT_SHIFT:
        case GLFW_KEY_LEFT_ALT:
        case GLFW_KEY_RIGHT_ALT:
        case GLFW_KEY_LEFT_SUPER:
        case GLFW_KEY_RIGHT_SUPER:
            return true;
        default:
            return false;
    }
}

// A key the GUI's text fields act on by its press (Backspace, Delete, Enter, the arrows...): the
// GUI types a frame's characters before it acts on such keys. The letters it maps serve chords
// only, which type nothing.
bool EditsText(const ImGuiIO& io, int key) {
    const int* map = io.KeyMap;
    for (int named = 0; named < ImGuiKey_COUNT; ++named) {
        const bool letter = named >= ImGuiKey_A && named <= ImGuiKey_Z;
        if (!letter && map[named] == key) return true;
    }
    return false;
}

bool MovesFocus(const ImGuiIO& io, int key) {
    return key == io.KeyMap[ImGuiKey_Tab];
}

void SetGuiKey(ImGuiIO& io, int key, bool down) {
    io.KeysDown[key] = down;
    io.KeyCtrl = io.KeysDown[GLFW_KEY_LEFT_CONTROL] || io.KeysDown[GLFW_KEY_RIGHT_CONTROL];
    io.KeyShift = io.KeysDown[GLFW_KEY_LEFT_SHIFT] || io.KeysDown[GLFW_KEY_RIGHT_SHIFT];
    io.KeyAlt = io.KeysDown[GLFW_KEY_LEFT_ALT] || io.KeysDown[GLFW_KEY_RIGHT_ALT];
    io.KeySuper = false;
}

// The GUI back-end keeps its state in the current GUI; before it is set up or after it ended,
// there is none to forward to.
bool HasGuiBackEnd() {
    return ImGui::GetCurrentContext() != nullptr && ImGui::GetIO().BackendPlatformUserData;
}

void OnKey(GLFWwindow* window, int key, int scancode, int action, int mods) {
    KeyCallback(window, key, scancode, action, mods);
    if (ImGui::GetCurrentContext() != nullptr) GetGuiInputQueue().Key(key, action);
}

void OnMouseButton(GLFWwindow* window, int button, int action, int mods) {
    MouseButtonCallback(window, button, action, mods);
    if (ImGui::GetCurrentContext() == nullptr) return;
    double x = 0.0;
    double y = 0.0;
    glfwGetCursorPos(window, &x, &y);
    GetGuiInputQueue().MouseButton(button, action == GLFW_PRESS,
                                   ImVec2(static_cast<float>(x), static_cast<float>(y)),
                                   glfwGetTime());
}

void OnCharacter(GLFWwindow*, unsigned int character) {
    if (ImGui::GetCurrentContext() != nullptr) GetGuiInputQueue().Character(character);
}

void OnScroll(GLFWwindow* window, double x, double y) {
    if (HasGuiBackEnd()) ImGui_ImplGlfw_ScrollCallback(window, x, y);
}

void OnFocus(GLFWwindow* window, int focused) {
    if (HasGuiBackEnd()) ImGui_ImplGlfw_WindowFocusCallback(window, focused);
}

void OnCursorEnter(GLFWwindow* window, int entered) {
    if (HasGuiBackEnd()) ImGui_ImplGlfw_CursorEnterCallback(window, entered);
}

}  // namespace

struct GuiInputQueue::FrameTaken {
    std::unordered_set<int> keys;
    std::unordered_set<int> buttons;
    // A press of a key other than a modifier, of a button, or a typed character.
    bool pressOrCharacter = false;
    bool textEditingKey = false;
    bool buttonChanged = false;
    // The frame before took Tab, whose focus moves in this one: what it hands over must not reach
    // the field that is losing the focus.
    bool focusMoving = false;
};

void GuiInputQueue::Key(int key, int action) {
    if (key < 0 || key >= GuiKeyCount || action == GLFW_REPEAT) return;
    events.push_back({Kind::Key, key, action == GLFW_PRESS, ImVec2(), -1.0});
}

void GuiInputQueue::MouseButton(int button, bool down, ImVec2 cursor, double time) {
    if (button < 0 || button >= ImGuiMouseButton_COUNT) return;
    events.push_back({Kind::Button, button, down, cursor, time});
}

void GuiInputQueue::Character(unsigned int character) {
    events.push_back({Kind::Character, static_cast<int>(character), true, ImVec2(), -1.0});
}

bool GuiInputQueue::WaitsForNextFrame(const Event& event, const FrameTaken& taken) {
    const bool release = event.kind == Kind::Key && !event.down;
    if (taken.focusMoving && !release) return true;
    switch (event.kind) {
        case Kind::Key:
            if (taken.keys.count(event.code) != 0) return true;
            if (IsModifier(event.code)) return taken.pressOrCharacter;
            return false;
        case Kind::Button:
            return taken.buttons.count(event.code) != 0;
        case Kind::Character:
            return taken.textEditingKey;
    }
    return false;
}

void GuiInputQueue::Apply(const Event& event, FrameTaken& taken, ImGuiIO& io) {
    switch (event.kind) {
        case Kind::Key:
            taken.keys.insert(event.code);
            SetGuiKey(io, event.code, event.down);
            if (event.down && !IsModifier(event.code)) taken.pressOrCharacter = true;
            if (event.down && EditsText(io, event.code)) taken.textEditingKey = true;
            if (event.down && MovesFocus(io, event.code)) focusMovesNextFrame = true;
            break;
        case Kind::Button:
            taken.buttons.insert(event.code);
            buttonsDown[event.code] = event.down;
            lastButtonCursor = event.cursor;
            taken.buttonChanged = true;
            if (event.down) {
                taken.pressOrCharacter = true;
                TimeClickAsItCame(event, io);
            }
            break;
        case Kind::Character:
            io.AddInputCharacter(static_cast<unsigned int>(event.code));
            taken.pressOrCharacter = true;
            break;
    }
}

// The GUI counts the press as one more of a run of clicks (the second a double-click, the third a
// triple-click) when its frame clock, at the frame about to begin, is less than the double-click
// time past the click it noted last, and notes this one; the note is set back so that the clock
// reads the time between the presses as they came. A quick click after a double-click is the
// run's third, never a second double-click.
void GuiInputQueue::TimeClickAsItCame(const Event& press, ImGuiIO& io) {
    const double previous = std::exchange(lastPressTime[press.code], press.time);
    if (press.time < 0.0 || previous < 0.0) return;
    double& noted = io.MouseClickedTime[press.code];
    noted = ImGui::GetTime() + io.DeltaTime - (press.time - previous);
}

bool GuiInputQueue::ButtonEventWaits() const {
    return std::any_of(events.begin(), events.end(),
                       [](const Event& event) { return event.kind == Kind::Button; });
}

void GuiInputQueue::FeedFrame(ImGuiIO& io) {
    FrameTaken taken;
    taken.focusMoving = std::exchange(focusMovesNextFrame, false);
    while (!events.empty() && !WaitsForNextFrame(events.front(), taken)) {
        Apply(events.front(), taken, io);
        events.pop_front();
    }
    std::copy(std::begin(buttonsDown), std::end(buttonsDown), io.MouseDown);
    if (taken.buttonChanged || ButtonEventWaits()) io.MousePos = lastButtonCursor;
}

void GuiInputQueue::Clear() {
    events.clear();
    focusMovesNextFrame = false;
    std::fill(std::begin(buttonsDown), std::end(buttonsDown), false);
    std::fill(std::begin(lastPressTime), std::end(lastPressTime), -1.0);
}

GuiInputQueue& GetGuiInputQueue() {
    static GuiInputQueue queue;
    return queue;
}

void InstallGuiInputCallbacks(GLFWwindow* window) {
    glfwSetKeyCallback(window, OnKey);
    glfwSetMouseButtonCallback(window, OnMouseButton);
    glfwSetCharCallback(window, OnCharacter);
    glfwSetScrollCallback(window, OnScroll);
    glfwSetWindowFocusCallback(window, OnFocus);
    glfwSetCursorEnterCallback(window, OnCursorEnter);
}

}  // namespace Editor
