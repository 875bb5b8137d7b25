#pragma once

// Graphics for GL tests: derive a fixture from GraphicsTest (or call GraphicsTestEnvironment::
// Start()) and the first test of the process starts graphics - a small window under Xvfb with every
// shader in "Shaders" and the built-in textures and meshes. Graphics stay up for the rest of the
// process and are shut down once, after the last test. A test that opens and closes a window of its
// own first calls GiveWayToOwnWindow: the shared graphics go (GLFW ends with that window), and the
// next GraphicsTest starts them again, so a test program run whole passes in any order.

#include <epoxy/gl.h>
// After epoxy, which must come before any GL header.
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <cstdlib>
#include <filesystem>
#include <glm/gtc/type_precision.hpp>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/graphics/DebugDraw.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/MeshManager.h"
#include "engine/graphics/RenderTexture.h"

// Writes pixels read from GL (bottom row first) as a PNG, top row first. stb's flip is
// process-wide: it is put back at once, so a later writer's rows are kept as given.
inline bool WriteBottomUpPng(const std::string& path, int width, int height, int channels,
                             const void* pixels) {
    stbi_flip_vertically_on_write(1);
    const int written =
        stbi_write_png(path.c_str(), width, height, channels, pixels, width * channels);
    stbi_flip_vertically_on_write(0);
    return written != 0;
}

class GraphicsTestEnvironment : public ::testing::Environment {
public:
    static void Start() {
        if (started) return;
        HideNextWindow();
        ASSERT_TRUE(Graphics::Init(320, 180, "Graphics test")) << "graphics did not start";
        started = true;
        KeepWindowOutOfSight();
    }

    // The window a test opens only carries its GL context: hidden, it never takes the keyboard
    // focus from a program that a real-window test drives on the same X screen (CTest runs them
    // side by side under one server), nor shows in that test's screenshots.
    static void HideNextWindow() {
        glfwInit();
        glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
    }

    // The game's form of the window fills the screen whatever was asked, and GLFW maps a window
    // to make it full screen: left so, it would cover the real game that a later test starts, and
    // take its frames and input. It goes back to a small window out of sight.
    static void KeepWindowOutOfSight() {
        GLFWwindow* window = glfwGetCurrentContext();
        if (glfwGetWindowMonitor(window) != nullptr) {
            glfwSetWindowMonitor(window, nullptr, 0, 0, 320, 180, GLFW_DONT_CARE);
        }
        glfwHideWindow(window);
    }

    // For a test that opens a window of its own and ends GLFW with it: one window a process.
    static void GiveWayToOwnWindow() {
        Stop();
        HideNextWindow();
    }

    // Shuts graphics down ahead of the process's end, for a test of the shutdown itself.
    static void Stop() {
        if (!started) return;
        started = false;
        Graphics::Exit();
    }

    void TearDown() override { Stop(); }

private:
    static inline bool started = false;
};

// Registered once per test executable, whichever files include this header.
inline ::testing::Environment* const graphicsTestEnvironment =
    ::testing::AddGlobalTestEnvironment(new GraphicsTestEnvironment);

// The pixels of one colour texture of a generated target, bottom row first, 8 bits a channel.
inline std::vector<glm::u8vec4> ReadTargetPixels(const RenderTexture& target,
                                                 unsigned attachment = 0) {
    std::vector<glm::u8vec4> pixels(static_cast<std::size_t>(target.GetWidth()) *
                                    static_cast<std::size_t>(target.GetHeight()));
    glBindFramebuffer(GL_FRAMEBUFFER, target.GetFramebuffer());
    glReadBuffer(GL_COLOR_ATTACHMENT0 + attachment);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, target.GetWidth(), target.GetHeight(), GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return pixels;
}

class GraphicsTest : public ::testing::Test {
protected:
    // The meshes the test's renderers made stay in the process-wide store until a world load
    // forgets them, which a world built by hand never has. Each is stored under a random name, so
    // left there, they would turn the next test's draws of names aside, and with them every later
    // draw: a knight's hurt pose, where its chase first heads. A mesh the test stored under a name
    // of its own would be saved with every later test's world. They go with the test's world,
    // which the fixture's members destroy before this runs.
    ~GraphicsTest() override {
        std::unordered_set<std::string> made = StoredMeshNames();
        for (const std::string& name : meshesBefore) made.erase(name);
        MeshManager::ForgetMeshes(made);
    }

    // The debug lines a world asks for stay in their process-wide lists until someone empties
    // them: in the editor its scene and game views do, every frame. A test plays worlds without
    // those views, so the lines of an earlier test's worlds (collider outlines of a whole level)
    // would be drawn into this one's pictures. The random draws start as in a fresh process,
    // whatever earlier tests drew.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(GraphicsTestEnvironment::Start());
        DebugDraw::Clear();
        meshesBefore = StoredMeshNames();
        std::srand(1);
    }

    static std::unordered_set<std::string> StoredMeshNames() {
        std::unordered_set<std::string> names;
        for (const auto& [name, mesh] : MeshManager::GetMeshes()) names.insert(name);
        return names;
    }

    static std::vector<glm::u8vec4> ReadPixels(const RenderTexture& target,
                                               unsigned attachment = 0) {
        return ReadTargetPixels(target, attachment);
    }

    // The texture bound to GL_TEXTURE_2D on a texture unit; unit 0 is active afterwards.
    static GLint TextureOnUnit(unsigned unit) {
        GLint bound = -1;
        glActiveTexture(GL_TEXTURE0 + unit);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        glActiveTexture(GL_TEXTURE0);
        return bound;
    }

    // Writes the target's first colour texture, top row first, as an RGB PNG next to the test
    // program for a person to look at.
    static void WritePng(const RenderTexture& target, const std::string& fileName) {
        const int width = target.GetWidth();
        const int height = target.GetHeight();
        std::vector<unsigned char> pixels(static_cast<std::size_t>(width * height * 3));
        glBindFramebuffer(GL_FRAMEBUFFER, target.GetFramebuffer());
        glReadBuffer(GL_COLOR_ATTACHMENT0);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        const auto folder = std::filesystem::read_symlink("/proc/self/exe").parent_path();
        const std::string path = (folder / fileName).string();
        ASSERT_TRUE(WriteBottomUpPng(path, width, height, 3, pixels.data())) << path;
    }

    static glm::u8vec4 ReadPixel(const RenderTexture& target, int x, int y,
                                 unsigned attachment = 0) {
        return ReadPixels(target, attachment)[static_cast<std::size_t>(y * target.GetWidth() + x)];
    }

private:
    std::unordered_set<std::string> meshesBefore;
};
