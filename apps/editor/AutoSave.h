#pragma once

// Autosave: at the first edit made more than five minutes (GUI time) after the previous autosave,
// the edit-mode world is written beside its file (or into "Editor/AutoSaves/" when it has none)
// under a name stamped with the local time. The document's path, dirty flag and title stay as they
// are, and the world file itself is never written.

#include <ctime>
#include <string>

namespace Editor {

inline constexpr double autoSaveInterval = 300.0;

// GUI time of the last autosave.
inline double lastAutoSaveTime = 0.0;

// Writes an autosave when one is due; nothing in play mode, where the world is not the user's.
void AutoSave();
// worldPath (or "Editor/AutoSaves/untitled" when empty), "_", the local time as
// "%a_%b_%d_%Y_%H_%M" with English names, and ".world.AutoSave".
std::string AutoSaveFileName(const std::string& worldPath, std::time_t now);
// Writes the editor world to the autosave name for worldPath at now; false (logged) on failure.
bool WriteAutoSave(const std::string& worldPath, std::time_t now);

}  // namespace Editor
