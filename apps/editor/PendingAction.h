#pragma once

// The action that waits for the user's answer to the unsaved-changes popup (a load or the close of
// the editor). Only one waits at a time: a second request while one waits is refused and the first
// keeps its action, so an answer never runs something the user did not see asked. An action answers
// whether it went through: a load that is refused answers false, the document staying on screen.

#include <functional>

namespace Editor {

using PendingAction = std::function<bool()>;

// Stores the action when none waits; false, keeping the waiting one, otherwise.
bool SetPendingAction(PendingAction action);
bool HasPendingAction();
// Runs the waiting action, if any, and forgets it; false when the action did not go through.
bool RunPendingAction();
void DropPendingAction();

// Stores the action and raises the unsaved-changes popup; false, changing nothing, while the popup
// is up or another action waits.
bool RequestUnsavedChangesPopup(PendingAction action);

}  // namespace Editor
