#pragma once

// Autosave: at the end of the first frame more than five minutes (GUI time) after the previous
// autosave in which the document holds edits that no autosave holds yet, the edit-mode world is
// written as it is then beside its file (or into "Editor/AutoSaves/" when it has none) under a
// name stamped with the local time. The document's path, dirty flag and title stay as they are,
// and the world file itself is never written. A recovered autosave becomes the document of the
// world it was made from.

#include <ctime>
#include <string>

namespace Editor {

inline constexpr double autoSaveInterval = 300.0;

// GUI time of the last autosave.
inline double lastAutoSaveTime = 0.0;
// The editor world has edits that the last autosave does not hold; set by MarkDirty.
inline bool changedSinceAutoSave = false;

// Run at the end of every frame: writes the autosave when one is due and the document is dirty;
// nothing in play mode, where the world is not the user's.
void AutoSaveWhenDue();
// worldPath (or "Editor/AutoSaves/untitled" when empty), "_", the local time as
// "%a_%b_%d_%Y_%H_%M" with English names, and ".world.AutoSave".
std::string AutoSaveFileName(const std::string& worldPath, std::time_t now);
// Writes the editor world to the autosave name for worldPath at now; false (logged) on failure.
bool WriteAutoSave(const std::string& worldPath, std::time_t now);
// The world file an autosave was made from: the autosave's name without its time stamp and
// ".world.AutoSave"; empty for an autosave of a world that had no file ("untitled") or a name
// that is not an autosave's.
std::string WorldPathOfAutoSave(const std::string& autoSavePath);
// Loads the autosave into the editor world as the unsaved document of the world it was made from,
// so the next save writes that world's file (an untitled one asks for a name). False, changing
// nothing, when the file cannot be loaded.
bool RecoverAutoSave(const std::string& autoSavePath);

}  // namespace Editor
