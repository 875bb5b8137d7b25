// Skeletons drawn into an offscreen target: the animation system's meshes, textured with their
// atlas page, change the picture as they play.

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <string>
#include <vector>

#include "engine/core/FrameTime.h"
#include "engine/core/World.h"
#include "engine/graphics/Animation.h"
#include "engine/graphics/AnimationManager.h"
#include "engine/graphics/AnimationSystem.h"
#include "engine/graphics/MeshManager.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/Texture.h"
#include "engine/graphics/TextureManager.h"
#include "engine/graphics/Window.h"
#include "support/GraphicsTestEnvironment.h"
#include "support/OffscreenPicture.h"

namespace {

// The picture is 160 by 90, the same 16:9 shape as the view Frame sets up, so a skeleton unit
// spans as many pixels across as up. DarkShare also divides by these two numbers, so Read must
// return four bytes for each of these pixels.
constexpr int kWidth = 160, kHeight = 90;

// Attributes 0, 1 and 2 are read from the Renderer mesh's own vertex array, so their locations
// must match the layout that mesh was built with.
const char* kVertexShader = R"(#version 450 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 color;
uniform mat4 transform;
out vec2 fragmentUV;
out vec4 fragmentColor;
void main() {
    gl_Position = transform * vec4(position, 1.0);
    fragmentUV = uv;
    fragmentColor = color;
})";

// The page texel is tinted by the vertex colour. With the blending set in SetUp, its alpha mixes
// it over the white clear.
const char* kFragmentShader = R"(#version 450 core
in vec2 fragmentUV;
in vec4 fragmentColor;
uniform sampler2D page;
out vec4 result;
void main() { result = texture(page, fragmentUV) * fragmentColor; })";

// Each test gets its own window, offscreen picture and world. TearDown unloads the animations,
// meshes and textures that the test loaded.
class SkeletonRenderGLTest : public ::testing::Test {
protected:
    void SetUp() override {
        GraphicsTestEnvironment::GiveWayToOwnWindow();
        ASSERT_TRUE(Window::Create(kWidth, kHeight, "Skeleton render test"));
        // Built-in meshes are made before any Renderer exists; TearDown empties them again with
        // MeshManager::Clear.
        MeshManager::CreateBuiltInMeshes();
        ASSERT_TRUE(picture.Create(kWidth, kHeight, kVertexShader, kFragmentShader));
        glEnable(GL_BLEND);
        // Standard alpha blending, so see-through texels leave the white background showing.
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

        // With the animation system in the world, each world.Update in Frame poses the Animation
        // components and refills their Renderer's mesh.
        world.GetSystemManager().AddSystem<Graphics::AnimationSystem>();
    }
    void TearDown() override {
        // The picture is released while the window's context still exists, and the window is shut
        // down last.
        picture.Release();
        AnimationManager::UnloadAll();
        MeshManager::Clear();
        TextureManager::Shutdown();
        Window::Shutdown();
    }

    // Nothing is posed or drawn until the first Frame updates the world.
    Entity Animated(const std::string& asset, const std::string& state, bool loop) {
        Entity entity = world.CreateEntity();
        Animation* animation = world.AddComponent<Animation>(entity);
        animation->SetAnimationName(asset);
        animation->SetLoop(loop);
        animation->SetStateName(state);
        world.AddComponent<Renderer>(entity);
        return entity;
    }

    // Advances the world by seconds, then draws the entity's skeleton mesh over white with the
    // given model transform inside a view of height 10 at 16:9, and reads the picture back.
    std::vector<unsigned char> Frame(Entity entity, float seconds, const glm::mat4& model) {
        // The frame time is the step the world's update advances by, so 0 seconds draws the pose
        // at the animation's start.
        SetFrameTime(seconds);
        world.Update();
        Animation* animation = world.GetComponent<Animation>(entity);
        Renderer* renderer = world.GetComponent<Renderer>(entity);
        // Only page 0 of the asset's atlas is bound. It goes to texture unit 0, which the shader's
        // page sampler reads because its value is never set.
        const spine::AtlasPage& page =
            *AnimationManager::GetAnimation(animation->GetAnimationName().c_str())
                 ->atlas->getPages()[0];

        picture.ClearWhite();
        // 5 × 16 / 9 ≈ 8.89, so the view is 17.78 by 10 units, the picture's own shape.
        const float halfWidth = 5.0f * 16 / 9;
        const glm::mat4 transform =
            glm::ortho(-halfWidth, halfWidth, -5.0f, 5.0f, -10.0f, 10.0f) * model;
        glUseProgram(picture.Program());
        glUniformMatrix4fv(glGetUniformLocation(picture.Program(), "transform"), 1, GL_FALSE,
                           glm::value_ptr(transform));
        glBindTextureUnit(0, static_cast<Texture*>(page.getRendererObject())->GetID());
        Graphics::Mesh& mesh = renderer->GetMesh(0);
        glBindVertexArray(mesh.GetVertexArray());
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(mesh.GetIndexCount()), GL_UNSIGNED_INT,
                       nullptr);
        return picture.Read();
    }

    // The share of pixels darker than mid grey.
    static float DarkShare(const std::vector<unsigned char>& pixels) {
        int dark = 0;
        // Only the red byte of each RGBA pixel is tested, so 1 means every pixel is dark and 0
        // means none is.
        for (size_t i = 0; i < pixels.size(); i += 4) dark += pixels[i] < 128 ? 1 : 0;
        return static_cast<float>(dark) / (kWidth * kHeight);
    }

    World world{"Render"};
    OffscreenPicture picture;
};

TEST_F(SkeletonRenderGLTest, AWalkingSkeletonChangesThePictureFrameByFrame) {
    Entity raptor = Animated("raptor", "walk", true);
    const glm::mat4 model = glm::scale(glm::mat4(1.0f), glm::vec3(8.0f));
    // The first frame advances by 0 s and each later one by 0.1 s. The whole-byte comparison
    // passes if any byte differs.
    std::vector<unsigned char> previous = Frame(raptor, 0.0f, model);
    EXPECT_GT(DarkShare(previous), 0.02f);  // the skeleton is drawn at all
    for (int frame = 0; frame < 4; ++frame) {
        std::vector<unsigned char> next = Frame(raptor, 0.1f, model);
        EXPECT_NE(next, previous) << "frame " << frame;
        previous = std::move(next);
    }
}

TEST_F(SkeletonRenderGLTest, DarknessCoversTheViewThenUncoversIt) {
    // Only x and y are scaled; z stays as the skeleton gives it.
    const glm::mat4 atOrigin = glm::scale(glm::mat4(1.0f), glm::vec3(22.0f, 22.0f, 1.0f));
    Entity fadeIn = Animated("Darkness", "animation", false);
    EXPECT_FLOAT_EQ(DarkShare(Frame(fadeIn, 0.0f, atOrigin)), 1.0f);
    EXPECT_FLOAT_EQ(DarkShare(Frame(fadeIn, 2.0f, atOrigin)), 0.0f);

    // Placed 54.6 to the right, the same sweep ends covering the view.
    const glm::mat4 atRight =
        glm::translate(glm::mat4(1.0f), glm::vec3(54.6f, 0.0f, 0.0f)) * atOrigin;
    // A fresh entity, so its non-looping state starts again from time zero.
    Entity fadeOut = Animated("Darkness", "animation", false);
    EXPECT_FLOAT_EQ(DarkShare(Frame(fadeOut, 0.0f, atRight)), 0.0f);
    EXPECT_FLOAT_EQ(DarkShare(Frame(fadeOut, 2.0f, atRight)), 1.0f);
}

}  // namespace
