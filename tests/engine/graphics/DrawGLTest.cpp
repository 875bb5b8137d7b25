/*
 * Draws through the GL backend onto small RenderTextures and reads the pixels back. This checks
 * coverage, blend modes, draws that must be skipped, blits, and redirecting screen draws to a
 * viewport texture. Each test also checks the GL state a call leaves behind: bindings, blend
 * function, depth state, viewport and scissor. The last tests cover RenderTexture's GL objects:
 * generating, resizing, deleting, and the copy and assignment rules that keep two targets from
 * sharing a framebuffer or texture.
 */
#include <glm/mat4x4.hpp>

#include "engine/graphics/Material.h"
#include "engine/graphics/MeshManager.h"
#include "engine/graphics/ShaderManager.h"
#include "engine/graphics/Window.h"
#include "support/GraphicsTestEnvironment.h"
#include "support/TemporaryFolder.h"
#include "support/TextFiles.h"

namespace {

using Graphics::BlendMode;
using Graphics::Color;
using Graphics::Material;

// Small targets and the "unlit" material drawing "unit_square" with identity matrices: the square
// covers the middle half of a target.
class DrawGLTest : public GraphicsTest {
protected:
    void SetUp() override {
        GraphicsTest::SetUp();
        // SetMat4OnAll writes the identity to each shader, so whichever material a test picks
        // draws the square's vertices untransformed.
        for (const char* uniform : {"Projection", "View", "Model"}) {
            ShaderManager::SetMat4OnAll(uniform, glm::mat4(1.0f));
        }
        square = MeshManager::GetMesh("unit_square");
        material.SetShader("unlit");
        // An ASSERT in SetUp stops the test if the "unlit" shader is not loaded, before any draw
        // uses it.
        ASSERT_NE(material.GetShader(), nullptr);
    }

    // Resizing before GenerateTexture makes the textures at that size. The viewport is set to
    // match, so clip space maps onto size × size pixels.
    static void Prepare(RenderTexture& target, int size, const glm::vec4& clear) {
        target.Resize(size, size);
        target.GenerateTexture();
        target.Clear(clear);
        glViewport(0, 0, size, size);
    }

    static GLint Integer(GLenum name) {
        GLint value = 0;
        glGetIntegerv(name, &value);
        return value;
    }

    // A tolerance of 2 per channel absorbs 8-bit rounding of blended values, such as 0.3 becoming
    // 76 or 77.
    static void ExpectNear(glm::u8vec4 actual, glm::u8vec4 expected) {
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(actual[i], expected[i], 2) << "channel " << i;
        }
    }

    Graphics::Mesh square;
    Material material;
};

TEST_F(DrawGLTest, UnitSquareThroughAMaterialCoversTheMiddleOfTheTarget) {
    RenderTexture target;
    Prepare(target, 8, {0, 0, 0, 0});
    material.SetProperty("Color", Color(1, 0, 0, 1));
    Graphics::DrawMesh(material, square, target);

    const auto pixels = ReadPixels(target);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            // On an 8-pixel target, clip range −0.5..0.5 maps to pixels 2 through 5 on each axis.
            const bool inside = x >= 2 && x < 6 && y >= 2 && y < 6;
            EXPECT_EQ(pixels[y * 8 + x], inside ? glm::u8vec4(255, 0, 0, 255) : glm::u8vec4(0))
                << x << "," << y;
        }
    }
    // After DrawMesh, the default framebuffer and no vertex array are bound.
    EXPECT_EQ(Integer(GL_FRAMEBUFFER_BINDING), 0);
    EXPECT_EQ(Integer(GL_VERTEX_ARRAY_BINDING), 0);
}

