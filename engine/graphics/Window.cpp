#include "engine/graphics/Window.h"

// GL comes from libepoxy alone, never from the system header GLFW would include.
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
#include <epoxy/gl.h>
#include <stb_image.h>

#include <algorithm>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#ifndef VONN_EDITOR
#include "engine/graphics/WindowFocus.h"
#endif

GLFWwindow* mainWindow = nullptr;

namespace {

constexpr int RequiredGLVersion = 45;
constexpr const char* IconPath = "assets/Extras/WG_Logo.png";
constexpr const char* CursorPath = "assets/Art/UI/QSLA_Wyrmgates_UI_Cursor01.png";
constexpr int CursorHotSpotX = 10;
constexpr int CursorHotSpotY = 7;

struct WindowState {
    std::string title;
    bool titleChanged = false;
    GLFWcursor* cursor = nullptr;
    glm::ivec2 windowedSize{0, 0};
    // As the last resize reported it: asking the window system is a round trip to its server.
    glm::ivec2 framebufferSize{0, 0};
};

WindowState& State() {
    static WindowState state;
    return state;
}

// Decodes an image to RGBA and hands it to use; an image that cannot be read is skipped.
template <class Use>
void WithImage(const char* path, Use use) {
    GLFWimage image{};
    stbi_uc* pixels = stbi_load(path, &image.width, &image.height, nullptr, STBI_rgb_alpha);
    if (!pixels) return;
    image.pixels = pixels;
    use(image);
    stbi_image_free(pixels);
}

void SetIconAndCursor() {
    WithImage(IconPath, [](const GLFWimage& icon) { glfwSetWindowIcon(mainWindow, 1, &icon); });
    WithImage(CursorPath, [](const GLFWimage& image) {
        WindowState& state = State();
        state.cursor = glfwCreateCursor(&image, CursorHotSpotX, CursorHotSpotY);
        glfwSetCursor(mainWindow, state.cursor);
    });
}

void AbandonWindow() {
    glfwTerminate();
    mainWindow = nullptr;
}

Window::Rect WindowRect(GLFWwindow* window) {
    Window::Rect rect;
    glfwGetWindowPos(window, &rect.x, &rect.y);
    glfwGetWindowSize(window, &rect.width, &rect.height);
    return rect;
}

#ifdef VONN_EDITOR
// The editor's window: ordinary and resizable, at the size and title asked for.
GLFWwindow* OpenWindow(int width, int height, const char* title) {
    return glfwCreateWindow(width, height, title, nullptr, nullptr);
}

void InstallFormCallbacks() {}
#else
constexpr const char* GameTitle = "Wyrmgate";
constexpr int AspectWidth = 16;
constexpr int AspectHeight = 9;

// The game's window: not resizable, full screen on the primary monitor at the monitor's current
// mode whatever size was asked for; that size, halved, is what leaving full screen gives. A
// display that reports no monitor or no mode gets the halved size in an ordinary window.
GLFWwindow* OpenWindow(int width, int height, const char*) {
    GLFWmonitor* monitor = glfwGetPrimaryMonitor();
    const GLFWvidmode* mode = monitor ? glfwGetVideoMode(monitor) : nullptr;
    glfwWindowHint(GLFW_RESIZABLE, GLFW_FALSE);
    GLFWwindow* window = glfwCreateWindow(400, 800, GameTitle, nullptr, nullptr);
    if (!window) return nullptr;
    State().windowedSize = glm::ivec2(width / 2, height / 2);
    Window::PlaceAtStart(window, monitor, mode);
    return window;
}

void InstallFormCallbacks() {
    glfwSetWindowAspectRatio(mainWindow, AspectWidth, AspectHeight);
    glfwSetWindowFocusCallback(mainWindow, OnWindowFocus);
}
#endif

// A monitor is needed for its video mode even when the window has been moved off every one.
GLFWmonitor* MonitorForWindow() {
    GLFWmonitor* monitor = Window::GetCurrentMonitor(mainWindow);
    return monitor ? monitor : glfwGetPrimaryMonitor();
}

}  // namespace

namespace Window {

bool Create(int width, int height, const char* title) {
    glfwInit();
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 4);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 5);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    mainWindow = OpenWindow(width, height, title);
    if (!mainWindow) {
        FatalMessage("Failed to create GLFW window\n");
        AbandonWindow();
        return false;
    }
    glfwMakeContextCurrent(mainWindow);
    WindowState& state = State();
    glfwGetFramebufferSize(mainWindow, &state.framebufferSize.x, &state.framebufferSize.y);
    glfwSetFramebufferSizeCallback(mainWindow, OnFramebufferResize);

    // libepoxy resolves entry points on first use; what must hold is the context's version.
    if (!epoxy_is_desktop_gl() || epoxy_gl_version() < RequiredGLVersion) {
        FatalMessage("Failed to initialize GLAD");
        AbandonWindow();
        return false;
    }
    SetIconAndCursor();
    InitInput(mainWindow);
    InstallFormCallbacks();
    return true;
}

