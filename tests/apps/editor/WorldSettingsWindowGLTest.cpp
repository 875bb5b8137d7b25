/*
 * Drives the world settings window through a GUI driver on a live GL context and checks a world
 * rename, texture deletion through a confirmation popup, declining it, the refusal to swap a
 * stored texture, and cleanup. Each check reads the editor's dirty flag, the stored world
 * textures, GL texture objects or a saved and reloaded world file. The fixture copies one image
 * into two files, loads them under two keys, and puts only "Shown" on a sprite's material. It then
 * clears the dirty flag and runs two frames so the window exists and has its size before any test
 * clicks.
 */
#include <epoxy/gl.h>

#include <filesystem>

#include "apps/editor/EditorGraphicsTestFixture.h"
#include "apps/editor/GuiDriver.h"
#include "apps/editor/WorldDocument.h"
#include "apps/editor/WorldSettingsWindow.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/TextureManager.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* Title = "World Settings";

// The world settings window over an editor world with two textures from two files: "Shown" on a
// sprite's material, "Spare" on nothing.
class WorldSettingsWindowGLTest : public EditorGraphicsTest {
protected:
    // The driver's frame callback draws only this window, so each driver frame is one draw of the
    // window under test.
    WorldSettingsWindowGLTest() : driver([this] { window.DrawWindow(); }) {}

    void SetUp() override {
        // Stops here if the base fixture's own setup already failed fatally, since the copies
        // below need its working directory and world.
        ASSERT_FALSE(HasFatalFailure());
        fs::create_directories("assets/Art");
        for (const char* file : {"assets/Art/Shown.png", "assets/Art/Spare.png"}) {
            fs::copy_file(workingDirectory.Previous() / "tests/data/assets/Art/Crate.png", file);
        }
        ASSERT_FALSE(TextureManager::LoadTexture("Shown", "assets/Art/Shown.png", GL_REPEAT,
                                                 GL_LINEAR, false));
        ASSERT_FALSE(TextureManager::LoadTexture("Spare", "assets/Art/Spare.png", GL_REPEAT,
                                                 GL_LINEAR, false));
        sprite = AddEntity("Sprite", {0, 0, 0});
        Renderer* renderer = EditorWorld().AddComponent<Renderer>(sprite);
        renderer->material.SetShader("unlit");
        renderer->material.SetTexture(0, TextureManager::GetTexture("Shown"));
        // The setup's own edits set the dirty flag; clearing it lets each test see only what its
        // clicks change.
        Editor::dirty = false;
        // ImGui can place or size a window by name only once it exists, so the window is drawn
        // once before being moved.
        driver.Frame();
        // Room for both textures' headers opened at once.
        ImGui::SetWindowPos(Title, ImVec2(0, 0));
        ImGui::SetWindowSize(Title, ImVec2(640, 700));
        driver.Frame();
    }

    static ImGuiWindow* Window() { return ImGui::FindWindowByName(Title); }
    bool Press(std::initializer_list<GuiDriver::Scope> scopes, const std::string& label) {
        return driver.Click(GuiDriver::Id(Title, scopes, label), Window());
    }
    bool PressInPopup(const std::string& label) {
        ImGuiWindow* popup = GuiDriver::TopPopup();
        // Popup items are hashed under the popup's own ID rather than the window title's scope;
        // with no popup open this returns false without clicking.
        return popup != nullptr && driver.Click(ImHashStr(label.c_str(), 0, popup->ID), popup);
    }
    // Opens the "Textures" header and the header of the texture.
    void OpenTexture(const std::string& key) {
        ASSERT_TRUE(Press({}, "Textures"));
        ASSERT_TRUE(Press({}, key));
    }
    void AskToDelete(const std::string& key) {
        ASSERT_NO_FATAL_FAILURE(OpenTexture(key));
        ASSERT_TRUE(Press({}, "Delete Texture From Level"));
        // The confirmation is drawn ahead of its button: it shows from the next frame on.
        driver.Frame();
        ASSERT_NE(GuiDriver::TopPopup(), nullptr);
    }

    static bool Stored(const std::string& key) {
        return TextureManager::FindWorldTexture(key) != nullptr;
    }
    const Renderer& SpriteRenderer() const { return *EditorWorld().GetComponent<Renderer>(sprite); }

    Entity sprite;
    WorldSettingsWindow window;
    GuiDriver driver;
};

