#pragma once

// The inspector of the selected entities, titled "Properties": the first selected entity's name
// with a rename field, the "Add Component" menu of every registered component class it lacks, and
// one closable header per component type that every selected entity has, in which the property
// inspector edits the first entity's component.
//
// The window keeps component type names, never pointers into the component store: each frame looks
// the components up again, so a world load, a play-mode stop or a removal leaves nothing stale.
//
// A component's fold (its header open or closed) belongs to its entity in the world as it was
// read: a world opened, or read again by play mode, shows every component closed until opened.
//
// While a field of one component is being typed into, Tab and Shift+Tab go field by field through
// that component only, coming round from its last field to its first.

#include <rttr/variant.h>

#include <string>
#include <vector>

#include "apps/editor/EditorWindowBlocks.h"
#include "engine/core/Entity.h"

class World;

class PropertiesWindow : public EditorWindowBlocks {
public:
    PropertiesWindow();
    void Draw() override;
    // The component types the window shows, in order.
    const std::vector<std::string>& GetShownComponents() const { return shown; }

    RTTR_ENABLE(EditorWindowBlocks)

private:
    bool NeedsRebuild(const World& world) const;
    void Rebuild(World& world);
    void DrawNameLine(World& world);
    void DrawAddComponentMenu(World& world);
    // False when a component was removed: the rest of the list waits for the next frame.
    bool DrawComponents(World& world);
    // Draws the component's header and fields; only the typed-into component's fields are tab
    // stops while one is typed into.
    void DrawComponent(const std::string& typeName, rttr::variant& component, bool& keep);

    // The shown entity's component type names, sorted.
    std::vector<std::string> examined;
    // The types every selected entity has, in the shown entity's order.
    std::vector<std::string> shown;
    Entity shownEntity;
    bool playModeSeen = false;
    // The component whose field was typed into in the last frame; empty when none was.
    std::string typedComponent;
};
