/*
 * Runs the engine's window module against a real GLFW window on X11, with its context loaded
 * through libepoxy. The tests cover the context version, clearing and swapping, resizing, full
 * screen, monitor choice, the title, close requests and key input. The fixture makes a 1280 by 720
 * window before each test and shuts it down after, and tests reach the GLFW handle through the
 * global mainWindow. Keys are sent through the X server, so they arrive by the same poll path as
 * typing on a keyboard.
 */
#include <gtest/gtest.h>

#include <cstdlib>

// GL comes from libepoxy alone, never from the system header GLFW would include.
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
#include <epoxy/gl.h>

// X11 names its window type Window, as our window module's namespace is named.
#define Window X11Window
#define GLFW_EXPOSE_NATIVE_X11
#include <GLFW/glfw3native.h>
#include <X11/keysym.h>
#undef Window

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Window.h"
#include "support/GraphicsTestEnvironment.h"
#include "support/WaitFor.h"

namespace {

class WindowGLTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Every Window::Create in these tests is preceded by this call.
        GraphicsTestEnvironment::GiveWayToOwnWindow();
        ASSERT_TRUE(Window::Create(1280, 720, "Window test"));
    }
    void TearDown() override { Window::Shutdown(); }

    static glm::ivec2 WindowPosition() {
        glm::ivec2 position;
        glfwGetWindowPos(mainWindow, &position.x, &position.y);
        return position;
    }

    static glm::ivec2 WindowSize() {
        glm::ivec2 size;
        glfwGetWindowSize(mainWindow, &size.x, &size.y);
        return size;
    }

    // Sends a key event to the window through the X server, as a keyboard would.
    static void SendKey(KeySym symbol, bool press) {
        Display* display = glfwGetX11Display();
        XKeyEvent event{};
        event.type = press ? KeyPress : KeyRelease;
        event.display = display;
        event.window = glfwGetX11Window(mainWindow);
        event.root = DefaultRootWindow(display);
        // Each event gets a later time than the one before, starting at 1.
        event.time = ++eventTime;
        event.same_screen = True;
        // The keycode comes from the server's current keyboard mapping for the symbol.
        event.keycode = XKeysymToKeycode(display, symbol);
        XSendEvent(display, event.window, True, press ? KeyPressMask : KeyReleaseMask,
                   reinterpret_cast<XEvent*>(&event));
        // XSync waits until the server has handled the send, so the next PollEvents can see the
        // event.
        XSync(display, False);
    }

    static inline Time eventTime = 0;
};

TEST_F(WindowGLTest, OpensA45CoreContextThatClearsAndSwaps) {
    GLint major = 0;
    GLint minor = 0;
    GLint profile = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    glGetIntegerv(GL_CONTEXT_PROFILE_MASK, &profile);
    // The version becomes a two-digit number: 4.5 gives 45 and 3.3 gives 33.
    EXPECT_GE(major * 10 + minor, 45);
    EXPECT_TRUE(profile & GL_CONTEXT_CORE_PROFILE_BIT);
    EXPECT_FALSE(Window::IsFullscreen());
    EXPECT_EQ(Window::GetFramebufferSize(), glm::vec2(1280, 720));

    Window::Clear(glm::vec4(1.0f, 0.0f, 1.0f, 1.0f));
    unsigned char pixel[4] = {};
    // Reads the back buffer after Clear and before the swap; magenta is 255, 0, 255.
    glReadPixels(10, 10, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    EXPECT_EQ(pixel[0], 255);
    EXPECT_EQ(pixel[1], 0);
    EXPECT_EQ(pixel[2], 255);
    Window::SwapBuffers();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    // Calls the resize callback directly, and the viewport must follow it.
    Window::OnFramebufferResize(mainWindow, 640, 360);
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 640);
    EXPECT_EQ(viewport[3], 360);
}

// Once the window system has resized the window, the poll that brings the news makes the size the
// render system draws the frame at the new one.
TEST_F(WindowGLTest, AResizedWindowIsDrawnAtItsNewSize) {
    const glm::ivec2 asked(800, 450);
    glfwSetWindowSize(mainWindow, asked.x, asked.y);
    // The server answers the size after it has sent the resize's event: a poll then brings it.
    const bool resized = WaitFor(
        [&] {
            glm::ivec2 drawable;
            glfwGetFramebufferSize(mainWindow, &drawable.x, &drawable.y);
            return drawable == asked;
        },
        LoadedMachineDeadline, std::chrono::milliseconds(10));
    ASSERT_TRUE(resized) << "the window system did not resize the window";
    // The engine learns of the resize through this poll. Afterwards both its framebuffer size and
    // the render viewport must match the asked size.
    Window::PollEvents();
    EXPECT_EQ(Window::GetFramebufferSize(), glm::vec2(asked));
    EXPECT_EQ(Graphics::GetViewportSize(), glm::vec2(asked));
}

