#include <filesystem>

#include "apps/editor/EditorGraphicsTestFixture.h"
#include "apps/editor/EntityViewer.h"
#include "apps/editor/ScenePick.h"
#include "engine/graphics/Renderer.h"

namespace {

using EntityViewerGLTest = EditorGraphicsTest;

// A designer's first sprite: "Create Square Entity", then a texture from the assets window dropped
// on it. A square without a shader had no slot for it and refused every texture.
TEST_F(EntityViewerGLTest, ACreatedSquareTakesATextureDroppedOnIt) {
    std::filesystem::create_directories("assets/Art");
    std::filesystem::copy_file(workingDirectory.Previous() / "tests/data/assets/Art/Crate.png",
                               "assets/Art/Crate.png");
    World& world = EditorWorld();
    const Entity square = world.CreateEntity();
    EntityViewer::MakeSquare(world, square);

    ASSERT_TRUE(Editor::DropTexture(world, square, "assets/Art/Crate.png")) << TakeLogText();
    const Renderer* renderer = world.GetComponent<Renderer>(square);
    EXPECT_EQ(renderer->material.GetTexture(0).GetName(), "assets/Art/Crate.png");
    EXPECT_EQ(renderer->material.GetBlendMode(), Graphics::BlendMode::Transparent);
}

}  // namespace
