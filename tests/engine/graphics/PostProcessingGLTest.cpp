#include <glm/mat4x4.hpp>

#include "engine/graphics/BloomPostProcessing.h"
#include "engine/graphics/DebugDraw.h"
#include "engine/graphics/PostProcessingComponent.h"
#include "engine/graphics/ShaderManager.h"
#include "engine/graphics/VignettePostProcessing.h"
#include "support/GraphicsTestEnvironment.h"
#include "support/RecolourCheck.h"

namespace {

constexpr int Size = 32;

class PostProcessingGLTest : public GraphicsTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(GraphicsTest::SetUp());
        for (RenderTexture* target : {&scene, &ui}) {
            target->Resize(Size, Size);
            target->GenerateTexture();
        }
    }

    // A white scene, the passes of effects applied once, and the corner's red read back.
    int CornerAfter(PostProcessingComponent& effects) {
        scene.Clear(glm::vec4(1.0f));
        ui.Clear(glm::vec4(0.0f));
        Apply(effects, scene);
        return ReadPixel(scene, 0, 0).r;
    }

    // As the render system runs them: passes draw full-screen quads over what is there.
    void Apply(PostProcessingComponent& effects, RenderTexture& target) {
        glViewport(0, 0, Size, Size);
        glDepthFunc(GL_ALWAYS);
        effects.ApplyPasses(target, ui);
        glDepthFunc(GL_LESS);
    }

    RenderTexture scene;
    RenderTexture ui;
};

TEST_F(PostProcessingGLTest, PassesApplyInOrderEachOnTheResultOfTheLast) {
    PostProcessingComponent none;
    PostProcessingComponent one;
    one.AddPass(rttr::type::get<VignettePostProcessing>());
    PostProcessingComponent two(one);
    two.AddPass(rttr::type::get<VignettePostProcessing>());

    const int untouched = CornerAfter(none);
    const int once = CornerAfter(one);
    const int twice = CornerAfter(two);
    EXPECT_EQ(untouched, 255);
    EXPECT_LT(once, untouched);
    EXPECT_LT(twice, once);
    EXPECT_EQ(ReadPixel(scene, Size / 2, Size / 2).r, 255) << "the centre is left alone";
}

// The render system readies the recolour draws of a camera's passes before their first frame:
// that draws nothing, over the output or the layer, and leaves the scissor as it found it.
TEST_F(PostProcessingGLTest, ReadyingTheRecolourDrawsDrawsNothing) {
    PostProcessingComponent effects;
    effects.AddPass(rttr::type::get<VignettePostProcessing>());
    effects.AddUIPass(rttr::type::get<VignettePostProcessing>());
    effects.GetUIPass<VignettePostProcessing>()->intensity = 1.0f;
    scene.Clear(glm::vec4(1.0f));
    ui.Clear(glm::vec4(1.0f));
    glScissor(1, 2, 3, 4);
    glDisable(GL_SCISSOR_TEST);

    effects.PrepareRecolourDraws(ui, scene.GetFramebuffer());
    EXPECT_EQ(ReadPixel(scene, 0, 0).r, 255);
    EXPECT_EQ(ReadPixel(ui, 0, 0).r, 255);
    GLint scissor[4] = {};
    glGetIntegerv(GL_SCISSOR_BOX, scissor);
    EXPECT_EQ(glm::ivec4(scissor[0], scissor[1], scissor[2], scissor[3]), glm::ivec4(1, 2, 3, 4));
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
    glScissor(0, 0, Size, Size);
}

// Drawn in place, the vignette shades only around its untouched middle, and gives the picture its
// shader gives drawn over the whole screen, within a step of colour.
TEST_F(PostProcessingGLTest, VignetteDrawnAroundItsMiddleGivesTheWholeScreenPicture) {
    for (const float intensity : {0.1f, 0.5f, 1.0f}) {
        SCOPED_TRACE(intensity);
        PostProcessingComponent effects;
        auto* vignette = static_cast<VignettePostProcessing*>(
            effects.AddPass(rttr::type::get<VignettePostProcessing>()));
        vignette->intensity = intensity;
        const RecolourComparison comparison = CompareRecolour(effects, *vignette, {320, 180});
        EXPECT_LE(comparison.largestDifference, 1);
        // The square inside the middle of radius 0.3 is 18% of the picture.
        EXPECT_LE(comparison.shadedShare, 0.83);
    }
}

TEST_F(PostProcessingGLTest, ZeroIntensityLeavesTheImageAsItWas) {
    PostProcessingComponent effects;
    effects.AddPass(rttr::type::get<VignettePostProcessing>());
    effects.GetPass<VignettePostProcessing>()->intensity = 0.0f;
    EXPECT_EQ(CornerAfter(effects), 255);
}

