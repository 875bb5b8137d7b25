#include <gtest/gtest.h>

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
#include <epoxy/gl.h>

#include <filesystem>
#include <string>
#include <vector>

#include "GameEnd.h"
#include "apps/game/Game.h"
#include "apps/game/SpriteFrame.h"
#include "engine/core/FrameTime.h"
#include "engine/core/Input.h"
#include "engine/core/InputAction.h"
#include "engine/core/World.h"
#include "engine/graphics/Window.h"
#include "support/GraphicsTestEnvironment.h"
#include "support/ScopedWorkingDirectory.h"
#include "support/TemporaryFolder.h"
#include "support/TestSystems.h"
#include "support/TextFiles.h"

namespace {

// The game started as the program starts it, from the repository root. Each case starts with no
// key held, as the new window resets the input.
class GameLoopGLTest : public ::testing::Test {
protected:
    void SetUp() override {
        GraphicsTestEnvironment::GiveWayToOwnWindow();
        ASSERT_TRUE(Game::Init());
        ASSERT_TRUE(NoKeyAnswers()) << "a key of an earlier case is still held";
    }
    void TearDown() override {
        SetTimeSource({});
        EndGameInProcess();
    }

    static glm::ivec2 WindowSize() {
        glm::ivec2 size;
        glfwGetWindowSize(mainWindow, &size.x, &size.y);
        return size;
    }
    // No key code or mouse button reads as down or pressed.
    static bool NoKeyAnswers() {
        for (int code = 0; code <= GLFW_KEY_LAST; ++code) {
            if (IsKeyDown(code) || IsKeyJustPressed(code)) return false;
        }
        return true;
    }
    static void Press(int key) { HandleKeyEvent(key, GLFW_PRESS, true); }
    static void Release(int key) { HandleKeyEvent(key, GLFW_RELEASE, false); }
};

TEST_F(GameLoopGLTest, StartsFullScreenOnTheIntroWithoutFadeIn) {
    World& world = *GetCurrentWorld();
    EXPECT_EQ(world.GetName(), "Intro");
    EXPECT_FALSE(world.GetEntityByName("CrossFade").IsValid());
    EXPECT_TRUE(world.GetEntityByName("Camera").IsValid());
    EXPECT_TRUE(Window::IsFullscreen());
    EXPECT_EQ(WindowSize(), glm::ivec2(1920, 1080));
    EXPECT_EQ(glfwGetWindowAttrib(mainWindow, GLFW_RESIZABLE), GLFW_FALSE);
    EXPECT_EQ(GetTimeScale(), 1.0);
}

// A display that reports no monitor or no video mode gets an ordinary window of half the asked
// size instead of a full screen on nothing.
TEST_F(GameLoopGLTest, StartsWindowedWithoutAMonitorOrMode) {
    Window::PlaceAtStart(mainWindow, nullptr, nullptr);
    Window::PollEvents();
    EXPECT_FALSE(Window::IsFullscreen());
    EXPECT_EQ(WindowSize(), glm::ivec2(960, 540));

    Window::PlaceAtStart(mainWindow, glfwGetPrimaryMonitor(), nullptr);
    Window::PollEvents();
    EXPECT_FALSE(Window::IsFullscreen());
}

// What the world's systems see during the frame shows where each step runs: the debug world key
// is handled and the full-screen toggle done before the world update, the key is still new during
// it (the input frame ends after it), and the frame time is measured at the very end.
TEST_F(GameLoopGLTest, FrameRunsItsStepsInOrder) {
    TemporaryFolder folder;
    ScopedWorkingDirectory workingDirectory(folder.Path());
    std::filesystem::create_directories("assets/Worlds");
    WriteText("assets/Worlds/MurkvaleLevelOne.world",
              R"({"value0": {"value0": 3, "World Name": "Level 1", "value1": 0, "value2": 0,
                  "Systems": ["EarlySystem"], "Entities": []}})");
    double now = 100.0;
    SetTimeSource([&] { return now; });

    struct Seen {
        std::string world;
        bool keyNew = false;
        bool fullscreen = true;
    } seen;
    Journal().clear();
    EarlySystem::actions.onUpdate = [&](World& world) {
        seen = {world.GetName(), IsKeyJustPressed(GLFW_KEY_1), Window::IsFullscreen()};
        now += 0.25;
    };
    Press(GLFW_KEY_LEFT_CONTROL);
    Press(GLFW_KEY_LEFT_ALT);
    Press(GLFW_KEY_1);
    Press(GLFW_KEY_F);

    Game::RunFrame(*GetCurrentWorld());
    EarlySystem::actions.onUpdate = {};

    EXPECT_EQ(seen.world, "Level 1");
    EXPECT_EQ(Journal(), (std::vector<std::string>{"EarlySystem.Init", "EarlySystem.Update"}));
    EXPECT_TRUE(seen.keyNew);
    EXPECT_FALSE(seen.fullscreen);
    EXPECT_FALSE(IsKeyJustPressed(GLFW_KEY_1));
    EXPECT_DOUBLE_EQ(GetDeltaTime(), 0.25);
}

