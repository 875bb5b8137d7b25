/*
 * Draws the entity list window each frame in a fixed order: the create buttons, the filter, the
 * rows, then the two context menus. The rows are rebuilt from the world by FilteredRows every
 * frame and laid out by ImGuiListClipper only where they are in view. A row's click changes the
 * shared selection. A right click stores the row's entity in menuEntity and opens a popup whose id
 * carries that entity's id; DrawEntityMenu answers it after the list. Creating and deleting
 * entities marks the document changed.
 */
#include "apps/editor/EntityViewer.h"

#include <algorithm>
#include <cmath>
#include <rttr/registration>

#include "apps/editor/Clipboard.h"
#include "apps/editor/EditorState.h"
#include "apps/editor/EntityActions.h"
#include "apps/editor/SceneWindow.h"
#include "apps/editor/Selection.h"
#include "apps/editor/WindowRegistry.h"
#include "apps/editor/WorldDocument.h"
#include "engine/core/LocalToWorldMatrix.h"
#include "engine/core/Position.h"
#include "engine/core/Scale.h"
#include "engine/core/World.h"
#include "engine/graphics/Renderer.h"

namespace {

// Both the constructor and the registered title metadata use it, so the Windows menu offers the
// window under the title it shows.
const char* const title = "Entity Info Window";

const char* const pastePopup = "Create_Paste";

const char* const squareShader = "unlit";

// The id makes every entity's menu a popup of its own: entity 7 gets "Entity Properties7".
std::string EntityMenuId(Entity entity) {
    return "Entity Properties" + std::to_string(entity.GetID());
}

// A linear search of the selection, run once for each visible row every frame.
bool IsSelected(Entity entity) {
    const std::vector<Entity>& selection = Editor::GetSelection();
    return std::find(selection.begin(), selection.end(), entity) != selection.end();
}

// The new entity is selected and the document marked changed; the callers add its components.
Entity CreateSelectedEntity() {
    const Entity entity = Editor::GetWorld().CreateEntity();
    Editor::SelectEntity(entity);
    Editor::MarkDirty();
    return entity;
}

}  // namespace

// Passing the title as an argument to "%s" keeps any '%' in it from being read as a format
// directive.
EntityViewer::EntityViewer() : EditorWindowBlocks("%s", title) {}

// Names need not be unique, so the label is used only for display, filtering and archiving, never
// to find an entity. Entity 12 without a name shows as "NoName 12".
std::string EntityViewer::ShownName(const World& world, Entity entity) {
    std::string name = world.GetEntityName(entity);
    if (name.empty()) name = "NoName " + std::to_string(entity.GetID());
    return name;
}

// The menus come after the rows so that a popup opened by a row's right click can begin in the
// same frame.
void EntityViewer::Draw() {
    DrawCreateButtons();
    DrawFilter();
    DrawRows(FilteredRows());
    DrawEntityMenu();
    DrawEmptySpaceMenu();
}

void EntityViewer::DrawCreateButtons() {
    World& world = Editor::GetWorld();
    // A plain new entity holds only a Position.
    if (ImGui::Button("Create New Entity")) {
        world.AddComponent<Position>(CreateSelectedEntity());
    }
    if (ImGui::Button("Create Square Entity")) {
        MakeSquare(world, CreateSelectedEntity());
    }
}

void EntityViewer::MakeSquare(World& world, Entity entity) {
    world.AddComponent<Position>(entity);
    world.AddComponent<Scale>(entity);
    world.AddComponent<LocalToWorldMatrix>(entity);
    Renderer* renderer = world.AddComponent<Renderer>(entity);
    renderer->SetMesh("unit_square", 0);
    // A sprite, ready for a texture dropped on it: a material without a shader has no slot.
    renderer->material.SetShader(squareShader);
    renderer->material.SetBlendMode(Graphics::BlendMode::Transparent);
}

void EntityViewer::DrawFilter() {
    filter.Draw("Filter");
    ImGui::SameLine();
    if (ImGui::Button("Clear")) filter.Clear();
}

std::vector<EntityViewer::Row> EntityViewer::FilteredRows() const {
    const World& world = Editor::GetWorld();
    std::vector<Row> rows;
    // Each label is made once here and moved into its row, so drawing does not ask the world for
    // the name again.
    for (Entity entity : world.GetEntityManager().GetEntityList().GetEntities()) {
        std::string label = ShownName(world, entity);
        // The filter tests the shown name, so the term "NoName" finds every unnamed entity.
        if (filter.PassFilter(label.c_str())) rows.push_back({entity, std::move(label)});
    }
    return rows;
}

void EntityViewer::DrawRows(const std::vector<Row>& rows) {
    ImGuiListClipper clipper;
    // Step yields the range of rows in view: with 1000 rows and 20 in view, only about 20 rows are
    // drawn. The first step may lay out a single row to measure the row height, which is why Step
    // is called until it returns false.
    clipper.Begin(static_cast<int>(rows.size()));
    while (clipper.Step()) {
        for (int index = clipper.DisplayStart; index < clipper.DisplayEnd; ++index) {
            DrawRow(rows[static_cast<std::size_t>(index)]);
        }
    }
    clipper.End();
}

