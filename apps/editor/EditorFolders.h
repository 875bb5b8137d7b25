#pragma once

// The editor's working folders under the working directory: "Editor/", "Editor/Temp/" (the
// play-mode snapshot, removed at exit) and "Editor/AutoSaves/" (autosaves of worlds without a
// file). A file-system error is logged and answered with false; the editor goes on without the
// folder, and whatever needs it then fails with its own message.

#include <string>

namespace Editor {

inline constexpr const char* editorFolder = "Editor/";
inline constexpr const char* tempFolder = "Editor/Temp/";
inline constexpr const char* autoSaveFolder = "Editor/AutoSaves/";

// Creates the folder (one level) unless it is a directory already.
bool EnsureFolder(const std::string& folder);
bool CreateEditorFolder();
bool CreateTempFolder();
// Deletes "Editor/Temp/" with everything in it.
bool RemoveTempFolder();

}  // namespace Editor
