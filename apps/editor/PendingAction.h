#pragma once

// The action that waits for the user's answer to the unsaved-changes popup (a load or the close of
// the editor). Only one waits at a time: a second request while one waits is refused and the first
// keeps its action, so an answer never runs something the user did not see asked.

#include <functional>

namespace Editor {

// Stores the action when none waits; false, keeping the waiting one, otherwise.
bool SetPendingAction(std::function<void()> action);
bool HasPendingAction();
// Runs the waiting action, if any, and forgets it.
void RunPendingAction();
void DropPendingAction();

// Stores the action and raises the unsaved-changes popup; false, changing nothing, while the popup
// is up or another action waits.
bool RequestUnsavedChangesPopup(std::function<void()> action);

}  // namespace Editor
