#include <vector>

#include "support/GraphicsTestEnvironment.h"

namespace {

class RenderTextureGLTest : public GraphicsTest {
protected:
    static void Fill(const RenderTexture& target, const glm::vec4& colour) {
        glDisable(GL_SCISSOR_TEST);
        glBindFramebuffer(GL_FRAMEBUFFER, target.GetFramebuffer());
        for (int i = 0; i < target.GetTextureCount(); ++i) glClearBufferfv(GL_COLOR, i, &colour.x);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }

    // Lays the target out and generates it.
    static void Generate(RenderTexture& target, int width, int height, int textures,
                         GLenum format) {
        target.SetTextureCount(textures);
        target.SetInternalFormat(format);
        target.SetPixelType(format == GL_RGBA16F ? GL_FLOAT : GL_UNSIGNED_BYTE);
        target.Resize(width, height);
        target.GenerateTexture();
    }
};

// A world change deletes its targets and makes the same again: the new ones take the old GL
// objects, empty, while a target of another layout gets objects of its own.
TEST_F(RenderTextureGLTest, DeletedObjectsGoEmptyToTheNextTargetOfTheSameLayout) {
    RenderTexture old;
    Generate(old, 8, 4, 2, GL_RGBA16F);
    Fill(old, {1.0f, 0.5f, 0.0f, 1.0f});
    const GLuint framebuffer = old.GetFramebuffer();
    const std::vector<GLuint> textures = old.GetColorTextures();
    old.DeleteTexture();

    struct Case {
        const char* what;
        int width, height, textures;
        GLenum format;
    };
    const Case others[] = {{"another width", 16, 4, 2, GL_RGBA16F},
                           {"another colour count", 8, 4, 1, GL_RGBA16F},
                           {"another format", 8, 4, 2, GL_RGBA8}};
    for (const Case& other : others) {
        SCOPED_TRACE(other.what);
        RenderTexture target;
        Generate(target, other.width, other.height, other.textures, other.format);
        EXPECT_NE(target.GetFramebuffer(), framebuffer);
    }

    RenderTexture same;
    Generate(same, 8, 4, 2, GL_RGBA16F);
    ASSERT_TRUE(same.IsGenerated());
    EXPECT_EQ(same.GetFramebuffer(), framebuffer);
    EXPECT_EQ(same.GetColorTextures(), textures);
    for (unsigned attachment = 0; attachment < 2; ++attachment) {
        for (const glm::u8vec4& pixel : ReadPixels(same, attachment)) {
            ASSERT_EQ(pixel, glm::u8vec4(0)) << "attachment " << attachment;
        }
    }
}

// Many targets deleted at once (a world of many cameras unloading) keep only the newest sixteen
// aside: the GL objects of older ones are deleted, so the pool never grows with what was drawn.
TEST_F(RenderTextureGLTest, AtMostSixteenDeletedTargetsAreKeptAside) {
    constexpr int kept = 16;
    std::vector<RenderTexture> targets(kept + 4);
    for (RenderTexture& target : targets) Generate(target, 3, 5, 1, GL_RGBA8);
    std::vector<GLuint> textures;
    for (RenderTexture& target : targets) {
        textures.push_back(target.GetColorTextures().front());
        target.DeleteTexture();
    }
    for (std::size_t i = 0; i < textures.size(); ++i) {
        const bool newest = i >= textures.size() - kept;
        EXPECT_EQ(glIsTexture(textures[i]) == GL_TRUE, newest) << "target " << i;
    }
}

TEST_F(RenderTextureGLTest, DeleteAllDeletesTheObjectsKeptAside) {
    RenderTexture target;
    Generate(target, 8, 4, 1, GL_RGBA8);
    const GLuint framebuffer = target.GetFramebuffer();
    const GLuint texture = target.GetColorTextures().front();
    const GLuint depthStencil = target.GetDepthStencilBuffer();
    target.DeleteTexture();
    ASSERT_TRUE(glIsTexture(texture));

    RenderTexture::DeleteAll();
    EXPECT_FALSE(glIsFramebuffer(framebuffer));
    EXPECT_FALSE(glIsTexture(texture));
    EXPECT_FALSE(glIsRenderbuffer(depthStencil));
}

}  // namespace