TEST_F(WorldSettingsWindowGLTest, ARenameAndADeletedTextureSurviveASaveAndReload) {
    ASSERT_TRUE(Press({}, "World Name"));
    driver.SelectAll();
    driver.Type("Marsh");
    EXPECT_EQ(EditorWorld().GetName(), "Marsh");
    EXPECT_TRUE(Editor::dirty);

    Editor::dirty = false;
    ASSERT_NO_FATAL_FAILURE(AskToDelete("Spare"));
    // The ID is read before confirming, because the record is gone afterwards; glIsTexture then
    // shows the GL object itself was freed.
    const GLuint spare = TextureManager::FindWorldTexture("Spare")->GetID();
    ASSERT_TRUE(PressInPopup("Yes, Remove Texture"));
    EXPECT_FALSE(Stored("Spare"));
    EXPECT_FALSE(glIsTexture(spare));
    EXPECT_TRUE(Editor::dirty);
    EXPECT_EQ(GuiDriver::TopPopup(), nullptr);

    // Saving and reloading under another name checks that the rename and the deletion reach the
    // file, not just the editor's memory.
    ASSERT_TRUE(Editor::SaveAs("assets/Worlds/Marsh.world"));
    EditorWorld().SetName("Other");
    ASSERT_TRUE(Editor::LoadWorld("assets/Worlds/Marsh.world"));
    EXPECT_EQ(EditorWorld().GetName(), "Marsh");
    EXPECT_TRUE(Stored("Shown"));
    EXPECT_FALSE(Stored("Spare"));
}

TEST_F(WorldSettingsWindowGLTest, ADeletedTextureStillOnAMaterialDrawsTheErrorTexture) {
    ASSERT_NO_FATAL_FAILURE(AskToDelete("Shown"));
    // Takes the log text so the search below sees only what the deletion writes.
    TakeLogText();
    ASSERT_TRUE(PressInPopup("Yes, Remove Texture"));
    EXPECT_FALSE(Stored("Shown"));
    EXPECT_EQ(TextureManager::BoundID(SpriteRenderer().material.GetTexture(0)),
              TextureManager::GetTexture("ErrorTexture")->GetID());
    EXPECT_NE(TakeLogText().find("Texture Shown was deleted"), std::string::npos);
}

TEST_F(WorldSettingsWindowGLTest, NoKeepsTheTextureAndViewingChangesNothing) {
    ASSERT_NO_FATAL_FAILURE(AskToDelete("Spare"));
    ASSERT_TRUE(PressInPopup("No"));
    EXPECT_EQ(GuiDriver::TopPopup(), nullptr);
    EXPECT_TRUE(Stored("Spare"));

    // "Textures" is open still.
    ASSERT_TRUE(Press({}, "Shown"));
    // Several frames give any write made while merely drawing the opened header a chance to show
    // in the dirty flag.
    for (int frame = 0; frame < 3; ++frame) driver.Frame();
    EXPECT_FALSE(Editor::dirty);
}

// The texture editor picks textures; a stored record keeps being the texture its key names.
TEST_F(WorldSettingsWindowGLTest, AStoredTextureIsNotReplacedByAnother) {
    const GLuint spare = TextureManager::FindWorldTexture("Spare")->GetID();
    ASSERT_NO_FATAL_FAILURE(OpenTexture("Spare"));
    TakeLogText();
    ASSERT_TRUE(Press({"Spare"}, "Use White Texture"));
    const Texture* stored = TextureManager::FindWorldTexture("Spare");
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->GetName(), "Spare");
    // The ID matching the one read before the press shows the record still holds the original GL
    // texture.
    EXPECT_EQ(stored->GetID(), spare);
    EXPECT_NE(TakeLogText().find("another texture cannot take its place"), std::string::npos);
}

TEST_F(WorldSettingsWindowGLTest, CleanupForgetsWhatNoRendererShowsFirstAndKeepsItsGLTexture) {
    const GLuint spare = TextureManager::FindWorldTexture("Spare")->GetID();
    ASSERT_TRUE(Press({}, "Textures"));
    ASSERT_TRUE(Press({}, "Cleanup"));
    EXPECT_TRUE(Stored("Shown"));
    EXPECT_FALSE(Stored("Spare"));
    // Unlike deletion, cleanup only drops the record, so the GL texture read beforehand still
    // exists.
    EXPECT_TRUE(glIsTexture(spare));
    EXPECT_TRUE(Editor::dirty);

    // Nothing left to forget: nothing changed.
    Editor::dirty = false;
    // A second cleanup with no unused texture left must not mark the world as changed.
    ASSERT_TRUE(Press({}, "Cleanup"));
    EXPECT_FALSE(Editor::dirty);
}

}  // namespace
