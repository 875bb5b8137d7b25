/*
 * Checks graphics start-up, world resource swapping and shutdown against a live GL context. After
 * a fresh start, the tests expect depth testing and alpha blending on, and the built-in textures,
 * screen shader and unit square in place. Committing a world stage that lists nothing drops only
 * world-owned resources. Stop must release every store and the window. A missing Shaders folder
 * makes Init return false with a message rather than end the process.
 */
#include <filesystem>

#include "engine/graphics/MeshManager.h"
#include "engine/graphics/ShaderManager.h"
#include "engine/graphics/TextureManager.h"
#include "engine/graphics/Window.h"
#include "engine/graphics/WorldResourceStage.h"
#include "support/GraphicsTestEnvironment.h"
#include "support/TemporaryFolder.h"

namespace {

class GraphicsGLTest : public GraphicsTest {};

GLint Integer(GLenum name) {
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}

TEST_F(GraphicsGLTest, StartUpLeavesTheStandingStateAndEveryStoreFilled) {
    // Measured on a fresh start: the draws of earlier tests in the process change the blend state.
    GraphicsTestEnvironment::Stop();
    // The restart must succeed before any state is read; a fatal failure inside Start stops the
    // test here.
    ASSERT_NO_FATAL_FAILURE(GraphicsTestEnvironment::Start());
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_EQ(Integer(GL_DEPTH_FUNC), GL_LESS);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_EQ(Integer(GL_BLEND_SRC_RGB), GL_SRC_ALPHA);
    EXPECT_EQ(Integer(GL_BLEND_DST_RGB), GL_ONE_MINUS_SRC_ALPHA);
    EXPECT_NE(TextureManager::GetTexture("WhiteTexture")->GetID(), 0u);
    EXPECT_NE(TextureManager::GetTexture("ErrorTexture")->GetID(), 0u);
    EXPECT_NE(ShaderManager::GetShader("engine_ScreenTexture"), nullptr);
    // The unit square is two triangles, which makes six indices.
    EXPECT_EQ(MeshManager::GetMesh("unit_square").GetIndexCount(), 6u);
}

TEST_F(GraphicsGLTest, WorldLoadDropsTheWorldsOwnResourcesOnly) {
    ASSERT_NE(
        TextureManager::Load("Logo", "assets/Extras/WG_Logo.png", GL_REPEAT, GL_LINEAR, false),
        nullptr);
    // Only the name is kept, because the mesh itself is expected to be gone after the commit.
    const std::string unique = MeshManager::CreateUniqueMesh().GetName();

    // A new world that lists nothing of its own takes the place of the old one.
    WorldResourceStage stage({});
    // Committing swaps in the new world. The built-in square and white texture must survive this,
    // as the last two checks confirm.
    stage.Commit();

    EXPECT_TRUE(TextureManager::GetWorldTextures().empty());
    EXPECT_EQ(MeshManager::GetMeshes().count(unique), 0u);
    EXPECT_EQ(MeshManager::GetMesh("unit_square").GetIndexCount(), 6u);
    EXPECT_NE(TextureManager::GetTexture("WhiteTexture")->GetID(), 0u);
}

TEST_F(GraphicsGLTest, ShutdownReleasesEverything) {
    RenderTexture target;
    target.Resize(4, 4);
    target.GenerateTexture();
    Graphics::SetViewportRenderTexture(&target);
    // The pointer is kept across Stop, so the test can see that the texture object still exists
    // with its GL id reset to 0.
    Texture* white = TextureManager::GetTexture("WhiteTexture");

    GraphicsTestEnvironment::Stop();
    EXPECT_FALSE(target.IsGenerated());
    EXPECT_TRUE(RenderTexture::GetAll().empty());
    EXPECT_TRUE(ShaderManager::GetShaderNames().empty());
    EXPECT_TRUE(MeshManager::GetMeshes().empty());
    EXPECT_TRUE(TextureManager::GetWorldTextures().empty());
    EXPECT_EQ(white->GetID(), 0u);
    // Stop also clears the global window pointer.
    EXPECT_EQ(mainWindow, nullptr);
}

TEST(GraphicsStartUpGLTest, MissingShaderFolderIsAFailureNotAnExit) {
    GraphicsTestEnvironment::GiveWayToOwnWindow();
    const std::filesystem::path repository = std::filesystem::current_path();
    TemporaryFolder empty;
    // Init runs from an empty folder, so the relative "Shaders" folder cannot be found.
    std::filesystem::current_path(empty.Path());
    testing::internal::CaptureStderr();
    const bool started = Graphics::Init(64, 64, "No shaders");
    const std::string printed = testing::internal::GetCapturedStderr();
    // The working folder is restored before any expectation, so a failure cannot leave later tests
    // running in the temporary folder.
    std::filesystem::current_path(repository);
    EXPECT_FALSE(started);
    EXPECT_NE(printed.find("Cannot read the shader folder \"Shaders\""), std::string::npos);
    // A failed Init leaves no window behind.
    EXPECT_EQ(mainWindow, nullptr);
}

}  // namespace
