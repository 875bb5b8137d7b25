#include <epoxy/gl.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

#include "apps/editor/EditorGraphicsTestFixture.h"
#include "apps/editor/SceneWindow.h"
#include "apps/editor/Selection.h"
#include "apps/editor/WindowRegistry.h"
#include "apps/editor/WorldDocument.h"
#include "engine/core/LocalToWorldMatrix.h"
#include "engine/core/Scale.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/TextureManager.h"

namespace {

namespace fs = std::filesystem;

// The scene view in the editor's interface under a GL context, beside the entity list and the
// assets window, driven by simulated GUI input.
class SceneWindowGLTest : public EditorGraphicsTest {
protected:
    void SetUp() override {
        ASSERT_FALSE(HasFatalFailure());
        fs::create_directories("assets/Art");
        fs::copy_file(workingDirectory.Previous() / "tests/data/assets/Art/Crate.png",
                      "assets/Art/Crate.png");
        for (const char* window : {"SceneWindow", "EntityViewer", "AssetsWindow"}) {
            Editor::OpenWindow(window);
        }
        Frame();
        Frame();
        scene = dynamic_cast<SceneWindow*>(Editor::GetWindows().at("SceneWindow").get());
    }

    static Entity AddBox(const std::string& name, const glm::vec3& position,
                         const glm::vec3& scale) {
        const Entity entity = AddEntity(name, position);
        EditorWorld().AddComponent<Scale>(entity)->value = scale;
        return entity;
    }

    // The screen point showing the world point: the view is the window's content region, the
    // camera's orthographic size its full height.
    ImVec2 ScreenOf(glm::vec2 point) const {
        const ImRect view = ImGui::FindWindowByName("Scene")->ContentRegionRect;
        const float pixelsPerUnit = view.GetHeight() / scene->GetCamera().orthographicSize;
        const glm::vec2 offset = point - glm::vec2(scene->GetCameraPosition().value);
        return ImVec2(view.GetCenter().x + offset.x * pixelsPerUnit,
                      view.GetCenter().y - offset.y * pixelsPerUnit);
    }

    static void Click(ImVec2 at, bool ctrl, bool shift) {
        ImGuiIO& io = ImGui::GetIO();
        io.MousePos = at;
        Frame();
        io.KeyCtrl = ctrl;
        io.KeyShift = shift;
        io.MouseDown[0] = true;
        Frame();
        io.MouseDown[0] = false;
        Frame();
        io.KeyCtrl = io.KeyShift = false;
    }

    // A text line of the assets window below its filter and reload lines: 0 the "Textures" node.
    static ImVec2 AssetLine(int textLine) {
        const ImGuiWindow* assets = ImGui::FindWindowByName("Assets");
        const ImGuiStyle& style = ImGui::GetStyle();
        const float top = assets->Pos.y + ImGui::GetFrameHeight() + style.WindowPadding.y +
                          2 * (ImGui::GetFrameHeight() + style.ItemSpacing.y);
        return ImVec2(assets->Pos.x + 60.0f, top +
                                                 textLine * ImGui::GetTextLineHeightWithSpacing() +
                                                 ImGui::GetTextLineHeight() / 2.0f);
    }

    // Drags the assets window's line to the screen point and drops it there.
    static void DragAsset(int textLine, ImVec2 to) {
        HoldAsset(textLine, to);
        ImGuiIO& io = ImGui::GetIO();
        io.MouseDown[0] = false;
        Frame();
        Frame();
    }

    // Drags the assets window's line to the screen point, the button still held.
    static void HoldAsset(int textLine, ImVec2 to) {
        ImGuiIO& io = ImGui::GetIO();
        io.MousePos = AssetLine(textLine);
        Frame();
        io.MouseDown[0] = true;
        Frame();
        for (int step = 1; step <= 4; ++step) {
            io.MousePos.x += (to.x - io.MousePos.x) * step / 4.0f;
            io.MousePos.y += (to.y - io.MousePos.y) * step / 4.0f;
            Frame();
        }
        io.MousePos = to;
        Frame();
    }

    // The scene view's picture, bottom row first.
    std::vector<glm::u8vec4> ScenePixels() const {
        return ReadTargetPixels(scene->GetCamera().renderTexture);
    }

