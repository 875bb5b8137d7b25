#include "apps/editor/SceneWindow.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <glm/geometric.hpp>
#include <rttr/registration>
#include <string>

#include "apps/editor/DragDropPayload.h"
#include "apps/editor/EditorState.h"
#include "apps/editor/GizmoToolbar.h"
#include "apps/editor/ScenePick.h"
#include "apps/editor/Selection.h"
#include "apps/editor/TransformHandles.h"
#include "apps/editor/ViewImage.h"
#include "engine/core/Log.h"
#include "engine/core/Scale.h"
#include "engine/core/World.h"
#include "engine/graphics/DebugDraw.h"
#include "engine/graphics/RenderSystem.h"
#include "engine/graphics/Renderer.h"

namespace {

const char* const title = "Scene";

const glm::vec4 black(0.0f, 0.0f, 0.0f, 1.0f);
const char* const overlayTitle = "Example: Simple overlay";
const Graphics::Color red(1.0f, 0.0f, 0.0f, 1.0f);
const Graphics::Color orange(1.0f, 0.5f, 0.0f, 1.0f);

// Letter keys carry their capital's code in the GUI input state.
constexpr int keyW = 'W';
constexpr int keyA = 'A';
constexpr int keyS = 'S';
constexpr int keyD = 'D';
constexpr int keyQ = 'Q';
constexpr int keyE = 'E';
constexpr float keySpeed = 20.0f;
constexpr float fastKeySpeed = 40.0f;
constexpr float mouseMarkerScale = 0.01f;

float KeyAxis(int positive, int negative) {
    return (ImGui::IsKeyDown(positive) ? 1.0f : 0.0f) - (ImGui::IsKeyDown(negative) ? 1.0f : 0.0f);
}

// The tooltip's text for a texture at path dragged onto target (the invalid entity over empty
// space): the file, and the entity whose texture it would replace or why nothing changes.
std::string DropHint(const World& world, Entity target, const std::string& path) {
    const std::string file = "Texture " + std::filesystem::path(path).filename().string();
    if (!target.IsValid()) return file + "\nNo entity under the mouse: nothing changes";
    const std::string name = "\"" + world.GetEntityName(target) + "\"";
    if (world.GetComponent<Renderer>(target) == nullptr) {
        return file + "\n" + name + " has no Renderer: nothing changes";
    }
    return file + "\nReplaces the texture of " + name;
}

}  // namespace

SceneWindow::SceneWindow() : EditorWindowBlocks("%s", title) {
    camera.orthographicSize = 10.0f;
    camera.zNear = -10.0f;
    camera.zFar = 10.0f;
    camera.renderTexture.Resize(100, 100);
    camera.renderTexture.GenerateTexture();
}

void SceneWindow::Focus(const glm::vec2& point, float size) {
    cameraPosition.value.x = point.x;
    cameraPosition.value.y = point.y;
    if (size > 0.0f) camera.orthographicSize = std::max(size, minimumOrthographicSize);
}

void SceneWindow::Draw() {
    ImGui::Text("%s", "");
    if (!ImGui::IsItemVisible()) {
        DebugDraw::Clear();
        return;
    }
    const ImVec2 start = ImGui::GetWindowContentRegionMin();
    viewOrigin = {start.x, start.y};
    ImGui::SetCursorPos(start);
    const ImVec2 available = ImGui::GetContentRegionAvail();
    const glm::vec2 size(std::max(available.x, 1.0f), std::max(available.y, 1.0f));
    const bool viewHovered = PlaceView(size);
    PrepareTarget(size);
    PanWithMiddleButton(viewHovered);
    sceneMouse = MouseToWorld();
    DrawOverlay();
    if (!Editor::GetSelection().empty()) RunTransformHandles(viewHovered);
    // The image only names the target texture, which the GUI reads when it renders at the end of
    // the frame: the drop's outline is asked for before the world is drawn, so it shows in it.
    ShowImage(size);
    AcceptDrops();
    RenderWorld();
    if (viewHovered) RunCameraControls();
}

void SceneWindow::DrawOverlay() {
    overlay.Draw();
    // Clicking into the view raises the scene window above the overlay: the overlay is raised
    // again, but never above an open menu or popup.
    ImGuiWindow* drawn = ImGui::FindWindowByName(overlayTitle);
    if (drawn != nullptr && ImGui::IsWindowFocused() &&
        !ImGui::IsPopupOpen(nullptr, ImGuiPopupFlags_AnyPopupId)) {
        ImGui::BringWindowToDisplayFront(drawn);
    }
}

bool SceneWindow::PlaceView(const glm::vec2& size) {
    ImGui::InvisibleButton("scene view", ImVec2(size.x, size.y));
    const bool hovered = ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenBlockedByActiveItem);
    ImGui::SetCursorPos(ImVec2(viewOrigin.x, viewOrigin.y));
    return hovered;
}

void SceneWindow::PrepareTarget(const glm::vec2& size) {
    camera.renderTexture.Resize(static_cast<int>(size.x), static_cast<int>(size.y));
    camera.renderTexture.Clear(black);
}

glm::vec3 SceneWindow::MouseToWorld() const {
    const ImVec2 mouse = ImGui::GetIO().MousePos;
    return Camera::SceneViewMouseToWorld(camera, cameraPosition, {mouse.x, mouse.y});
}