TEST_F(DrawGLTest, BlendModesMixWithTheTarget) {
    struct Case {
        BlendMode mode;
        glm::u8vec4 expected;
    };
    // Source (1, 0.2, 0, 0.5) over destination (0.4, 0.4, 0.4, 1). The alpha is the coverage:
    // what the source adds to a covered destination leaves it covered.
    const Case cases[] = {
        {BlendMode::Opaque, {255, 51, 0, 128}},
        {BlendMode::Transparent, {179, 77, 51, 255}},
        {BlendMode::Additive, {230, 128, 102, 255}},
        {BlendMode::Multiplicative, {102, 20, 0, 255}},
    };
    material.SetProperty("Color", Color(1, 0.2f, 0, 0.5f));
    // Each case gets a new target, so every blend starts from the same grey destination.
    for (const Case& c : cases) {
        // Failures are labelled with the mode's enum value.
        SCOPED_TRACE(static_cast<int>(c.mode));
        RenderTexture target;
        Prepare(target, 4, {0.4f, 0.4f, 0.4f, 1});
        material.SetBlendMode(c.mode);
        Graphics::DrawMesh(material, square, target);
        // Transparent mixes by source alpha: red is 1·0.5 + 0.4·0.5 = 0.7, giving 179. Additive
        // adds the alpha-scaled source: 0.4 + 0.5 = 0.9, giving 230. Multiplicative multiplies:
        // green is 0.2·0.4 = 0.08, giving 20.
        ExpectNear(ReadPixel(target, 2, 2), c.expected);
        // Whatever mode was drawn, the blend function left afterwards is (ONE, ZERO), which is not
        // the start-up (SRC_ALPHA, ONE_MINUS_SRC_ALPHA).
        EXPECT_EQ(Integer(GL_BLEND_SRC_RGB), GL_ONE);
        EXPECT_EQ(Integer(GL_BLEND_DST_RGB), GL_ZERO);
    }
}

TEST_F(DrawGLTest, NothingIsDrawnWithoutAShaderProgramOrIndices) {
    RenderTexture target;
    Prepare(target, 4, {0, 0, 1, 1});
    Material disabled(material);
    disabled.SetEnabled(false);
    Graphics::Shader broken;  // a file without GL_START: no program
    Material withoutProgram;
    withoutProgram.SetShader(&broken);

    // Each call has one reason to skip: a disabled material, no shader, a shader without a
    // program, a mesh without indices, a raw shader without a program, or a blit with a disabled
    // material. None may raise a GL error or touch the blue.
    Graphics::DrawMesh(disabled, square, target);
    Graphics::DrawMesh(Material(), square, target);
    Graphics::DrawMesh(withoutProgram, square, target);
    Graphics::DrawMesh(material, MeshManager::CreateUniqueMesh(), target);
    Graphics::DrawMeshWithShader(&broken, square, GL_TRIANGLES, target.GetFramebuffer());
    // Source and destination are the same target here, which is only harmless because nothing is
    // drawn.
    Graphics::BlitWithMaterial(target, target, disabled, 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_EQ(ReadPixel(target, 2, 2), glm::u8vec4(0, 0, 255, 255));
}

// GL refuses to use a program that failed to link and keeps the one in use: drawing with it would
// repeat the previous draw's program and uniforms. A shader that does not compile draws nothing.
TEST_F(DrawGLTest, ShaderThatFailsToCompileDrawsNothing) {
    TemporaryFolder folder;
    const std::string path = folder.File("broken.vfs");
    WriteText(path, "SHADER: \"broken\"\nGL_START\nvoid main() { nonsense; }\nGL_END\n");
    Graphics::Shader broken;
    ShaderManager::LoadShaderFile(broken, path);
    Material brokenMaterial;
    brokenMaterial.SetShader(&broken);

    RenderTexture target;
    Prepare(target, 8, {0, 0, 0, 0});
    // The good material draws first, so a broken draw that ran anyway would reuse its program.
    // Clearing afterwards means any colour at (4, 4) can only come from the second draw.
    Graphics::DrawMesh(material, square, target);
    target.Clear({0, 0, 0, 0});
    glViewport(0, 0, 8, 8);
    Graphics::DrawMesh(brokenMaterial, square, target);
    EXPECT_EQ(ReadPixel(target, 4, 4), glm::u8vec4(0));
}

TEST_F(DrawGLTest, BlitWithMaterialSamplesTheChosenColourTexture) {
    RenderTexture source;
    // The count is set before Prepare, so GenerateTexture makes two colour textures. Draw buffers
    // 0 and 1 are then cleared to red and green.
    source.SetTextureCount(2);
    Prepare(source, 4, {0, 0, 0, 0});
    const GLfloat red[] = {1, 0, 0, 1};
    const GLfloat green[] = {0, 1, 0, 1};
    glBindFramebuffer(GL_FRAMEBUFFER, source.GetFramebuffer());
    glClearBufferfv(GL_COLOR, 0, red);
    glClearBufferfv(GL_COLOR, 1, green);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);

    Material pass;
    pass.SetShader("vignette_pp");
    // An intensity of 0 makes the vignette leave colours as they are, so the blitted pixel is
    // compared exactly.
    pass.SetProperty("Intensity", 0.0f);
    for (unsigned index : {0u, 1u}) {
        RenderTexture destination;
        Prepare(destination, 4, {0, 0, 0, 1});
        Graphics::BlitWithMaterial(source, destination, pass, index);
        EXPECT_EQ(ReadPixel(destination, 1, 2),
                  index == 0 ? glm::u8vec4(255, 0, 0, 255) : glm::u8vec4(0, 255, 0, 255));
    }
}

