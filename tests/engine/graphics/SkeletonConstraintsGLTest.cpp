// The constraint fixtures posed and built into meshes by the engine, drawn under the window's GL
// context into an offscreen picture: the bones' boxes lie where the constraints put them. Each
// picture is written beside the test program (skeleton_<fixture>.png) for a person to look at.

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <string>
#include <vector>

#include "engine/graphics/BuildSkeletonMesh.h"
#include "engine/graphics/Window.h"
#include "platform/skeleton/PathAttachment.h"
#include "platform/skeleton/PathSampler.h"
#include "support/GraphicsTestEnvironment.h"
#include "support/OffscreenPicture.h"
#include "support/SkeletonScene.h"

namespace {

constexpr int kWidth = 480, kHeight = 160;
// Skeleton units shown across the picture, from x -10; the height follows the picture's shape.
constexpr float kViewWidth = 150, kViewLeft = -10, kViewBottom = -15;

const char* kVertexShader = R"(#version 450 core
layout(location = 0) in vec3 position;
uniform mat4 transform;
void main() { gl_Position = transform * vec4(position.xy, 0.0, 1.0); })";

const char* kFragmentShader = R"(#version 450 core
uniform vec4 ink;
out vec4 result;
void main() { result = ink; })";

// A point in skeleton units and whether a bone's box covers it.
struct Probe {
    float x, y;
    bool inked;
};

class SkeletonConstraintsGLTest : public ::testing::Test {
protected:
    void SetUp() override {
        GraphicsTestEnvironment::GiveWayToOwnWindow();
        ASSERT_TRUE(Window::Create(kWidth, kHeight, "Skeleton constraints test"));
        ASSERT_TRUE(picture.Create(kWidth, kHeight, kVertexShader, kFragmentShader));
        glGenVertexArrays(1, &vertexArray);
        glGenBuffers(1, &vertexBuffer);
        glGenBuffers(1, &indexBuffer);
    }
    void TearDown() override {
        glDeleteBuffers(1, &indexBuffer);
        glDeleteBuffers(1, &vertexBuffer);
        glDeleteVertexArrays(1, &vertexArray);
        picture.Release();
        Window::Shutdown();
    }

