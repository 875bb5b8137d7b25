/*
 * Checks, under a GL context, that pasting an entity copied from one world into another brings
 * along the textures its renderer draws. A copy of a test image is loaded as a texture and set on
 * a sprite, and the sprite is copied. Other.world is then loaded: the texture is absent there
 * until the paste registers it with the same path and filter. A second paste, after the image file
 * is removed, must log the failure and still give the entity its renderer.
 */
#include <epoxy/gl.h>

#include <filesystem>

#include "apps/editor/Clipboard.h"
#include "apps/editor/EditorGraphicsTestFixture.h"
#include "apps/editor/EntityActions.h"
#include "apps/editor/WorldDocument.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/TextureManager.h"

namespace {

class ClipboardGLTest : public EditorGraphicsTest {};

TEST_F(ClipboardGLTest, EntityPastedIntoAnotherWorldBringsTheTexturesItDraws) {
    // Saves the still empty world, so there is a second world file to switch to after copying.
    ASSERT_TRUE(Editor::SaveAs("assets/Worlds/Other.world"));
    std::filesystem::create_directories("assets/Art");
    std::filesystem::copy_file(workingDirectory.Previous() / "tests/data/assets/Art/Crate.png",
                               "assets/Art/Crystals.png");
    ASSERT_FALSE(TextureManager::LoadTexture("Crystals", "assets/Art/Crystals.png", GL_REPEAT,
                                             GL_NEAREST, false));
    const Entity sprite = AddEntity("Sprite", {0, 0, 0});
    Renderer* renderer = EditorWorld().AddComponent<Renderer>(sprite);
    renderer->material.SetShader("unlit");
    renderer->material.SetTexture(0, TextureManager::GetTexture("Crystals"));
    Editor::CopyEntity(sprite);

    ASSERT_TRUE(Editor::LoadWorld("assets/Worlds/Other.world"));
    ASSERT_EQ(TextureManager::FindWorldTexture("Crystals"), nullptr);
    const Entity pasted = Editor::PasteIntoNewEntity();

    const Texture* brought = TextureManager::FindWorldTexture("Crystals");
    ASSERT_NE(brought, nullptr);
    EXPECT_EQ(brought->GetPath(), "assets/Art/Crystals.png");
    EXPECT_EQ(brought->GetFilter(), GL_NEAREST);
    const Texture drawn = EditorWorld().GetComponent<Renderer>(pasted)->material.GetTexture(0);
    // The drawn texture must resolve to the brought texture's GL id, not the error texture's.
    EXPECT_EQ(TextureManager::BoundID(drawn), brought->GetID());
    EXPECT_NE(TextureManager::BoundID(drawn), TextureManager::GetTexture("ErrorTexture")->GetID());
    EXPECT_TRUE(Contains(WorldText(), "assets/Art/Crystals.png"));

    // A texture whose file is gone is told, and the paste goes on.
    Editor::CopyEntity(pasted);
    ASSERT_TRUE(Editor::LoadWorld("assets/Worlds/Other.world"));
    std::filesystem::remove("assets/Art/Crystals.png");
    TakeLogText();
    EXPECT_TRUE(EditorWorld().GetComponent<Renderer>(Editor::PasteIntoNewEntity()) != nullptr);
    EXPECT_TRUE(Contains(TakeLogText(), "\"Crystals\" could not be loaded"));
}

}  // namespace
