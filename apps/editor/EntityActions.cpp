#include "apps/editor/EntityActions.h"

#include "apps/editor/Clipboard.h"
#include "apps/editor/EditorState.h"
#include "apps/editor/Selection.h"
#include "apps/editor/WorldDocument.h"
#include "engine/core/World.h"

namespace Editor {

void DeleteSelectedEntities() {
    World& world = GetWorld();
    for (Entity entity : GetSelection()) {
        if (entity.IsValid()) world.DestroyEntity(entity);
    }
    // Emptied, not left holding destroyed entities that Copy would find again.
    ClearSelection();
    MarkDirty();
}

Entity PasteIntoNewEntity() {
    const Entity entity = GetWorld().CreateEntity();
    PasteEntity(entity);
    return entity;
}

}  // namespace Editor
