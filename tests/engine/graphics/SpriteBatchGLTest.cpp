/*
 * Checks, with a live GL context, when the sprite batch merges consecutive sprites into one draw
 * call, which GL state it leaves behind after drawing, and that its instance stream stops growing
 * when the same batch is drawn frame after frame. Each test queues sprites whose materials live in
 * the fixture's deque, draws them into a 16x16 render texture, and then reads back the draw call
 * count, the programs' uniforms or the context's bindings.
 */
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <string>

#include "engine/graphics/Material.h"
#include "engine/graphics/MeshManager.h"
#include "engine/graphics/ShaderManager.h"
#include "engine/graphics/SpriteBatch.h"
#include "engine/graphics/TextureManager.h"
#include "engine/graphics/UnitSquare.h"
#include "support/GraphicsTestEnvironment.h"

namespace {

using Graphics::BlendMode;
using Graphics::Color;
using Graphics::Material;

// Gives each test the unit square mesh, a small render target and a batch that is released after
// the test, so no test sees another's queued sprites or GL storage.
class SpriteBatchGLTest : public GraphicsTest {
protected:
    void SetUp() override {
        // Wrapped so that a failed context setup stops SetUp before any mesh or texture is asked
        // for.
        ASSERT_NO_FATAL_FAILURE(GraphicsTest::SetUp());
        square = MeshManager::GetMesh("unit_square");
        // The size is set before GenerateTexture, so the texture is made at 16x16.
        target.Resize(16, 16);
        target.GenerateTexture();
    }

    void TearDown() override {
        batch.Release();
        target.DeleteTexture();
    }

    // A sprite material the batch keeps a reference to: the deque never moves its elements.
    Material& AddMaterial(const std::string& shader, Color tint,
                          const char* texture = "WhiteTexture") {
        Material& material = materials.emplace_back();
        material.SetShader(shader);
        material.SetTexture(0, TextureManager::GetTexture(texture));
        // The tint is set only where the shader has a Color property, so shaders without one keep
        // their own colour.
        if (material.GetProperty("Color")) material.SetProperty("Color", tint);
        return material;
    }

    Graphics::Mesh square;
    std::deque<Material> materials;
    RenderTexture target;
    Graphics::SpriteBatch batch;
};

// Which consecutive draws become one: everything but the tint and the model matrix must match.
TEST_F(SpriteBatchGLTest, ConsecutiveDrawsThatDrawAlikeAreOneDraw) {
    // A copy of the unit square moved one unit along x, so it has the same indices but is a
    // different mesh.
    std::vector<Graphics::Vertex> shifted = Graphics::UnitSquareVertices;
    for (Graphics::Vertex& vertex : shifted) vertex.position.x += 1.0f;
    // Registered under its own name, so GetMesh returns a mesh distinct from the fixture's square.
    MeshManager::AddMesh("batch_shifted_square", shifted, Graphics::UnitSquareIndices);
    const Graphics::Mesh other = MeshManager::GetMesh("batch_shifted_square");

    const struct {
        const char* what;
        // Changes the second of three otherwise alike sprites; may pick its mesh.
        std::function<void(Material&, const Graphics::Mesh*&)> change;
        std::size_t drawCalls;
    } cases[] = {
        {"another tint",
         [](Material& m, const Graphics::Mesh*&) { m.SetProperty("Color", Color(0, 1, 0, 0.5f)); },
         1},
        {"another texture",
         [](Material& m, const Graphics::Mesh*&) {
             m.SetTexture(0, TextureManager::GetTexture("ErrorTexture"));
         },
         3},
        {"another blend mode",
         [](Material& m, const Graphics::Mesh*&) { m.SetBlendMode(BlendMode::Transparent); }, 3},
        {"another mesh", [&](Material&, const Graphics::Mesh*& mesh) { mesh = &other; }, 3},
        {"another shader", [](Material& m, const Graphics::Mesh*&) { m.SetShader("enemy"); }, 3},
        {"disabled, so not drawn", [](Material& m, const Graphics::Mesh*&) { m.SetEnabled(false); },
         1},
        {"a mesh without indices, so not drawn",
         [](Material&, const Graphics::Mesh*& mesh) {
             static const Graphics::Mesh empty;
             mesh = &empty;
         },
         1},
    };
    // Each case queues three sprites and changes only the middle one. A change that splits the
    // batch gives three draws (first, middle, last), since only consecutive sprites merge. A
    // middle sprite that is skipped leaves the first and last adjacent, so they merge into one
    // draw.
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.what);
        for (int sprite = 0; sprite < 3; ++sprite) {
            // A new material for every sprite. The deque keeps earlier materials in place, so
            // references the batch holds stay valid across cases.
            Material& material = AddMaterial("unlit", Color(1, 0, 0, 1));
            const Graphics::Mesh* mesh = &square;
            if (sprite == 1) testCase.change(material, mesh);
            // Each sprite gets its own translation (x = 0, 1, 2), so a differing model matrix
            // alone must not split the draw.
            batch.Add(material, *mesh, glm::translate(glm::mat4(1.0f), glm::vec3(sprite, 0, 0)));
        }
        batch.Draw(target);
        // The next case's count holds only if each Draw leaves the batch empty and the count
        // reports the latest Draw.
        EXPECT_EQ(batch.GetDrawCallCount(), testCase.drawCalls);
    }
}