TEST_F(WindowGLTest, GoesFullScreenAndBackToItsSizeCentred) {
    // Asking for windowed mode while already windowed changes nothing.
    Window::SetFullscreen(false);
    EXPECT_FALSE(Window::IsFullscreen());

    Window::SetFullscreen(true);
    Window::PollEvents();
    EXPECT_TRUE(Window::IsFullscreen());
    EXPECT_EQ(WindowSize(), glm::ivec2(1920, 1080));
    // A second request for full screen keeps the window there.
    Window::SetFullscreen(true);
    EXPECT_TRUE(Window::IsFullscreen());

    Window::SetFullscreen(false);
    Window::PollEvents();
    EXPECT_FALSE(Window::IsFullscreen());
    EXPECT_EQ(WindowSize(), glm::ivec2(1280, 720));
    // Back in a window, it is centred again at ((1920 − 1280) / 2, (1080 − 720) / 2) = (320, 180).
    EXPECT_EQ(WindowPosition(), glm::ivec2(320, 180));
}

TEST_F(WindowGLTest, WindowOffEveryMonitorGoesFullScreenOnThePrimaryOne) {
    glfwSetWindowPos(mainWindow, 5000, 5000);
    Window::PollEvents();
    // At (5000, 5000) the window overlaps no monitor, so the switch to full screen falls back to
    // the primary monitor.
    ASSERT_EQ(Window::GetCurrentMonitor(mainWindow), nullptr);

    Window::SetFullscreen(true);
    EXPECT_EQ(glfwGetWindowMonitor(mainWindow), glfwGetPrimaryMonitor());
}

TEST_F(WindowGLTest, TitleIsStoredAtOnceAndCloseIsRequested) {
    // The title starts empty even though Create was given one.
    EXPECT_EQ(Window::GetTitle(), "");
    Window::SetTitle("First");
    Window::SetTitle("Second");
    EXPECT_EQ(Window::GetTitle(), "Second");
    Window::SetTitle(Window::GetTitle());
    Window::PollEvents();
    // Setting the same title again and polling leaves it unchanged.
    EXPECT_EQ(Window::GetTitle(), "Second");

    EXPECT_FALSE(glfwWindowShouldClose(mainWindow));
    Window::RequestClose();
    EXPECT_TRUE(glfwWindowShouldClose(mainWindow));
}

TEST_F(WindowGLTest, KeyFromTheWindowIsNewForOneFrameThenHeld) {
    SendKey(XK_a, true);
    Window::PollEvents();
    EXPECT_TRUE(IsKeyTriggered(GLFW_KEY_A));
    EXPECT_TRUE(IsKeyDown(GLFW_KEY_A));
    EXPECT_EQ(GetLastKeyPressed(), GLFW_KEY_A);
    // EndInputFrame clears the one-frame trigger, while the key stays down until its release
    // arrives.
    EndInputFrame();

    Window::PollEvents();
    EXPECT_FALSE(IsKeyTriggered(GLFW_KEY_A));
    EXPECT_TRUE(IsKeyDown(GLFW_KEY_A));
    EndInputFrame();

    SendKey(XK_a, false);
    Window::PollEvents();
    EXPECT_FALSE(IsKeyDown(GLFW_KEY_A));
}

TEST(WindowCreationGLTest, ContextBelow45IsReportedAsAFailure) {
    // Mesa then offers no context above 3.3, as an old driver would.
    GraphicsTestEnvironment::GiveWayToOwnWindow();
    setenv("MESA_GL_VERSION_OVERRIDE", "3.3", 1);
    // Drains earlier log output so the comparison sees only what Create writes.
    TakeLogText();
    const bool created = Window::Create(320, 200, "Too old");
    // The variable is unset straight after Create so later windows get their normal context.
    unsetenv("MESA_GL_VERSION_OVERRIDE");

    EXPECT_FALSE(created);
    EXPECT_EQ(mainWindow, nullptr);
    EXPECT_EQ(TakeLogText(), "[error] Failed to create GLFW window\n\n");
}

TEST(WindowCreationGLTest, ShutdownForgetsTheWindow) {
    GraphicsTestEnvironment::GiveWayToOwnWindow();
    ASSERT_TRUE(Window::Create(320, 200, "Short-lived"));
    Window::Shutdown();
    EXPECT_EQ(mainWindow, nullptr);
}

}  // namespace
