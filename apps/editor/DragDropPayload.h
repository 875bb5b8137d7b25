#pragma once

// Reading the drag-and-drop payloads the editor's windows send one another.

#include <string>

struct ImGuiPayload;

namespace Editor {

// A payload's data as text, whatever its sender put at the end.
std::string PayloadText(const ImGuiPayload& payload);

}  // namespace Editor