// A shader without the SpriteInstances uniform cannot take instance data, so three alike sprites
// still cost three draws.
TEST_F(SpriteBatchGLTest, OtherShadersDrawOneSpriteAtATime) {
    Material& plain = AddMaterial("engine_DebugLine", Color(1, 1, 1, 1));
    // GL reports -1 for a uniform the program lacks. Asserting it makes sure this test really
    // takes the one-at-a-time path.
    ASSERT_EQ(plain.GetShader()->UniformLocation("SpriteInstances"), -1);
    for (int sprite = 0; sprite < 3; ++sprite) batch.Add(plain, square, glm::mat4(1.0f));
    batch.Draw(target);
    EXPECT_EQ(batch.GetDrawCallCount(), 3u);
}

// Other code draws with the same programs afterwards: it must find them as they were.
TEST_F(SpriteBatchGLTest, LeavesTheProgramsAndBindingsAsOtherDrawsExpect) {
    // Two programs, one with transparent blending, so the draw touches both programs' uniforms and
    // the blend state.
    Material& sprite = AddMaterial("unlit", Color(0, 1, 0, 1), "ErrorTexture");
    sprite.SetBlendMode(BlendMode::Transparent);
    Material& enemy = AddMaterial("enemy", Color(1, 0, 0, 1), "ErrorTexture");
    batch.Add(sprite, square, glm::mat4(1.0f));
    batch.Add(enemy, square, glm::mat4(1.0f));
    batch.Draw(target);

    for (const char* name : {"unlit", "enemy"}) {
        SCOPED_TRACE(name);
        const Graphics::Shader& shader = *ShaderManager::GetShader(name);
        GLint instancing = -1;
        // SpriteInstances must be back at 0, or a later plain draw with the same program would
        // read instance data.
        glGetUniformiv(shader.program, shader.UniformLocation("SpriteInstances"), &instancing);
        EXPECT_EQ(instancing, 0);
        GLfloat colour[4] = {};
        glGetUniformfv(shader.program, shader.UniformLocation("Color"), colour);
        EXPECT_EQ(glm::vec4(colour[0], colour[1], colour[2], colour[3]), glm::vec4(1.0f))
            << "the header's default colour";
    }
    GLint binding = -1;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &binding);
    // The framebuffer and vertex array bindings must be back to 0.
    EXPECT_EQ(binding, 0);
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &binding);
    EXPECT_EQ(binding, 0);
    glGetIntegerv(GL_BLEND_SRC_RGB, &binding);
    // GL_ONE and GL_ZERO are GL's initial blend factors, expected again after the transparent
    // sprite.
    EXPECT_EQ(binding, GL_ONE);
    glGetIntegerv(GL_BLEND_DST_RGB, &binding);
    EXPECT_EQ(binding, GL_ZERO);
}

// The instances of each draw are fenced with it, so the ring they go to takes the space of draws
// done again: a batch drawn frame after frame keeps the storage of its first frame.
TEST_F(SpriteBatchGLTest, ABatchDrawnForHundredsOfFramesKeepsItsFirstStorage) {
    Material& material = AddMaterial("unlit", Color(1, 1, 1, 1));
    const auto frame = [&] {
        for (int sprite = 0; sprite < 50; ++sprite) batch.Add(material, square, glm::mat4(1.0f));
        batch.Draw(target);
        // As the frame's swap would, the frame's draws are done before the next one.
        glFinish();
    };
    // The first frame sizes the ring, and its capacity is the reference.
    frame();
    const std::size_t capacity = batch.GetInstanceStream().GetCapacity();
    ASSERT_GT(capacity, 0u);
    // Another 400 frames of 50 instances each. If the space of finished draws were not taken
    // again, the capacity would grow.
    for (int frames = 0; frames < 400; ++frames) frame();
    EXPECT_EQ(batch.GetInstanceStream().GetCapacity(), capacity);
}

}  // namespace
