#pragma once

// The editor's four modal popups, each drawn every frame while its request flag (WorldDocument.h)
// is set: the intro popup (choose a world, start a new one or open an autosave), the
// unsaved-changes question, Save As and Open.

#include <string>

namespace Editor {

void DrawPopups();

// The name typed into the Save As popup; kept when the popup is cancelled.
std::string& GetSaveAsName();
// What Enter in the Save As popup does: a valid name is saved to "assets/Worlds/<name>.world" and
// the action that waited for the save runs; an invalid name or a failed save is logged and the
// popup stays. True when the popup is done.
bool ConfirmSaveAs();
// The answers of the unsaved-changes popup. "Save Changes" on a world without a file raises Save
// As and the waiting action runs only once that has written the file; a save that fails keeps the
// question open.
void AnswerSaveChanges();
void AnswerDiscardChanges();
void AnswerCancel();

}  // namespace Editor
