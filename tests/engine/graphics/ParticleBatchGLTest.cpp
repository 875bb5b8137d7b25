/*
 * Tests ParticleBatch against GL. Particles are added with their emitter's material, and
 * consecutive particles whose materials match entirely become one draw. Materials without a built
 * program draw nothing, and the batched picture must equal drawing each emitter alone. Each test
 * renders into a 64 by 64 RenderTexture under a 16-unit orthographic projection set on every
 * shader, which gives 4 pixels per world unit. Draw takes everything added since the last Draw:
 * each case of the first test counts only its own draws. TearDown releases the batch and deletes
 * the target's texture.
 */
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "engine/graphics/Material.h"
#include "engine/graphics/Particle.h"
#include "engine/graphics/ParticleBatch.h"
#include "engine/graphics/Shader.h"
#include "engine/graphics/ShaderManager.h"
#include "engine/graphics/TextureManager.h"
#include "support/GraphicsTestEnvironment.h"

namespace {

using Graphics::BlendMode;
using Graphics::Color;
using Graphics::Material;

constexpr int Size = 64;

class ParticleBatchGLTest : public GraphicsTest {
protected:
    void SetUp() override {
        // Stops SetUp when the graphics environment fails, so the target is never resized without
        // a context.
        ASSERT_NO_FATAL_FAILURE(GraphicsTest::SetUp());
        target.Resize(Size, Size);
        target.GenerateTexture();
        // 16 by 16 world units around the origin; z from -10 to 10.
        ShaderManager::SetMat4OnAll("Projection",
                                    glm::ortho(-8.0f, 8.0f, -8.0f, 8.0f, -10.0f, 10.0f));
        ShaderManager::SetMat4OnAll("View", glm::mat4(1.0f));
    }

    void TearDown() override {
        batch.Release();
        target.DeleteTexture();
    }

    // An emitter's material, which the batch keeps a reference to: the deque never moves it.
    Material& AddMaterial(Color tint, BlendMode mode = BlendMode::Transparent,
                          const char* texture = "WhiteTexture") {
        Material& material = materials.emplace_back();
        material.SetShader("unlit_particles");
        material.SetBlendMode(mode);
        material.SetTexture(0, TextureManager::GetTexture(texture));
        material.SetProperty("Color", tint);
        return material;
    }

    // The particle's size is square: both axes get size.
    static Particle MakeParticle(glm::vec3 position, double size, Color colour) {
        Particle particle;
        particle.position = position;
        particle.size = glm::dvec2(size);
        particle.colour = colour;
        return particle;
    }

    // Clears the target to transparent black and sets the viewport to the whole target before the
    // pixels are read back.
    void ClearTarget() {
        target.Clear(glm::vec4(0.0f));
        glViewport(0, 0, Size, Size);
    }

    std::deque<Material> materials;
    RenderTexture target;
    Graphics::ParticleBatch batch;
};

// Which consecutive emitters become one draw: everything of the material must match, the tint
// included, since the particle shader has no tint per instance.
TEST_F(ParticleBatchGLTest, ConsecutiveEmittersThatLookAlikeAreOneDraw) {
    const struct {
        const char* what;
        // Changes the second of three otherwise alike emitters' materials.
        std::function<void(Material&)> change;
        std::size_t drawCalls;
    } cases[] = {
        {"nothing", [](Material&) {}, 1},
        {"another tint", [](Material& m) { m.SetProperty("Color", Color(0, 1, 0, 0.5f)); }, 3},
        {"another texture",
         [](Material& m) { m.SetTexture(0, TextureManager::GetTexture("ErrorTexture")); }, 3},
        {"another blend mode", [](Material& m) { m.SetBlendMode(BlendMode::Additive); }, 3},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.what);
        for (int emitter = 0; emitter < 3; ++emitter) {
            Material& material = AddMaterial(Color(1, 1, 1, 1));
            // Only the middle emitter differs, so any difference splits the three emitters into
            // three draws.
            if (emitter == 1) testCase.change(material);
            for (int particle = 0; particle < 4; ++particle) {
                batch.Add(material,
                          MakeParticle(glm::vec3(emitter, particle, 0), 1.0, Color(1, 0, 0, 1)));
            }
        }
        batch.Draw(target.GetFramebuffer());
        EXPECT_EQ(batch.GetDrawCallCount(), testCase.drawCalls);
    }
}