TEST_F(PostProcessingGLTest, BloomLeavesTextureUnitOneEmptyAndUnitZeroActive) {
    RenderTexture picture;
    picture.Resize(Size, Size);
    picture.GenerateTexture();
    picture.Clear(glm::vec4(0.6f));
    PostProcessingComponent effects;
    effects.AddPass(rttr::type::get<BloomPostProcessing>());
    Apply(effects, picture);

    GLint active = 0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
    EXPECT_EQ(active, GL_TEXTURE0);
    EXPECT_EQ(TextureOnUnit(1), 0);
    // A grey too dark to glow stays as it was.
    EXPECT_NEAR(ReadPixel(picture, Size / 2, Size / 2).r, 153, 1);
}

// The glow is the blurred bright part of the picture, made at half its size: a bright square
// glows past its edge on every side, equally, and it fades with the distance.
TEST_F(PostProcessingGLTest, BloomGlowsAroundTheBrightPartOnly) {
    RenderTexture picture;
    picture.Resize(Size, Size);
    picture.GenerateTexture();
    picture.Clear(glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
    const int from = Size / 2 - 4;
    glBindFramebuffer(GL_FRAMEBUFFER, picture.GetFramebuffer());
    glScissor(from, from, 8, 8);
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glScissor(0, 0, Size, Size);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    PostProcessingComponent effects;
    effects.AddPass(rttr::type::get<BloomPostProcessing>());
    Apply(effects, picture);

    const int left = ReadPixel(picture, from - 2, Size / 2).r;
    const int right = ReadPixel(picture, from + 8 + 1, Size / 2).r;
    const int below = ReadPixel(picture, Size / 2, from - 2).r;
    EXPECT_GT(left, 20) << "glow beside the bright square";
    EXPECT_NEAR(left, right, 16);
    EXPECT_NEAR(left, below, 16);
    EXPECT_LT(ReadPixel(picture, 1, 1).r, left / 4) << "little glow far from it";
}

// A frame of few lines after a frame of many draws only the few.
TEST_F(PostProcessingGLTest, DebugLinesDrawOnlyThisFramesSegments) {
    ShaderManager::SetMat4OnAll("Projection", glm::mat4(1.0f));
    ShaderManager::SetMat4OnAll("View", glm::mat4(1.0f));
    const Graphics::Color white(1, 1, 1, 1);
    for (int line = 0; line < 1000; ++line) {
        const float y = -0.9f + 1.8f * static_cast<float>(line) / 1000.0f;
        DebugDraw::DrawLine({-1.0f, y, 0.0f}, {1.0f, y, 0.0f}, white);
    }
    scene.Clear(glm::vec4(0.0f));
    glViewport(0, 0, Size, Size);
    DebugDraw::RenderWorldLines(scene.GetFramebuffer());
    EXPECT_EQ(ReadPixel(scene, Size / 2, Size - 4).r, 255);

    DebugDraw::Clear();
    for (int line = 0; line < 10; ++line) {
        DebugDraw::DrawLine({-1.0f, -0.47f, 0.0f}, {1.0f, -0.47f, 0.0f}, white);
    }
    scene.Clear(glm::vec4(0.0f));
    glViewport(0, 0, Size, Size);
    DebugDraw::RenderWorldLines(scene.GetFramebuffer());
    EXPECT_EQ(ReadPixel(scene, Size / 2, Size - 4).r, 0) << "last frame's lines are gone";
    EXPECT_EQ(ReadPixel(scene, Size / 2, Size / 4).r, 255);

    GLboolean depthWrites = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
    EXPECT_EQ(depthWrites, GL_TRUE);
    DebugDraw::Clear();
}

// The editor's shader reload gives "bloom_pp" a new program: the combine must still read the blur
// from unit 1, or it adds the source to itself. With nothing bright in the picture the blur is
// black and the image stays as it was.
TEST_F(PostProcessingGLTest, BloomStillCombinesTheBlurAfterAShaderReload) {
    RenderTexture picture;
    picture.Resize(Size, Size);
    picture.GenerateTexture();
    PostProcessingComponent effects;
    effects.AddPass(rttr::type::get<BloomPostProcessing>());
    ShaderManager::ReloadShaders();

    picture.Clear(glm::vec4(0.25f));
    Apply(effects, picture);
    EXPECT_NEAR(ReadPixel(picture, Size / 2, Size / 2).r, 64, 2);
}

}  // namespace