void SceneWindow::RunTransformHandles(bool viewHovered) {
    TransformHandles& handles = TransformHandles::Get();
    handles.BeginFrame(sceneMouse, viewHovered);
    DebugDraw::DrawCircle(glm::vec2(sceneMouse), mouseMarkerScale * camera.orthographicSize, red);
    World& world = Editor::GetWorld();
    // A copy: a pass may not change the selection, but it is read while entities are edited.
    const std::vector<Entity> selection = Editor::GetSelection();
    for (Entity entity : selection) {
        Position* position = entity.IsValid() ? world.GetComponent<Position>(entity) : nullptr;
        if (position != nullptr) handles.Update(GetGizmoMode(), entity, *position);
    }
    handles.EndFrame();
}

// The debug lines asked for until now are shown once, here: those the game view's update asks for
// after this wait for the next frame.
void SceneWindow::RenderWorld() {
    auto* renderSystem = dynamic_cast<Graphics::RenderSystem*>(
        Editor::GetWorld().GetSystem(rttr::type::get<Graphics::RenderSystem>()));
    if (renderSystem != nullptr) renderSystem->Render(camera, cameraPosition);
    DebugDraw::Clear();
}

void SceneWindow::ShowImage(const glm::vec2& size) {
    const RenderTexture& target = camera.renderTexture;
    const std::uint32_t texture = target.IsGenerated() ? target.GetColorTextures().front() : 0;
    ImGui::SetCursorPos(ImVec2(viewOrigin.x, viewOrigin.y));
    Editor::ShowViewImage(texture, target.GetWidth(), target.GetHeight(), ImVec2(size.x, size.y));
}

void SceneWindow::AcceptDrops() {
    dropHint.clear();
    if (!ImGui::BeginDragDropTarget()) return;
    World& world = Editor::GetWorld();
    const glm::vec2 point(sceneMouse);
    if (const ImGuiPayload* texture =
            ImGui::AcceptDragDropPayload("Texture_QS", ImGuiDragDropFlags_AcceptBeforeDelivery)) {
        // The texture goes to what is under the mouse now, never to an entity picked earlier.
        const Entity target = Editor::PickEntity(world, point);
        const std::string path = Editor::PayloadText(*texture);
        if (texture->IsDelivery()) {
            Editor::DropTexture(world, target, path);
        } else {
            ShowDropTarget(world, target, path);
        }
    } else if (const ImGuiPayload* archetype = ImGui::AcceptDragDropPayload("Archetype_QS")) {
        Editor::DropArchetype(world, Editor::PayloadText(*archetype), point);
    }
    ImGui::EndDragDropTarget();
}

// While a texture is dragged over the view, the entity it would go to is outlined and named in the
// drag's tooltip, which this one replaces.
void SceneWindow::ShowDropTarget(const World& world, Entity target, const std::string& path) {
    if (target.IsValid()) {
        const glm::vec3 centre = world.GetComponent<Position>(target)->value;
        const glm::vec3 extent = world.GetComponent<Scale>(target)->value;
        DebugDraw::DrawRect(centre, extent.x, extent.y, orange);
    }
    dropHint = DropHint(world, target, path);
    ImGui::BeginTooltip();
    ImGui::TextUnformatted(dropHint.c_str());
    ImGui::EndTooltip();
}

void SceneWindow::RunCameraControls() {
    const ImGuiIO& io = ImGui::GetIO();
    // The wheel does not zoom while the middle button pans.
    const float wheel = ImGui::IsMouseDown(ImGuiMouseButton_Middle) ? 0.0f : io.MouseWheel;
    // Every notch counts, also the several a slow frame may bring.
    if (wheel != 0.0f) camera.orthographicSize = wheelZoom.Turn(camera.orthographicSize, wheel);
    if (ImGui::IsMouseDown(ImGuiMouseButton_Right)) MoveWithKeys();
    if (ImGui::IsMouseClicked(ImGuiMouseButton_Left, false) && io.KeyCtrl) PickUnderMouse();
    camera.orthographicSize = std::max(camera.orthographicSize, minimumOrthographicSize);
}

// The point grabbed by the press stays under the pointer, whatever the frame rate or the speed of
// the drag, until the button is let go, also when the pointer leaves the view meanwhile.
void SceneWindow::PanWithMiddleButton(bool viewHovered) {
    if (!ImGui::IsMouseDown(ImGuiMouseButton_Middle)) {
        panGrip.reset();
        return;
    }
    if (!panGrip) {
        if (viewHovered && ImGui::IsMouseClicked(ImGuiMouseButton_Middle, false)) {
            panGrip = glm::vec2(MouseToWorld());
        }
        return;
    }
    // The view's mapping is the camera position plus a fixed offset for a given pointer.
    const glm::vec2 slip = *panGrip - glm::vec2(MouseToWorld());
    cameraPosition.value.x += slip.x;
    cameraPosition.value.y += slip.y;
}

void SceneWindow::MoveWithKeys() {
    const ImGuiIO& io = ImGui::GetIO();
    const float speed = (io.KeyShift ? fastKeySpeed : keySpeed) * io.DeltaTime;
    cameraPosition.value.x += KeyAxis(keyD, keyA) * speed;
    cameraPosition.value.y += KeyAxis(keyW, keyS) * speed;
    camera.orthographicSize += KeyAxis(keyQ, keyE) * speed;
}

void SceneWindow::PickUnderMouse() {
    // Empty space keeps the selection: a missed click never selects the invalid entity.
    const Entity picked = Editor::PickEntity(Editor::GetWorld(), glm::vec2(sceneMouse));
    if (!picked.IsValid()) return;
    if (Editor::IsCtrlShiftDown()) {
        Editor::AddToSelection(picked);
    } else {
        Editor::SelectEntity(picked);
    }
}

RTTR_REGISTRATION {
    rttr::registration::class_<SceneWindow>("SceneWindow")(Editor::WindowTitleMetadata(title))
        .constructor<>();
}