// An emitter whose material has no shader, or one whose file failed to build, draws nothing; the
// emitters around it draw as before.
TEST_F(ParticleBatchGLTest, MaterialsWithoutAProgramDrawNothing) {
    // A shader that is named but never built has no program to draw with.
    Graphics::Shader unbuilt;
    unbuilt.name = "broken";
    Material& noShader = materials.emplace_back();
    Material& noProgram = materials.emplace_back();
    noProgram.SetShader(&unbuilt);
    Material& red = AddMaterial(Color(1, 1, 1, 1));

    ClearTarget();
    batch.Add(noShader, MakeParticle({-4, 0, 0}, 4.0, Color(0, 1, 0, 1)));
    batch.Add(red, MakeParticle({0, 0, 0}, 2.0, Color(1, 0, 0, 1)));
    batch.Add(noProgram, MakeParticle({4, 0, 0}, 4.0, Color(0, 0, 1, 1)));
    batch.Add(red, MakeParticle({0, 4, 0}, 2.0, Color(1, 0, 0, 1)));
    batch.Draw(target.GetFramebuffer());
    // The two red particles are consecutive only after the materials without a program are passed
    // over.
    EXPECT_EQ(batch.GetDrawCallCount(), 1u) << "the two red particles are one draw";
    // 4 pixels a world unit, the origin at (32, 32).
    EXPECT_EQ(ReadPixel(target, 32, 32), glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(ReadPixel(target, 32, 48), glm::u8vec4(255, 0, 0, 255));
    // These pixels hold world (-4, 0) and (4, 0), where the green and blue particles without a
    // program would be.
    EXPECT_EQ(ReadPixel(target, 16, 32), glm::u8vec4(0));
    EXPECT_EQ(ReadPixel(target, 48, 32), glm::u8vec4(0));
}

// Emitters of alike materials drawn as one must give the picture of one draw per emitter exactly:
// overlapping particles at several depths, see-through, additive and textured ones among them.
TEST_F(ParticleBatchGLTest, BatchedEmittersEqualOneDrawPerEmitter) {
    struct Emitter {
        Material* material;
        std::vector<Particle> particles;
    };
    std::vector<Emitter> emitters = {
        {&AddMaterial(Color(1, 1, 1, 1)), {}},
        {&AddMaterial(Color(1, 1, 1, 1)), {}},
        {&AddMaterial(Color(1, 1, 1, 0.5f)), {}},
        {&AddMaterial(Color(1, 1, 1, 1), BlendMode::Additive), {}},
        {&AddMaterial(Color(1, 1, 1, 1), BlendMode::Transparent, "ErrorTexture"), {}},
        {&AddMaterial(Color(1, 1, 1, 1)), {}},
        {&AddMaterial(Color(1, 1, 1, 1), BlendMode::Opaque), {}},
    };
    for (std::size_t e = 0; e < emitters.size(); ++e) {
        for (int p = 0; p < 12; ++p) {
            // Spreads particles over x from -6 to 6 and y from -6 to 5, at z from -2 to 2. For
            // example, p 0 of emitter 0 sits at (-6, -6, -2). Particles overlap across emitters
            // and depths, with sizes 2 to 4 and alphas 0.3 to 0.85.
            const float x = -6.0f + static_cast<float>((p * 5 + e * 3) % 13);
            const float y = -6.0f + static_cast<float>((p * 7 + e * 2) % 12);
            const float z = static_cast<float>((p + e) % 5) - 2.0f;
            emitters[e].particles.push_back(MakeParticle(
                {x, y, z}, 2.0 + (p % 3),
                Color(0.1f * static_cast<float>(e), 1.0f - 0.07f * p, 0.5f, 0.3f + 0.05f * p)));
        }
    }

    ClearTarget();
    for (const Emitter& emitter : emitters) {
        for (const Particle& particle : emitter.particles) batch.Add(*emitter.material, particle);
    }
    batch.Draw(target.GetFramebuffer());
    // Only emitters 0 and 1 are consecutive and alike. Emitter 5 matches emitter 0 but follows the
    // textured one, so it draws alone.
    EXPECT_EQ(batch.GetDrawCallCount(), 6u) << "the first two of seven emitters are one draw";
    const std::vector<glm::u8vec4> batched = ReadPixels(target);

    ClearTarget();
    for (const Emitter& emitter : emitters) {
        for (const Particle& particle : emitter.particles) batch.Add(*emitter.material, particle);
        // Drawing after each emitter's particles gives the reference of one draw per emitter.
        batch.Draw(target.GetFramebuffer());
    }
    ASSERT_NO_FATAL_FAILURE(WritePng(target, "particles_one_draw_each.png"));
    const std::vector<glm::u8vec4> oneByOne = ReadPixels(target);

    std::size_t differing = 0;
    std::size_t drawn = 0;
    for (std::size_t i = 0; i < batched.size(); ++i) {
        // Each comparison adds 1 when true.
        differing += batched[i] != oneByOne[i];
        drawn += oneByOne[i] != glm::u8vec4(0);
    }
    EXPECT_GT(drawn, batched.size() / 2) << "the particles cover most of the picture";
    EXPECT_EQ(differing, 0u) << "of " << batched.size() << " pixels";

    // After Draw, the default framebuffer and no vertex array are bound again, so later GL code
    // starts from a known state.
    GLint binding = -1;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &binding);
    EXPECT_EQ(binding, 0);
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &binding);
    EXPECT_EQ(binding, 0);
    glGetIntegerv(GL_BLEND_DST_RGB, &binding);
    EXPECT_EQ(binding, GL_ZERO) << "the last material is unbound";
}

}  // namespace