    // The pixels of the scene view's picture in the drop outline's orange.
    long OrangePixels() const {
        const std::vector<glm::u8vec4> pixels = ScenePixels();
        return static_cast<long>(
            std::count_if(pixels.begin(), pixels.end(), [](const glm::u8vec4& pixel) {
                return pixel.r > 200 && pixel.g > 90 && pixel.g < 170 && pixel.b < 60;
            }));
    }

    // The drag's tooltip window, when one shows.
    static const ImGuiWindow* ShownTooltip() {
        for (const ImGuiWindow* window : ImGui::GetCurrentContext()->Windows) {
            const bool tooltip = (window->Flags & ImGuiWindowFlags_Tooltip) != 0;
            if (tooltip && window->Active && !window->Hidden) return window;
        }
        return nullptr;
    }

    SceneWindow* scene = nullptr;
};

TEST_F(SceneWindowGLTest, TheMouseMapsToTheWorldThroughTheSceneCamera) {
    ImGui::GetIO().MousePos = ScreenOf({3.0f, -2.0f});
    Frame();
    EXPECT_NEAR(scene->GetSceneMouse().x, 3.0f, 0.05f);
    EXPECT_NEAR(scene->GetSceneMouse().y, -2.0f, 0.05f);
}

// Each case starts from the selection {Near}; the mouse is given in world units or lies outside
// the scene window.
TEST_F(SceneWindowGLTest, PickingAndSelectionRules) {
    const Entity near = AddBox("Near", {-3, 0, 0}, {2, 2, 1});
    const Entity wide = AddBox("Wide", {0, 0, 0}, {6, 2, 1});
    const Entity small = AddBox("Small", {1.5f, 0, 0}, {1, 1, 1});

    struct Case {
        const char* what;
        glm::vec2 point;
        bool outside;
        bool ctrl;
        bool shift;
        std::vector<Entity> selection;
    };
    const Case cases[] = {
        {"control+click picks", {0.5f, 0.8f}, false, true, false, {wide}},
        {"the nearer position wins an overlap", {1.4f, 0.1f}, false, true, false, {small}},
        {"control+shift+click adds", {0.5f, 0.8f}, false, true, true, {near, wide}},
        {"a click without control picks nothing", {1.4f, 0.1f}, false, false, false, {near}},
        {"empty space keeps the selection", {0.0f, 3.5f}, false, true, false, {near}},
        {"a click outside the view keeps the selection", {}, true, true, false, {near}},
    };
    const ImGuiWindow* assets = ImGui::FindWindowByName("Assets");
    for (const Case& test : cases) {
        Editor::SelectEntity(near);
        const ImVec2 at = test.outside ? ImVec2(assets->Pos.x + 100.0f, assets->Pos.y + 150.0f)
                                       : ScreenOf(test.point);
        Click(at, test.ctrl, test.shift);
        EXPECT_EQ(Editor::GetSelection(), test.selection) << test.what;
    }
    EXPECT_FALSE(Editor::dirty) << "selecting is no edit";
}

// Over the view, each notch of the wheel zooms a step, down to the smallest size; the notches
// turned back return to the first view, also when a slow frame brought several at once.
TEST_F(SceneWindowGLTest, TheWheelZoomsAStepANotchAndNotchesBackReturnToTheFirstView) {
    ImGuiIO& io = ImGui::GetIO();
    io.MousePos = ScreenOf({0, 0});
    Frame();
    const float start = scene->GetCamera().orthographicSize;
    for (float wheel : {-1.0f, 1.0f, 1.0f, 1.0f}) {
        io.MouseWheel = wheel;
        Frame();
    }
    EXPECT_EQ(scene->GetCamera().orthographicSize, SceneWindow::minimumOrthographicSize);
    io.MouseWheel = 2.0f;
    Frame();
    EXPECT_EQ(scene->GetCamera().orthographicSize, SceneWindow::minimumOrthographicSize);
    io.MouseWheel = -4.0f;
    Frame();
    EXPECT_EQ(scene->GetCamera().orthographicSize, start);
}

// Over the view: the right button with W and D moves the camera up and right (twice as fast with
// Shift), Q widens the view.
TEST_F(SceneWindowGLTest, KeysMoveTheCamera) {
    ImGuiIO& io = ImGui::GetIO();
    io.MousePos = ScreenOf({0, 0});
    Frame();
    io.MouseDown[1] = true;
    io.KeysDown['W'] = io.KeysDown['D'] = io.KeysDown['Q'] = true;
    Frame();
    const float step = 20.0f * io.DeltaTime;
    EXPECT_NEAR(scene->GetCameraPosition().value.x, step, 1e-4f);
    EXPECT_NEAR(scene->GetCameraPosition().value.y, step, 1e-4f);
    EXPECT_NEAR(scene->GetCamera().orthographicSize, 10.0f + step, 1e-4f);
    io.KeyShift = true;
    Frame();
    EXPECT_NEAR(scene->GetCameraPosition().value.y, 3.0f * step, 1e-4f);
}

// A middle-button drag keeps the world point it grabbed under the pointer in every frame, whatever
// the frame rate and however many frames the drag takes, also when the pointer leaves the view;
// so the camera moves against the pointer by exactly the drag's length in world units. A drag
// that starts outside the view does not pan it.
TEST_F(SceneWindowGLTest, AMiddleButtonDragKeepsTheGrabbedPointUnderThePointer) {
    struct Drag {
        ImVec2 by;
        int frames;
        float framesPerSecond;
        bool startsInView = true;
    };
    const Drag drags[] = {
        {{150.0f, 0.0f}, 10, 60.0f},       {{130.0f, 0.0f}, 10, 60.0f},
        {{150.0f, 0.0f}, 2, 10.0f},        {{130.0f, 0.0f}, 40, 240.0f},
        {{-70.0f, 95.0f}, 1, 30.0f},       {{40.0f, -260.0f}, 7, 144.0f},
        {{-300.0f, 0.0f}, 5, 60.0f},  // ends over the entity list
        {{100.0f, 0.0f}, 5, 60.0f, false},
    };
    ImGuiIO& io = ImGui::GetIO();
    const ImRect view = ImGui::FindWindowByName("Scene")->ContentRegionRect;
    for (const Drag& drag : drags) {
        SCOPED_TRACE(testing::Message() << "drag (" << drag.by.x << ", " << drag.by.y << ") in "
                                        << drag.frames << " frames at " << drag.framesPerSecond
                                        << " fps" << (drag.startsInView ? "" : " from outside"));
        io.DeltaTime = 1.0f / drag.framesPerSecond;
        const glm::vec3 before = scene->GetCameraPosition().value;
        // Whole pixels, as the GUI rounds the pointer (towards zero, also off the screen).
        const ImVec2 start(
            std::floor(drag.startsInView ? view.GetCenter().x - 20.0f : view.Min.x - 40.0f),
            std::floor(view.GetCenter().y + 10.0f));
        io.MousePos = start;
        Frame();
        const glm::vec2 grabbed(scene->GetSceneMouse());
        io.MouseDown[2] = true;
        Frame();
        for (int frame = 1; frame <= drag.frames; ++frame) {
            const float done = static_cast<float>(frame) / static_cast<float>(drag.frames);
            io.MousePos = ImVec2(start.x + drag.by.x * done, start.y + drag.by.y * done);
            Frame();
            if (!drag.startsInView) continue;
            EXPECT_NEAR(scene->GetSceneMouse().x, grabbed.x, 1e-4f) << "frame " << frame;
            EXPECT_NEAR(scene->GetSceneMouse().y, grabbed.y, 1e-4f) << "frame " << frame;
        }
        io.MouseDown[2] = false;
        Frame();
        const float unitsPerPixel =
            scene->GetCamera().orthographicSize /
            static_cast<float>(scene->GetCamera().renderTexture.GetHeight());
        const glm::vec3 moved = scene->GetCameraPosition().value - before;
        const glm::vec2 expected =
            drag.startsInView ? glm::vec2(-drag.by.x, drag.by.y) * unitsPerPixel : glm::vec2(0.0f);
        EXPECT_NEAR(moved.x, expected.x, 1e-4f);
        EXPECT_NEAR(moved.y, expected.y, 1e-4f);
        EXPECT_EQ(moved.z, 0.0f);
        // The pointer moving after the release leaves the camera where the drag put it.
        const glm::vec3 released = scene->GetCameraPosition().value;
        io.MousePos = start;
        Frame();
        EXPECT_EQ(scene->GetCameraPosition().value, released);
    }
}

TEST_F(SceneWindowGLTest, DroppedAssetsPlaceAnInstanceAndTextureTheEntityUnderTheMouse) {
    World& world = EditorWorld();
    const Entity model = AddBox("Knight", {0, 0, 0}, {1, 2, 1});
    fs::create_directories("assets/Archetype");
    world.GetArchetypeManager().Archive("Knight", world.GetComponentManager().GetComponents(model));
    world.DestroyEntity(model);
    world.UpdateEditorSystems();
    // "Reload Assets" lists the new archetype.
    Click(ImVec2(AssetLine(0).x, AssetLine(0).y - ImGui::GetFrameHeightWithSpacing()), false,
          false);
    const Entity sprite = AddBox("Sprite", {-2, 2, 0}, {2, 2, 1});
    world.AddComponent<Renderer>(sprite);
    Frame();
    // Open both lists: the "Textures" node, its row, then the "Archetypes" node.
    for (int line : {0, 2}) Click(AssetLine(line), false, false);

    DragAsset(3, ScreenOf({3.0f, -1.0f}));
    const Entity placed = world.GetEntityByName("Knight");
    ASSERT_TRUE(placed.IsValid());
    EXPECT_NEAR(world.GetComponent<Position>(placed)->value.x, 3.0f, 0.05f);
    EXPECT_NEAR(world.GetComponent<Position>(placed)->value.y, -1.0f, 0.05f);
    EXPECT_TRUE(Editor::dirty);

    // On empty space a texture changes nothing, not even an entity picked earlier.
    Editor::dirty = false;
    DragAsset(1, ScreenOf({4.0f, 4.0f}));
    EXPECT_EQ(world.GetComponent<Renderer>(sprite)->material.GetTexture(0).GetID(), 0u);
    EXPECT_FALSE(Editor::dirty);

    // A material without a shader has no slot for it.
    DragAsset(1, ScreenOf({-2.2f, 2.3f}));
    EXPECT_FALSE(Editor::dirty);

    world.GetComponent<Renderer>(sprite)->material.SetShader("unlit");
    DragAsset(1, ScreenOf({-2.2f, 2.3f}));
    const Texture* crate = TextureManager::GetTexture("assets/Art/Crate.png");
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(world.GetComponent<Renderer>(sprite)->material.GetTexture(0).GetID(), crate->GetID());
    EXPECT_TRUE(Editor::dirty);
}

// While a texture is dragged over the view, the entity that would take it is outlined in the
// picture and named in the drag's tooltip; over empty space nothing is outlined and the tooltip
// says so; an entity without a Renderer is named with the reason nothing changes.
TEST_F(SceneWindowGLTest, ADraggedTextureOutlinesAndNamesTheEntityThatWouldTakeIt) {
    World& world = EditorWorld();
    world.GetSystemManager().AddSystem("RenderSystem");
    world.AddComponent<Renderer>(AddBox("Floor", {-2, 2, 0}, {3, 3, 1}));
    AddBox("Marker", {3, -2, 0}, {2, 2, 1});
    Frame();
    Click(AssetLine(0), false, false);

    struct Case {
        const char* what;
        glm::vec2 point;
        bool outlined;
        const char* hint;
    };
    const Case cases[] = {
        {"over an entity with a Renderer",
         {-2.2f, 2.3f},
         true,
         "Texture Crate.png\nReplaces the texture of \"Floor\""},
        {"over empty space",
         {4.0f, 4.0f},
         false,
         "Texture Crate.png\nNo entity under the mouse: nothing changes"},
        {"over an entity without one",
         {3.1f, -2.2f},
         true,
         "Texture Crate.png\n\"Marker\" has no Renderer: nothing changes"},
    };
    for (const Case& test : cases) {
        HoldAsset(1, ScreenOf(test.point));
        Frame();
        EXPECT_EQ(OrangePixels() > 20, test.outlined) << test.what << ": " << OrangePixels();
        EXPECT_EQ(scene->GetDropHint(), test.hint) << test.what;
        const ImGuiWindow* tooltip = ShownTooltip();
        ASSERT_NE(tooltip, nullptr) << test.what;
        // Two lines: this tooltip, not the assets window's one-line "Texture".
        EXPECT_GT(tooltip->Size.y, 2.0f * ImGui::GetTextLineHeight()) << test.what;
        EXPECT_LT(std::abs(tooltip->Pos.x - ImGui::GetIO().MousePos.x), 40.0f) << test.what;
        // Let go outside the view: the drop is given up.
        ImGui::GetIO().MousePos = ImVec2(1.0f, 1.0f);
        Frame();
        ImGui::GetIO().MouseDown[0] = false;
        Frame();
        Frame();
        EXPECT_EQ(OrangePixels(), 0) << test.what << ": the outline stays after the drag";
        EXPECT_EQ(scene->GetDropHint(), "") << test.what;
    }
    EXPECT_FALSE(Editor::dirty);
}

TEST_F(SceneWindowGLTest, DoubleClickingARowCentresTheViewAndFramesTheLargerSide) {
    AddBox("Target", {12, -3, 0}, {-4, 2, 1});
    const ImGuiWindow* list = ImGui::FindWindowByName("Entity Info Window");
    const ImGuiStyle& style = ImGui::GetStyle();
    const float firstRow = list->Pos.y + ImGui::GetFrameHeight() + style.WindowPadding.y +
                           3 * (ImGui::GetFrameHeight() + style.ItemSpacing.y) + 6.0f;
    const ImVec2 row(list->Pos.x + 30.0f, firstRow);
    Click(row, false, false);
    Click(row, false, false);
    EXPECT_EQ(scene->GetCameraPosition().value, glm::vec3(12, -3, 0));
    EXPECT_EQ(scene->GetCamera().orthographicSize, 4.0f);
}

// The overlay over the view keeps its state between frames: a corner chosen from its menu stays.
TEST_F(SceneWindowGLTest, TheOverlayKeepsTheCornerChosenFromItsMenu) {
    const ImGuiWindow* overlay = ImGui::FindWindowByName("Example: Simple overlay");
    ASSERT_NE(overlay, nullptr);
    ImGuiIO& io = ImGui::GetIO();
    const ImVec2 inside(overlay->Pos.x + 10.0f, overlay->Pos.y + 10.0f);
    io.MousePos = inside;
    Frame();
    io.MouseDown[1] = true;
    Frame();
    io.MouseDown[1] = false;
    Frame();
    // "Custom", "Top-left", then "Top-right".
    Click(ImVec2(inside.x + 30.0f, inside.y + ImGui::GetStyle().WindowPadding.y +
                                       ImGui::GetTextLineHeightWithSpacing() * 2.5f),
          false, false);
    for (int frame = 0; frame < 3; ++frame) Frame();
    const ImGuiWindow* sceneWindow = ImGui::FindWindowByName("Scene");
    EXPECT_NEAR(overlay->Pos.x + overlay->Size.x, sceneWindow->Pos.x, 1.0f);
}

// The view shows the editor world through its own camera: a textured square in front of it. The
// world pass draws once the world's render system has chosen a main camera in its edit-mode step,
// which the game window runs every frame.
TEST_F(SceneWindowGLTest, TheViewShowsTheWorldThroughTheSceneCamera) {
    World& world = EditorWorld();
    world.GetSystemManager().AddSystem("RenderSystem");
    const Entity mainCamera = AddEntity("Camera", {40, 40, 0});
    world.AddComponent<Camera>(mainCamera)->SetMainCamera(true);
    const Entity square = AddBox("Square", {0, 0, 0}, {4, 4, 1});
    world.AddComponent<LocalToWorldMatrix>(square);
    Renderer* renderer = world.AddComponent<Renderer>(square);
    renderer->SetMesh("unit_square", 0);
    renderer->material.SetShader("unlit");
    TextureManager::LoadTexture("assets/Art/Crate.png", "assets/Art/Crate.png", GL_REPEAT,
                                GL_LINEAR, false);
    renderer->material.SetTexture(0, TextureManager::GetTexture("assets/Art/Crate.png"));
    for (int frame = 0; frame < 3; ++frame) {
        world.UpdateEditorSystems();
        Frame();
    }

    const RenderTexture& target = scene->GetCamera().renderTexture;
    const std::vector<glm::u8vec4> pixels = ScenePixels();
    const auto lit = std::count_if(pixels.begin(), pixels.end(), [](const glm::u8vec4& pixel) {
        return pixel.r + pixel.g + pixel.b > 30;
    });
    // The square is 4 of the 10 visible units high: about a sixth of the view.
    EXPECT_GT(lit, static_cast<long>(pixels.size() / 12))
        << target.GetWidth() << "x" << target.GetHeight();
}

}  // namespace
