#pragma once

// The entity list, the window titled "Entity Info Window": every entity of the editor world by
// its shown name under a text filter (comma-separated terms, a term starting with '-' excludes).
// A click selects (Control+Shift adds to the selection), a double-click also centres the scene
// view on the entity, and a right click offers Delete, Copy, Paste and Archive for the entity or,
// over empty space, Paste into a new entity. Only the rows in view are laid out, so the list stays
// cheap on large worlds; it is rebuilt from the world every frame.

#include <imgui.h>

#include <string>
#include <vector>

#include "apps/editor/EditorWindowBlocks.h"
#include "engine/core/Entity.h"

class World;

class EntityViewer : public EditorWindowBlocks {
public:
    EntityViewer();

    void Draw() override;

    // The entity's name, or "NoName " and its id when it has none.
    static std::string ShownName(const World& world, Entity entity);
    // What "Create Square Entity" gives the new entity: a unit square at the origin, drawn as a
    // transparent "unlit" sprite that takes a texture dropped on it.
    static void MakeSquare(World& world, Entity entity);

    RTTR_ENABLE(EditorWindowBlocks)

private:
    struct Row {
        Entity entity;
        std::string label;
    };

    void DrawCreateButtons();
    void DrawFilter();
    // The entities whose shown names pass the filter, in ascending id order.
    std::vector<Row> FilteredRows() const;
    void DrawRows(const std::vector<Row>& rows);
    void DrawRow(const Row& row);
    void DrawEntityMenu();
    void DrawEmptySpaceMenu();
    void DeleteEntity(Entity entity);
    void ArchiveEntity(Entity entity);
    static void FocusSceneOn(Entity entity);

    ImGuiTextFilter filter;
    // The entity whose context menu is open.
    Entity menuEntity;
};
