#pragma once

// The entities selected in the editor, shared by every window. The same entity may appear more
// than once. Main thread only.

#include <vector>

#include "engine/core/Entity.h"

namespace Editor {

// Read directly by the windows that act on every selected entity.
std::vector<Entity>& GetSelection();
// The first selected entity, or the invalid entity when nothing is selected.
Entity GetSelectedEntity();
// The selection becomes exactly the entity; raises the selection-changed flag.
void SelectEntity(Entity entity);
// Appends the entity; raises the flag when the count differs from the one last remembered here.
void AddToSelection(Entity entity);
// Empties the selection; the flag is not touched.
void ClearSelection();
// Empties the selection and forgets its change flag and remembered count, as at start-up.
void ResetSelection();
bool SelectionChanged();
void ClearSelectionChanged();
// The GUI input reports Ctrl and Shift both held: clicks add to the selection.
bool IsCtrlShiftDown();

}  // namespace Editor
