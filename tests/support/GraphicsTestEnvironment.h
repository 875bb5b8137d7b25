#pragma once

// Graphics for GL tests: derive a fixture from GraphicsTest (or call GraphicsTestEnvironment::
// Start()) and the first test of the process starts graphics - a small window under Xvfb with every
// shader in "Shaders" and the built-in textures and meshes. Graphics stay up for the rest of the
// process and are shut down once, after the last test. Tests that open and close windows of their
// own never share a process with these (CTest runs every test case in its own process).

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <glm/gtc/type_precision.hpp>
#include <vector>

#include "engine/graphics/Graphics.h"
#include "engine/graphics/RenderTexture.h"

class GraphicsTestEnvironment : public ::testing::Environment {
public:
    static void Start() {
        if (started) return;
        ASSERT_TRUE(Graphics::Init(320, 180, "Graphics test")) << "graphics did not start";
        started = true;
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

class GraphicsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(GraphicsTestEnvironment::Start()); }

    // The pixels of one colour texture of a generated target, bottom row first, 8 bits a channel.
    static std::vector<glm::u8vec4> ReadPixels(const RenderTexture& target,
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

    static glm::u8vec4 ReadPixel(const RenderTexture& target, int x, int y,
                                 unsigned attachment = 0) {
        return ReadPixels(target, attachment)[static_cast<std::size_t>(y * target.GetWidth() + x)];
    }
};
