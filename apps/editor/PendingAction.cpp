#include "apps/editor/PendingAction.h"

#include <utility>

#include "apps/editor/WorldDocument.h"

namespace Editor {

namespace {
std::function<void()>& Pending() {
    static std::function<void()> action;
    return action;
}
}  // namespace

bool SetPendingAction(std::function<void()> action) {
    if (HasPendingAction()) return false;
    Pending() = std::move(action);
    return true;
}

bool HasPendingAction() {
    return static_cast<bool>(Pending());
}

void RunPendingAction() {
    // Taken out first: the action may itself ask for a new pending action.
    std::function<void()> action = std::move(Pending());
    Pending() = nullptr;
    if (action) action();
}

void DropPendingAction() {
    Pending() = nullptr;
}

bool RequestUnsavedChangesPopup(std::function<void()> action) {
    if (unsavedChangesPopupOpen || !SetPendingAction(std::move(action))) return false;
    unsavedChangesPopupOpen = true;
    return true;
}

}  // namespace Editor
