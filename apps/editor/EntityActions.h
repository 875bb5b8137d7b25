#pragma once

// The entity edits that the menus and the hot-keys share.

#include "engine/core/Entity.h"

namespace Editor {

// Destroys every selected entity, empties the selection and marks the document changed.
void DeleteSelectedEntities();
// A new entity in the editor world holding a paste of the clipboard.
Entity PasteIntoNewEntity();

}  // namespace Editor