void Shutdown() {
    WindowState& state = State();
    if (state.cursor) glfwDestroyCursor(state.cursor);
    state.cursor = nullptr;
    AbandonWindow();
}

void SetTitle(const std::string& title) {
    WindowState& state = State();
    if (&title != &state.title) state.title = title;
    state.titleChanged = true;
}

const std::string& GetTitle() {
    return State().title;
}

// The stencil, which nothing uses, is cleared with the depth that shares its buffer: a software
// renderer clears the whole buffer in one sweep, but must read and write back every pixel to clear
// the depth alone.
void Clear(const glm::vec4& colour) {
    glClearColor(colour.r, colour.g, colour.b, colour.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void RequestClose() {
    // Without a window there is nothing to close, and GLFW must not be handed none.
    if (mainWindow != nullptr) glfwSetWindowShouldClose(mainWindow, GLFW_TRUE);
}

glm::vec2 GetFramebufferSize() {
    return glm::vec2(State().framebufferSize);
}

void SetCursorHidden(bool hidden) {
    glfwSetInputMode(mainWindow, GLFW_CURSOR, hidden ? GLFW_CURSOR_HIDDEN : GLFW_CURSOR_NORMAL);
}

void PollEvents() {
    glfwPollEvents();
    WindowState& state = State();
    if (!state.titleChanged) return;
    glfwSetWindowTitle(mainWindow, state.title.c_str());
    state.titleChanged = false;
}

void SwapBuffers() {
    glfwSwapBuffers(mainWindow);
}

void SetFullscreen(bool fullscreen) {
    if (IsFullscreen() == fullscreen) return;
    GLFWmonitor* monitor = MonitorForWindow();
    const GLFWvidmode* mode = monitor ? glfwGetVideoMode(monitor) : nullptr;
    // Without any monitor (a display that lists none) there is no screen to fill or centre on.
    if (!mode) return;
    WindowState& state = State();
    if (fullscreen) {
        glfwGetWindowSize(mainWindow, &state.windowedSize.x, &state.windowedSize.y);
        glfwSetWindowMonitor(mainWindow, monitor, 0, 0, mode->width, mode->height,
                             mode->refreshRate);
        return;
    }
    const glm::ivec2 position =
        CenteredPosition(glm::ivec2(mode->width, mode->height), state.windowedSize);
    glfwSetWindowMonitor(mainWindow, nullptr, position.x, position.y, state.windowedSize.x,
                         state.windowedSize.y, GLFW_DONT_CARE);
}

bool IsFullscreen() {
    return glfwGetWindowMonitor(mainWindow) != nullptr;
}

GLFWmonitor* GetCurrentMonitor(GLFWwindow* window) {
    int count = 0;
    GLFWmonitor** monitors = glfwGetMonitors(&count);
    std::vector<Rect> rects;
    for (int index = 0; index < count; ++index) {
        Rect rect;
        glfwGetMonitorPos(monitors[index], &rect.x, &rect.y);
        // A monitor whose mode cannot be read keeps an empty rectangle, which overlaps nothing.
        if (const GLFWvidmode* mode = glfwGetVideoMode(monitors[index])) {
            rect.width = mode->width;
            rect.height = mode->height;
        }
        rects.push_back(rect);
    }
    const int found = FindMostOverlapped(WindowRect(window), rects);
    return found < 0 ? nullptr : monitors[found];
}

void OnFramebufferResize(GLFWwindow*, int width, int height) {
    State().framebufferSize = glm::ivec2(width, height);
    glViewport(0, 0, width, height);
}

int FindMostOverlapped(const Rect& window, const std::vector<Rect>& monitors) {
    int best = -1;
    long long bestArea = 0;
    for (std::size_t index = 0; index < monitors.size(); ++index) {
        const Rect& monitor = monitors[index];
        const long long width = std::min(window.x + window.width, monitor.x + monitor.width) -
                                std::max(window.x, monitor.x);
        const long long height = std::min(window.y + window.height, monitor.y + monitor.height) -
                                 std::max(window.y, monitor.y);
        const long long area = width > 0 && height > 0 ? width * height : 0;
        if (area > bestArea) {
            bestArea = area;
            best = static_cast<int>(index);
        }
    }
    return best;
}

glm::ivec2 CenteredPosition(glm::ivec2 monitorSize, glm::ivec2 windowSize) {
    return monitorSize / 2 - windowSize / 2;
}

#ifndef VONN_EDITOR
void PlaceAtStart(GLFWwindow* window, GLFWmonitor* monitor, const GLFWvidmode* mode) {
    glfwSetWindowPos(window, 0, 0);
    if (monitor && mode) {
        glfwSetWindowMonitor(window, monitor, 0, 0, mode->width, mode->height, mode->refreshRate);
        return;
    }
    const glm::ivec2 size = State().windowedSize;
    glfwSetWindowMonitor(window, nullptr, 0, 0, size.x, size.y, GLFW_DONT_CARE);
}
#endif

}  // namespace Window
