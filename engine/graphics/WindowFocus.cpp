/*
 * Pauses the game while its window lacks focus. OnWindowFocus minimises or restores the window and
 * calls Lose or Regain, which share one FocusState; the lost flag makes each loss undone by one
 * gain.
 */
#include "engine/graphics/WindowFocus.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include "engine/core/Audio.h"
#include "engine/core/FrameTime.h"

namespace {

struct FocusState {
    bool lost = false;
    // Holds the time scale that Regain hands back, narrowed to float.
    double keptTimeScale = 1.0;
};

FocusState& State() {
    static FocusState state;
    return state;
}

}  // namespace

namespace WindowFocus {

void Lose() {
    FocusState& state = State();
    if (state.lost) return;
    state.lost = true;
    // Read before the scale is set to zero, since reading it afterwards would keep 0 and leave the
    // game stopped on regain.
    state.keptTimeScale = GetTimeScale();
    Audio::PauseMasterBus();
    SetTimeScale(0.0f);
}

void Regain() {
    FocusState& state = State();
    if (!state.lost) return;
    state.lost = false;
    Audio::ResumeMasterBus();
    SetTimeScale(static_cast<float>(state.keptTimeScale));
}

bool IsLost() {
    return State().lost;
}

}  // namespace WindowFocus

void OnWindowFocus(GLFWwindow* window, int focused) {
    if (focused == 0) {
        glfwIconifyWindow(window);
        WindowFocus::Lose();
        return;
    }
    glfwRestoreWindow(window);
    WindowFocus::Regain();
}
