#pragma once

// The entity clipboard: copies of one entity's components and its name, pasted onto other
// entities. Main thread only.

#include <rttr/variant.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Entity.h"

namespace Editor {

// Replaces the clipboard with independent copies of the entity's components, in its component
// order, and its name when it has one. The invalid entity copies nothing.
void CopyEntity(Entity entity);
// Gives the target a copy of every clipboard component, loading the world textures they draw that
// the editor world lacks (the copy may come from another world), (assigned over one of the same
// type it already has), then the clipboard name, and marks the document changed. The target's
// behaviours are given the target as owner and run Init again, so nothing of the copy refers to the
// entity it was copied from. True when at least one component had to be added.
bool PasteEntity(Entity target);
// A copy was made at some point.
bool HasClipboard();
// Empties the clipboard, as the editor's exit does.
void ClearClipboard();

const std::vector<std::shared_ptr<rttr::variant>>& GetClipboard();
const std::string& GetClipboardName();

}  // namespace Editor
