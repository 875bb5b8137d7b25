#pragma once

// The editor's modal popups, each drawn every frame while its request flag (WorldDocument.h) is
// set: the intro popup (choose a world, start a new one or open an autosave), the unsaved-changes
// question, Save As, Open, and the reason a world was not loaded (until dismissed).

#include <string>

namespace Editor {

void DrawPopups();

// The name typed into the Save As popup; kept when the popup is cancelled.
std::string& GetSaveAsName();
// What Enter in the Save As popup does: a valid name is saved to "assets/Worlds/<name>.world" and
// the action that waited for the save runs. A name of another existing file asks first whether to
// replace it (nothing is written until the answer); an invalid name or a failed save is told in
// the popup (and logged) and the popup stays. True when the popup is done.
bool ConfirmSaveAs();
// The answer to "already exists. Replace it?": Yes writes the file (true when written), No leaves
// it untouched and the popup open for another name.
bool AnswerReplace(bool replace);
// What the popup tells beside the name field; empty when nothing.
const std::string& GetSaveAsMessage();
// The existing file the popup asks about replacing; empty while it asks nothing.
const std::string& GetSaveAsReplacePath();
// The answers of the unsaved-changes popup. "Save Changes" on a world without a file raises Save
// As and the waiting action runs only once that has written the file; a save that fails keeps the
// question open. In play mode it stops play first and saves the edited world that Stop restores.
void AnswerSaveChanges();
void AnswerDiscardChanges();
void AnswerCancel();

}  // namespace Editor