    void Upload(const std::vector<Graphics::Vertex>& vertices) {
        glBindVertexArray(vertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(vertices.size() * sizeof(Graphics::Vertex)),
                     vertices.data(), GL_STREAM_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Graphics::Vertex), nullptr);
    }

    // The posed paths the slots show, as thin lines under the bones, so the picture shows what
    // the bones follow.
    void DrawPaths(spine::Skeleton& skeleton) {
        constexpr int kPoints = 64;
        const std::vector<float> spaces(kPoints, 1.0f / (kPoints - 1));
        spine::PathSampler sampler;
        std::vector<float> points;
        for (spine::Slot& slot : skeleton.getSlots()) {
            const spine::Attachment* attachment = slot.getAttachment();
            if (!attachment || attachment->getType() != spine::AttachmentType::Path) continue;
            const auto& path = static_cast<const spine::PathAttachment&>(*attachment);
            sampler.sample(path, slot, spaces, -spaces[0], true, true, points);
            std::vector<Graphics::Vertex> line(kPoints);
            for (int i = 0; i < kPoints; ++i)
                line[i].position = {points[i * 3], points[i * 3 + 1], 0};
            Upload(line);
            glUniform4f(glGetUniformLocation(picture.Program(), "ink"), 0.9f, 0.5f, 0.1f, 1);
            glDrawArrays(GL_LINE_STRIP, 0, kPoints);
        }
    }

    // Draws the skeleton's current pose over white and reads the picture back, bottom row first.
    std::vector<unsigned char> Draw(spine::Skeleton& skeleton) {
        SkeletonGeometry geometry;
        BuildSkeletonGeometry(skeleton, geometry);
        picture.ClearWhite();
        const float viewHeight = kViewWidth * kHeight / kWidth;
        const glm::mat4 transform = glm::ortho(kViewLeft, kViewLeft + kViewWidth, kViewBottom,
                                               kViewBottom + viewHeight, -10.0f, 10.0f);
        glUseProgram(picture.Program());
        glUniformMatrix4fv(glGetUniformLocation(picture.Program(), "transform"), 1, GL_FALSE,
                           glm::value_ptr(transform));
        DrawPaths(skeleton);

        Upload(geometry.vertices);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(geometry.indices.size() * sizeof(std::uint32_t)),
                     geometry.indices.data(), GL_STREAM_DRAW);
        glUniform4f(glGetUniformLocation(picture.Program(), "ink"), 0.1f, 0.2f, 0.5f, 1);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(geometry.indices.size()), GL_UNSIGNED_INT,
                       nullptr);
        return picture.Read();
    }

    static void WritePng(const std::vector<unsigned char>& pixels, const std::string& name) {
        const auto folder = std::filesystem::read_symlink("/proc/self/exe").parent_path();
        const std::string path = (folder / ("skeleton_" + name + ".png")).string();
        ASSERT_TRUE(WriteBottomUpPng(path, kWidth, kHeight, 4, pixels.data())) << path;
    }

    static bool Inked(const std::vector<unsigned char>& pixels, float x, float y) {
        const float unitsPerPixel = kViewWidth / kWidth;
        const int column = static_cast<int>((x - kViewLeft) / unitsPerPixel);
        const int row = static_cast<int>((y - kViewBottom) / unitsPerPixel);
        return pixels[(row * kWidth + column) * 4] < 128;
    }

    // Poses the fixture (at the animation's time, when one is named), draws it, writes its
    // picture and checks the probes.
    void Check(const std::string& fixture, const std::vector<Probe>& probes,
               const char* animation = nullptr, float time = 0) {
        SCOPED_TRACE(fixture);
        SkeletonScene scene("tests/platform/skeleton/fixtures/rig.atlas",
                            ("tests/data/skeleton/" + fixture + ".json").c_str(), 1);
        ASSERT_NE(scene.data, nullptr) << scene.json.getError();
        if (animation) {
            scene.state->setAnimation(0, animation, false);
            scene.state->update(time);
            scene.state->apply(*scene.skeleton);
        }
        scene.skeleton->updateWorldTransform();
        const std::vector<unsigned char> pixels = Draw(*scene.skeleton);
        WritePng(pixels, animation ? fixture + "_" + animation : fixture);
        for (const Probe& probe : probes) {
            EXPECT_EQ(Inked(pixels, probe.x, probe.y), probe.inked)
                << "at " << probe.x << ", " << probe.y;
        }
    }

    OffscreenPicture picture;
    GLuint vertexArray = 0, vertexBuffer = 0, indexBuffer = 0;
};

// Each probe lies on a bone where its constraint put it, or where the bone lay before.
TEST_F(SkeletonConstraintsGLTest, EachFixtureDrawsItsConstrainedPose) {
    Check("ik_one_bone",
          {{0, 6, true}, {6, 0, false}, {20, 8, true}, {60, 4, true}, {60, 8, false}});
    Check("ik_two_bones", {{10, 6, true},
                           {15, 0, false},
                           {34, 10, true},
                           {30, 6, true},
                           {78, 0, true},
                           {125, 0, true}});
    Check("transform", {{20 + 6 * 0.866f, 6 * 0.5f, true}, {26, 0, false}, {16, 10, true}});
    Check("path", {{8, 0, true}, {20, 8, true}, {26, 0, false}});
    Check("path", {{12, 0, true}, {20, 14, true}}, "slide", 0.5f);
    Check("path", {{0, 2, true}, {10, 0, true}, {20, 8, false}}, "loop");
    Check("constraint_order", {{0, 6, true}, {0, 12, true}, {6, 0, false}});
}

}  // namespace