TEST_F(DrawGLTest, BlitCopiesOverTheDestinationAndRestoresTheDepthState) {
    RenderTexture source;
    Prepare(source, 4, {0, 0, 0, 0});
    material.SetProperty("Color", Color(0, 1, 0, 1));
    Graphics::DrawMesh(material, square, source);

    RenderTexture destination;
    Prepare(destination, 4, {0, 0, 1, 1});
    // Non-default depth state is set on purpose, so the checks after Blit show it being put back
    // to LESS with depth writes on.
    glDepthFunc(GL_ALWAYS);
    glDepthMask(GL_FALSE);
    Graphics::Blit(source, destination);
    EXPECT_EQ(Integer(GL_DEPTH_FUNC), GL_LESS);
    EXPECT_EQ(Integer(GL_DEPTH_WRITEMASK), GL_TRUE);
    // Where the source holds nothing the destination stays as it was.
    EXPECT_EQ(ReadPixel(destination, 2, 2), glm::u8vec4(0, 255, 0, 255));
    EXPECT_EQ(ReadPixel(destination, 0, 0), glm::u8vec4(0, 0, 255, 255));

    // A source that was never generated draws with texture 0, which samples as black.
    RenderTexture empty;
    Graphics::Blit(empty, destination);
    EXPECT_EQ(ReadPixel(destination, 2, 2), glm::u8vec4(0, 0, 0, 255));
}

TEST_F(DrawGLTest, ScreenDrawsGoToTheViewportRenderTextureWhenSet) {
    // With no viewport render texture, the viewport size is the window's framebuffer size.
    const glm::vec2 window = Window::GetFramebufferSize();
    EXPECT_EQ(Graphics::GetViewportSize(), window);

    RenderTexture gameView;
    Prepare(gameView, 6, {0, 0, 0, 1});
    RenderTexture layer;
    Prepare(layer, 6, {1, 1, 1, 1});
    // Once the texture is set, screen draws such as BlitToScreen land in gameView, and
    // GetViewportSize reports its 6 × 6.
    Graphics::SetViewportRenderTexture(&gameView);
    EXPECT_EQ(Graphics::GetViewportSize(), glm::vec2(6, 6));
    glViewport(0, 0, 6, 6);
    Graphics::BlitToScreen(layer);
    // A white layer over black gives 255 in every channel.
    EXPECT_EQ(ReadPixel(gameView, 3, 3), glm::u8vec4(255));
    EXPECT_EQ(Integer(GL_FRAMEBUFFER_BINDING), 0);

    gameView.Clear({0, 0, 0, 1});
    GLint viewport[4] = {};
    // The viewport read back is the 6 × 6 one, and the scissor test is enabled, after the screen
    // blit and the clear.
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(glm::ivec4(viewport[0], viewport[1], viewport[2], viewport[3]),
              glm::ivec4(0, 0, 6, 6));
    EXPECT_TRUE(glIsEnabled(GL_SCISSOR_TEST));
    // Passing nullptr sends screen draws back to the window, and the reported size follows.
    Graphics::SetViewportRenderTexture(nullptr);
    EXPECT_EQ(Graphics::GetViewportSize(), window);
}