TEST_F(GameLoopGLTest, FullScreenKeyTogglesOncePerPress) {
    Press(GLFW_KEY_F);
    Game::RunFrame(*GetCurrentWorld());
    EXPECT_FALSE(Window::IsFullscreen());
    EXPECT_EQ(WindowSize(), glm::ivec2(960, 540));

    Game::RunFrame(*GetCurrentWorld());
    EXPECT_FALSE(Window::IsFullscreen());

    Release(GLFW_KEY_F);
    Game::RunFrame(*GetCurrentWorld());
    Press(GLFW_KEY_F);
    Game::RunFrame(*GetCurrentWorld());
    EXPECT_TRUE(Window::IsFullscreen());
    EXPECT_EQ(WindowSize(), glm::ivec2(1920, 1080));

    // A press let go before the next frame still counts, once.
    Release(GLFW_KEY_F);
    Press(GLFW_KEY_F);
    Release(GLFW_KEY_F);
    Game::RunFrame(*GetCurrentWorld());
    EXPECT_FALSE(Window::IsFullscreen());
    Game::RunFrame(*GetCurrentWorld());
    EXPECT_FALSE(Window::IsFullscreen());
}

// Both modifiers must be held: Left Ctrl or Left Alt alone with a world key does nothing.
TEST_F(GameLoopGLTest, OneModifierDoesNotLoadAWorld) {
    for (int modifier : {GLFW_KEY_LEFT_CONTROL, GLFW_KEY_LEFT_ALT}) {
        SCOPED_TRACE(modifier);
        Press(modifier);
        Press(GLFW_KEY_1);
        Game::RunFrame(*GetCurrentWorld());
        EXPECT_EQ(GetCurrentWorld()->GetName(), "Intro");
        Release(GLFW_KEY_1);
        Release(modifier);
        Game::RunFrame(*GetCurrentWorld());
    }
    // The same presses with both held do load it: the cases above were not refused for another
    // reason.
    Press(GLFW_KEY_LEFT_CONTROL);
    Press(GLFW_KEY_LEFT_ALT);
    Press(GLFW_KEY_1);
    Game::RunFrame(*GetCurrentWorld());
    EXPECT_EQ(GetCurrentWorld()->GetName(), "Level 1");
}

// GLFW reports keys it has no code for as -1 with their scancode. The callback passes them over:
// it asks GLFW nothing about them (GLFW would report an invalid key), and no key, whatever its
// code, reads as down or pressed, neither now nor in the frame after.
TEST_F(GameLoopGLTest, UnknownKeyIsIgnored) {
    static std::vector<int> glfwErrors;
    const auto unknownKey = [](int action) {
        glfwErrors.clear();
        const GLFWerrorfun previous =
            glfwSetErrorCallback([](int code, const char*) { glfwErrors.push_back(code); });
        KeyCallback(mainWindow, GLFW_KEY_UNKNOWN, 135, action, 0);
        glfwSetErrorCallback(previous);
        EXPECT_EQ(glfwErrors, std::vector<int>{});
    };
    unknownKey(GLFW_PRESS);
    EXPECT_TRUE(NoKeyAnswers());
    Game::RunFrame(*GetCurrentWorld());
    EXPECT_TRUE(NoKeyAnswers());
    unknownKey(GLFW_RELEASE);
    EXPECT_EQ(GetCurrentWorld()->GetName(), "Intro");
}

// The timeout overlay has no mesh: prepared with its image and shader, it still draws nothing.
TEST_F(GameLoopGLTest, SpriteFrameWithoutMeshDrawsNothing) {
    SpriteFrame frame(0, 0, 0, 0, 3, 3, "assets/Art/Timeout.jpg", "Timeout test",
                      Graphics::Material());
    frame.Load();
    ASSERT_NE(frame.GetMaterial().GetShader(), nullptr);
    EXPECT_TRUE(frame.GetMaterial().IsEnabled());

    Window::Clear(glm::vec4(1.0f, 0.0f, 1.0f, 1.0f));
    frame.Draw();
    unsigned char pixel[4] = {};
    glReadPixels(100, 100, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    EXPECT_EQ(pixel[0], 255);
    EXPECT_EQ(pixel[1], 0);
    EXPECT_EQ(pixel[2], 255);
}

}  // namespace
