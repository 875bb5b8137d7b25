#pragma once

// The program's one application window and its OpenGL 4.5 core context. Free functions over
// module state; every call runs on the thread that created the window.

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

struct GLFWwindow;
struct GLFWmonitor;
struct GLFWvidmode;

// The application window; null until Window::Create succeeds and again after Window::Shutdown.
// The frame loops test glfwWindowShouldClose on it.
extern GLFWwindow* mainWindow;

namespace Window {

// Creates the window with its context current, the GL entry points loaded, the icon, the custom
// cursor and the input callbacks. The editor's window is ordinary and resizable, at the given size
// and title. The game's is titled "Wyrmgate", not resizable, held at 16:9, full screen on the
// primary monitor at its current mode (in an ordinary window of half the given size when the
// display reports no monitor or mode), keeps half the given size for leaving full screen, and
// pauses the game while it lacks the focus (OnWindowFocus). Returns false, with the reason written
// out, when the window cannot be made or the context is below OpenGL 4.5; the window system is then
// shut down again and the caller ends the program with exit code 1.
[[nodiscard]] bool Create(int width, int height, const char* title);

// Destroys the custom cursor and the window system. mainWindow becomes null.
void Shutdown();

// Stores the title; the window shows it at the next PollEvents, so of several titles set between
// two polls only the last is shown.
void SetTitle(const std::string& title);
// The title last given to SetTitle (empty before the first), not what the window shows yet.
const std::string& GetTitle();

// Clears the colour and depth buffers of the bound framebuffer.
void Clear(const glm::vec4& colour);
void RequestClose();
// The drawable area's size as the window system last reported it: at the window's creation, then
// at each resize that PollEvents hands on (a size asked for shows from the poll that brings it).
glm::vec2 GetFramebufferSize();
void SetCursorHidden(bool hidden);
// Runs the window callbacks (input, resize), then shows a pending title.
void PollEvents();
void SwapBuffers();

// Full screen on the monitor the window overlaps most (the primary monitor when it overlaps none),
// at that monitor's current video mode; windowed again at the size it had, centred on the
// rectangle of that monitor's size at the desktop origin. Nothing happens when already so.
void SetFullscreen(bool fullscreen);
bool IsFullscreen();
// The monitor that overlaps the window most, the first listed on a tie; null when none does.
GLFWmonitor* GetCurrentMonitor(GLFWwindow* window);

// The framebuffer-size callback: the viewport and GetFramebufferSize follow the drawable area.
void OnFramebufferResize(GLFWwindow* window, int width, int height);

struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The index of the rectangle in monitors that overlaps window most (the first on a tie), or -1
// when none overlaps it.
int FindMostOverlapped(const Rect& window, const std::vector<Rect>& monitors);

// Where a window of windowSize goes to sit centred on a monitor of monitorSize placed at the
// desktop origin; each half is rounded toward zero before the subtraction.
glm::ivec2 CenteredPosition(glm::ivec2 monitorSize, glm::ivec2 windowSize);

#ifndef VONN_EDITOR
// Where the game's window starts: full screen on monitor at mode from the desktop origin, or, when
// the display reports no monitor or no mode, an ordinary window of the windowed size there.
void PlaceAtStart(GLFWwindow* window, GLFWmonitor* monitor, const GLFWvidmode* mode);
#endif

}  // namespace Window
