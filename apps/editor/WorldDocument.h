#pragma once

// The world document: the editor world together with the file it was read from or saved to, the
// dirty flag and the window title that shows both, and the requests for the popups that load and
// save it. Main thread only, inside the editor's frame.
//
// The user's world is never lost: a save that fails keeps the dirty flag, the old file and the
// document's path; a load that fails leaves the document as it was; nothing loads or saves in
// play mode.

#include <string>
#include <vector>

namespace Editor {

// Path of the file being edited; empty for a world never loaded or saved.
inline std::string currentWorldPath;
// The editor world has changes that are not in its file.
inline bool dirty = false;

// While set, the popup is drawn (see Popups.h); its buttons clear it.
inline bool unsavedChangesPopupOpen = false;
inline bool saveAsPopupOpen = false;
inline bool introPopupOpen = false;
inline bool openPopupOpen = false;

// Why the world last asked for was not loaded, naming its file; while not empty a popup shows it
// until the designer dismisses it.
inline std::string loadRefusal;

// The world file names offered by the intro and open popups, and the one chosen (-1 none).
inline std::vector<std::string> worldFileList;
inline int selectedWorldIndex = -1;

// Loads at once, defers behind the unsaved-changes popup while there are unsaved changes, or
// refuses in play mode.
void RequestLoadWorld(const std::string& path);
// As RequestLoadWorld for an autosave file, which becomes the unsaved document of the world it was
// made from (see RecoverAutoSave).
void RequestRecoverAutoSave(const std::string& path);
// Reads the file into the editor world and makes it the document. A file that cannot be read
// completely is not adopted: the world is put back as it was, the path and title stay, the reason
// goes to loadRefusal, and false is answered.
bool LoadWorld(const std::string& path);
// Writes the document to its file, or raises the Save As popup for a world without one. True only
// when the file was written.
bool Save();
// Writes the document to path and makes that its file. On failure the document keeps its path and
// dirty flag.
bool SaveAs(const std::string& path);
// Records a change of the edited world; nothing in play mode, whose changes end at Stop.
void MarkDirty();
// Forgets the document as the editor's exit does: no file, no unsaved changes, no autosave due,
// no popup up and no question waiting for its answer; the title is the program's name again.
void CloseDocument();

// "VonnEditor - " and the world's name.
std::string DocumentTitle();

// The ".world" file names in "assets/Worlds", in listing order; empty (logged) when the folder
// cannot be read.
std::vector<std::string> ScanWorldFiles();
// Ascending by the first character alone, as a signed 8-bit value; ties keep their order.
void SortWorldFileList(std::vector<std::string>& names);
// Refresh the world file list, forget the choice and raise the popup.
void ShowIntroPopup();
void ShowOpenPopup();

// A name typed into the Save As popup names a file inside "assets/Worlds": not empty, no folder
// separators, no "..".
bool IsValidWorldName(const std::string& name);
// Why the name cannot name a world, for the designer; empty for a valid name.
std::string WorldNameRefusal(const std::string& name);
// The path a valid Save As name is written to: "assets/Worlds/" + name + ".world".
std::string WorldPathFromName(const std::string& name);

}  // namespace Editor