void EntityViewer::DrawRow(const Row& row) {
    // Two entities may show the same label: the id keeps their rows apart.
    ImGui::PushID(static_cast<int>(row.entity.GetID()));
    if (ImGui::Selectable(row.label.c_str(), IsSelected(row.entity))) {
        if (Editor::IsCtrlShiftDown()) {
            Editor::AddToSelection(row.entity);
        } else {
            Editor::SelectEntity(row.entity);
        }
    }
    ImGui::PopID();
    // The last item is the Selectable, since PushID and PopID add no item.
    if (!ImGui::IsItemHovered()) return;
    // The first click of the double click has already gone through the Selectable; this makes the
    // entity the selection and then centres the scene view on it.
    if (ImGui::IsMouseDoubleClicked(ImGuiMouseButton_Left)) {
        Editor::SelectEntity(row.entity);
        FocusSceneOn(row.entity);
    }
    // The popup opens after PopID, outside the row's id scope, so its id matches the BeginPopup in
    // DrawEntityMenu, which runs at the window's own id level.
    if (ImGui::IsMouseClicked(ImGuiMouseButton_Right)) {
        menuEntity = row.entity;
        ImGui::OpenPopup(EntityMenuId(row.entity).c_str());
    }
}

void EntityViewer::FocusSceneOn(Entity entity) {
    // When no window is registered under "SceneWindow", the double click only selects.
    const auto found = Editor::GetWindows().find("SceneWindow");
    if (found == Editor::GetWindows().end()) return;
    // dynamic_cast yields null when the window under that name is not a SceneWindow; this case and
    // an entity without a Position both end the focus below.
    auto* scene = dynamic_cast<SceneWindow*>(found->second.get());
    const World& world = Editor::GetWorld();
    const Position* position = world.GetComponent<Position>(entity);
    if (scene == nullptr || position == nullptr) return;
    const Scale* scale = world.GetComponent<Scale>(entity);
    // The larger absolute axis of the scale: a Scale of (-3, 2) gives 3; without a Scale the size
    // is 0.
    const float size =
        scale == nullptr ? 0.0f : std::max(std::fabs(scale->value.x), std::fabs(scale->value.y));
    scene->Focus(glm::vec2(position->value), size);
}

// Drawn outside the clipped list, so the menu stays while its row scrolls out of view.
void EntityViewer::DrawEntityMenu() {
    // BeginPopup returns false unless this entity's popup is open, so the menu is drawn only while
    // it is.
    if (!menuEntity.IsValid() || !ImGui::BeginPopup(EntityMenuId(menuEntity).c_str())) return;
    // Delete resets menuEntity, so from the next frame on the early return above keeps the
    // destroyed entity out of the menu.
    if (ImGui::Selectable("Delete")) {
        DeleteEntity(menuEntity);
        ImGui::CloseCurrentPopup();
    }
    if (ImGui::Selectable("Copy")) Editor::CopyEntity(menuEntity);
    if (ImGui::Selectable("Paste")) Editor::PasteEntity(menuEntity);
    if (ImGui::Selectable("Archive")) ArchiveEntity(menuEntity);
    ImGui::EndPopup();
}

void EntityViewer::DrawEmptySpaceMenu() {
    // Empty space only: over a row IsAnyItemHovered is true, and DrawRow opens the entity menu
    // instead. Without a clipboard no menu opens.
    if (ImGui::IsWindowHovered() && !ImGui::IsAnyItemHovered() &&
        ImGui::IsMouseClicked(ImGuiMouseButton_Right) && Editor::HasClipboard()) {
        ImGui::OpenPopup(pastePopup);
    }
    if (!ImGui::BeginPopup(pastePopup)) return;
    if (ImGui::Selectable("Paste")) {
        // Unlike PasteIntoNewEntity, this entity is selected, marks the document changed and gets
        // a Position before the paste.
        const Entity entity = CreateSelectedEntity();
        Editor::GetWorld().AddComponent<Position>(entity);
        Editor::PasteEntity(entity);
    }
    ImGui::EndPopup();
}

// A selected entity deletes the whole selection with it; an entity outside the selection goes
// alone, so a menu opened on one row never removes rows the user did not point at.
void EntityViewer::DeleteEntity(Entity entity) {
    if (IsSelected(entity)) {
        Editor::DeleteSelectedEntities();
    } else {
        Editor::GetWorld().DestroyEntity(entity);
        Editor::MarkDirty();
    }
    // Cleared in both cases, so DrawEntityMenu returns early from the next frame on.
    menuEntity = Entity();
}

// The archive takes the shown name, so an unnamed entity 5 is archived as "NoName 5", together
// with all the components of the entity.
void EntityViewer::ArchiveEntity(Entity entity) {
    World& world = Editor::GetWorld();
    // Archive refuses a name that cannot name a file inside the archetype folder.
    world.GetArchetypeManager().Archive(ShownName(world, entity),
                                        world.GetComponentManager().GetComponents(entity));
}

// The constructor without arguments lets the window registry create the window by the name
// "EntityViewer"; the metadata carries the same title the constructor gives.
RTTR_REGISTRATION {
    rttr::registration::class_<EntityViewer>("EntityViewer")(Editor::WindowTitleMetadata(title))
        .constructor<>();
}