TEST_F(DrawGLTest, RenderTargetsGenerateResizeAndDelete) {
    RenderTexture target;
    target.Resize(800, 600);
    target.GenerateTexture();
    ASSERT_TRUE(target.IsGenerated());
    // A target has one colour texture unless SetTextureCount says otherwise.
    ASSERT_EQ(target.GetColorTextures().size(), 1u);
    glBindFramebuffer(GL_FRAMEBUFFER, target.GetFramebuffer());
    EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER),
              static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
    GLint attached = 0;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                                          GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME, &attached);
    EXPECT_EQ(static_cast<GLuint>(attached), target.GetColorTextures()[0]);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindRenderbuffer(GL_RENDERBUFFER, target.GetDepthStencilBuffer());
    GLint width = 0, format = 0;
    glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_WIDTH, &width);
    glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_INTERNAL_FORMAT, &format);
    EXPECT_EQ(width, 800);
    // The depth-stencil attachment is a 24/8 renderbuffer with the target's width.
    EXPECT_EQ(format, GL_DEPTH24_STENCIL8);

    const GLuint framebuffer = target.GetFramebuffer();
    const auto textures = target.GetColorTextures();
    // A new texture count on a target that is already generated is not applied: the count stays 1.
    // Resize keeps the same framebuffer and texture names and only reallocates their storage, to a
    // width of 40.
    target.SetTextureCount(3);
    target.Resize(40, 30);
    EXPECT_EQ(target.GetFramebuffer(), framebuffer);
    EXPECT_EQ(target.GetColorTextures(), textures);
    EXPECT_EQ(target.GetTextureCount(), 1);
    glBindTexture(GL_TEXTURE_2D, textures[0]);
    GLint textureWidth = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &textureWidth);
    glBindTexture(GL_TEXTURE_2D, 0);
    EXPECT_EQ(textureWidth, 40);

    // Deleting twice is harmless; afterwards the framebuffer name reads 0.
    target.DeleteTexture();
    target.DeleteTexture();
    EXPECT_FALSE(target.IsGenerated());
    EXPECT_EQ(target.GetFramebuffer(), 0u);
    // After deletion, the pending count of 2 takes effect on the next generate, and the 40-wide
    // size is kept.
    target.SetTextureCount(2);
    target.GenerateTexture();
    EXPECT_EQ(target.GetColorTextures().size(), 2u);
    EXPECT_EQ(target.GetWidth(), 40);
}

TEST_F(DrawGLTest, AssignedOrCopiedTargetsNeverShareGLObjects) {
    RenderTexture source;
    source.Resize(4, 4);
    source.GenerateTexture();
    RenderTexture assigned;
    assigned.Resize(2, 2);
    assigned.GenerateTexture();
    const GLuint assignedFramebuffer = assigned.GetFramebuffer();

    assigned = source;
    // Assignment copies no GL objects, so the target is left ungenerated and must be generated
    // again.
    EXPECT_FALSE(assigned.IsGenerated());
    RenderTexture sameLayout;  // the released objects are kept aside for it, not leaked
    sameLayout.Resize(2, 2);
    sameLayout.GenerateTexture();
    // A target of the same 2 × 2 layout receives the framebuffer name the assigned target
    // released.
    EXPECT_EQ(sameLayout.GetFramebuffer(), assignedFramebuffer);
    {
        RenderTexture copy(source);
        copy.GenerateTexture();
        // A copy generates its own framebuffer. The end of its scope must leave the source's
        // objects alive, as the two checks after the block confirm.
        EXPECT_NE(copy.GetFramebuffer(), source.GetFramebuffer());
    }
    EXPECT_TRUE(glIsFramebuffer(source.GetFramebuffer()));
    EXPECT_TRUE(glIsTexture(source.GetColorTextures()[0]));
}

}  // namespace
