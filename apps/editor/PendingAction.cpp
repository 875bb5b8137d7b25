/*
 * Keeps the single waiting action in a function-local static, created on first use and shared by
 * every caller. An empty function means that no action waits.
 */
#include "apps/editor/PendingAction.h"

#include <utility>

#include "apps/editor/WorldDocument.h"

namespace Editor {

namespace {
PendingAction& Pending() {
    static PendingAction action;
    return action;
}
}  // namespace

bool SetPendingAction(PendingAction action) {
    // A waiting action is never overwritten.
    if (HasPendingAction()) return false;
    Pending() = std::move(action);
    return true;
}

bool HasPendingAction() {
    return static_cast<bool>(Pending());
}

bool RunPendingAction() {
    // Taken out first: the action may itself ask for a new pending action.
    PendingAction action = std::move(Pending());
    // Cleared explicitly, since a moved-from std::function is left in an unspecified state.
    Pending() = nullptr;
    // With nothing waiting, the call counts as going through and returns true.
    return !action || action();
}

void DropPendingAction() {
    Pending() = nullptr;
}

bool RequestUnsavedChangesPopup(PendingAction action) {
    // The popup flag is checked first, so a request while the popup is up stores nothing.
    if (unsavedChangesPopupOpen || !SetPendingAction(std::move(action))) return false;
    unsavedChangesPopupOpen = true;
    return true;
}

}  // namespace Editor
