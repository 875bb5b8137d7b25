/*
 * Checks a RenderTexture's defaults, its refusal to generate at a zero size, what copying carries
 * over, and the static registry reached through GetAll and DeleteAll. None of these tests ends up
 * with a generated target, since every GenerateTexture call here meets a zero dimension. The
 * registry test relies on construction listing a target, destruction unlisting it, and DeleteAll
 * emptying the list without re-listing the targets still alive.
 */
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/graphics/RenderTexture.h"

namespace {

// Looks the target up by address, since GetAll holds pointers to the registered targets and not
// copies.
bool Listed(const RenderTexture* target) {
    const auto& all = RenderTexture::GetAll();
    return std::find(all.begin(), all.end(), target) != all.end();
}

TEST(RenderTextureTest, NewTargetIsEmptyAndWillNotGenerateAtZeroSize) {
    RenderTexture target;
    EXPECT_EQ(target.GetWidth(), 0);
    EXPECT_EQ(target.GetHeight(), 0);
    EXPECT_EQ(target.GetTextureCount(), 1);
    EXPECT_EQ(target.GetInternalFormat(), static_cast<unsigned>(GL_RGBA8));
    EXPECT_EQ(target.GetPixelType(), static_cast<unsigned>(GL_UNSIGNED_BYTE));
    // The text is discarded, so the search below sees only what GenerateTexture logs.
    TakeLogText();
    target.GenerateTexture();
    EXPECT_FALSE(target.IsGenerated());
    EXPECT_NE(TakeLogText().find("Cannot generate render textures with zero dimensions! "
                                 "(RenderTexture::GenerateTexture)"),
              std::string::npos);
    // Resize accepts a size with one zero dimension, yet a width of 16 with a height of 0 still
    // leaves the target ungenerated.
    EXPECT_TRUE(target.Resize(16, 0));
    target.GenerateTexture();
    EXPECT_FALSE(target.IsGenerated());
}

TEST(RenderTextureTest, CopiesTakeSizeAndCountButNotFormatOrGLObjects) {
    RenderTexture source;
    source.SetTextureCount(2);
    source.Resize(64, 32);
    source.SetInternalFormat(GL_RGBA16F);
    source.SetPixelType(GL_FLOAT);

    // Both the copy and the assignment take the 64 by 32 size and the count of 2, but come back to
    // GL_RGBA8 and GL_UNSIGNED_BYTE. For the assigned target that overwrites its own GL_RGBA16
    // too, and neither gets the source's framebuffer or textures.
    RenderTexture copy(source);
    RenderTexture assigned;
    assigned.SetInternalFormat(GL_RGBA16);
    assigned = source;
    for (const RenderTexture* target : {&copy, &assigned}) {
        EXPECT_EQ(target->GetWidth(), 64);
        EXPECT_EQ(target->GetHeight(), 32);
        EXPECT_EQ(target->GetTextureCount(), 2);
        EXPECT_EQ(target->GetInternalFormat(), static_cast<unsigned>(GL_RGBA8));
        EXPECT_EQ(target->GetPixelType(), static_cast<unsigned>(GL_UNSIGNED_BYTE));
        EXPECT_FALSE(target->IsGenerated());
        EXPECT_EQ(target->GetFramebuffer(), 0u);
        EXPECT_TRUE(target->GetColorTextures().empty());
        EXPECT_TRUE(Listed(target));
    }
}

TEST(RenderTextureTest, RegistryListsLiveTargetsUntilDeleteAll) {
    auto first = std::make_unique<RenderTexture>();
    const RenderTexture* firstAddress = first.get();
    {
        RenderTexture second;
        EXPECT_TRUE(Listed(firstAddress));
        EXPECT_TRUE(Listed(&second));
    }
    first.reset();
    EXPECT_FALSE(Listed(firstAddress));

    RenderTexture kept;
    kept.Resize(8, 8);
    // After DeleteAll the list is empty, but kept keeps its 8 by 8 size and is not listed again;
    // only the later target shows up, so the count is 1.
    RenderTexture::DeleteAll();
    EXPECT_TRUE(RenderTexture::GetAll().empty());
    EXPECT_FALSE(kept.IsGenerated());
    EXPECT_EQ(kept.GetWidth(), 8);

    RenderTexture later;
    EXPECT_TRUE(Listed(&later));
    EXPECT_EQ(RenderTexture::GetAll().size(), 1u);  // kept is no longer listed
}

}  // namespace
