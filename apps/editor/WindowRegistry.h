#pragma once

// The open editor windows, each created by its class's reflection name and filed under it, and the
// list of window classes the Windows menu offers. Main thread only.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class EditorWindowBlocks;

namespace Editor {

using WindowRegistry = std::unordered_map<std::string, std::shared_ptr<EditorWindowBlocks>>;

// Creates the window whose class the reflection knows under typeName (derived from
// EditorWindowBlocks, with a constructor without arguments) and files it under that name. A name
// already open, unknown to the reflection, or whose class cannot be created is logged and adds
// nothing.
void OpenWindow(const std::string& typeName);
bool IsWindowOpen(const std::string& typeName);
// Destroys the windows whose close button was pressed.
void RemoveClosedWindows();
// Destroys every window (editor exit).
void CloseAllWindows();
WindowRegistry& GetWindows();

// Fills the window type list with every class the reflection reports as derived from
// EditorWindowBlocks, sorted descending by first character (signed 8-bit) alone.
void BuildWindowList();
const std::vector<std::string>& GetWindowList();

}  // namespace Editor
