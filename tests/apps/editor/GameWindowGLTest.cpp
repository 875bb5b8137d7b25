#include <epoxy/gl.h>
#include <imgui_internal.h>

#include <algorithm>
#include <vector>

#include "apps/editor/EditorApp.h"
#include "apps/editor/EditorGraphicsTestFixture.h"
#include "apps/editor/SceneWindow.h"
#include "apps/editor/Selection.h"
#include "apps/editor/WindowRegistry.h"
#include "engine/core/Collider.h"
#include "engine/core/LocalToWorldMatrix.h"
#include "engine/core/Scale.h"
#include "engine/graphics/DebugDraw.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/TextureManager.h"

namespace {

namespace fs = std::filesystem;

// The game view and the scene view side by side in the editor's interface under a GL context,
// the game view drawn into the editor's game view target as the editor program sets it up.
class GameWindowGLTest : public EditorGraphicsTest {
protected:
    void SetUp() override {
        ASSERT_FALSE(HasFatalFailure());
        Editor::CreateGameView();
        Graphics::SetViewportRenderTexture(&Editor::GetGameView());
        for (const char* window : {"SceneWindow", "GameWindow"}) Editor::OpenWindow(window);
        scene = dynamic_cast<SceneWindow*>(Editor::GetWindows().at("SceneWindow").get());
        Frame();
    }
    void TearDown() override { Graphics::SetViewportRenderTexture(nullptr); }

    // One frame of the editor's loop, which clears the game view between frames (here before, so
    // the picture can be read after); the two views are drawn in the given order.
    void Frame(bool sceneFirst = true) const {
        Editor::GetGameView().Clear(glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
        EditorWindowBlocks* game = Editor::GetWindows().at("GameWindow").get();
        HeadlessGui::DrawFrame([&] {
            (sceneFirst ? scene : game)->DrawWindow();
            (sceneFirst ? game : scene)->DrawWindow();
        });
    }

    SceneWindow* scene = nullptr;
};

bool IsLit(const glm::u8vec4& pixel) {
    return pixel.r + pixel.g + pixel.b > 30;
}

long LitPixels(const RenderTexture& target) {
    const std::vector<glm::u8vec4> pixels = ReadTargetPixels(target);
    return static_cast<long>(std::count_if(pixels.begin(), pixels.end(), IsLit));
}

// The lit pixels in the right quarter of the picture.
long LitAtTheRight(const RenderTexture& target) {
    const std::vector<glm::u8vec4> pixels = ReadTargetPixels(target);
    const int width = target.GetWidth();
    long lit = 0;
    for (std::size_t index = 0; index < pixels.size(); ++index) {
        const glm::u8vec4& pixel = pixels[index];
        const bool right =
            static_cast<int>(index % static_cast<std::size_t>(width)) > width * 3 / 4;
        if (right && IsLit(pixel)) ++lit;
    }
    return lit;
}

// The game view shows what the game shows: the collider outline the collision system asks for
// each frame and the selected entity's handles show in the scene view only. Both views look from
// (0, 0) at a crate on the left whose collider lies far to its right, alone in the right quarter
// of both pictures (the scene view, narrower, is zoomed out for it). The editor draws its windows
// in no set order: the outline shows whichever view is drawn first.
TEST_F(GameWindowGLTest, EditorOverlaysShowInTheSceneViewOnly) {
    World& world = EditorWorld();
    for (const char* system : {"RenderSystem", "CollisionSystem"}) {
        world.GetSystemManager().AddSystem(system);
    }
    world.AddComponent<Camera>(AddEntity("Camera", {0, 0, 0}))->SetMainCamera(true);
    const Entity crate = AddEntity("Crate", {-4, 0, 0});
    world.AddComponent<Scale>(crate)->value = glm::vec3(2, 2, 1);
    world.AddComponent<LocalToWorldMatrix>(crate);
    Collider* collider = world.AddComponent<Collider>(crate);
    collider->size = glm::vec2(2, 2);
    collider->offset = glm::vec2(10, 0);
    Renderer* renderer = world.AddComponent<Renderer>(crate);
    renderer->SetMesh("unit_square", 0);
    renderer->material.SetShader("unlit");
    const std::string texture = workingDirectory.Previous() / "tests/data/assets/Art/Crate.png";
    TextureManager::LoadTexture("Crate", texture, GL_REPEAT, GL_LINEAR, false);
    renderer->material.SetTexture(0, TextureManager::GetTexture("Crate"));
    Editor::SelectEntity(crate);
    scene->GetCamera().orthographicSize = 25.0f;
    const RenderTexture& game = Editor::GetGameView();
    const RenderTexture& sceneView = scene->GetCamera().renderTexture;
    for (const bool sceneFirst : {true, false}) {
        for (int frame = 0; frame < 4; ++frame) Frame(sceneFirst);
        const char* order = sceneFirst ? "scene view first" : "game view first";
        EXPECT_GT(LitPixels(game), 0) << order << ": the crate is in the game view";
        EXPECT_GT(LitAtTheRight(sceneView), 0)
            << order << ": no collider outline in the scene view";
        EXPECT_EQ(LitAtTheRight(game), 0) << order << ": the collider outline is in the game view";
        // Each frame's lines are dropped once shown: the lists do not grow.
        const std::size_t lines = DebugDraw::GetWorldVertexCount();
        for (int frame = 0; frame < 3; ++frame) Frame(sceneFirst);
        EXPECT_EQ(DebugDraw::GetWorldVertexCount(), lines) << order;
    }
    // Without the collider and the selection the game view is the same picture: no handle and
    // no outline was in it.
    const long crateInGame = LitPixels(game);
    world.RemoveComponent<Collider>(crate);
    world.Update();
    Editor::ClearSelection();
    Frame();
    EXPECT_EQ(LitPixels(game), crateInGame);
}

}  // namespace
