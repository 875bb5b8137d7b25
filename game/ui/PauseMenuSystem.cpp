#include "game/ui/PauseMenuSystem.h"

#include "engine/core/InputAction.h"
#include "engine/core/Registration.h"
#include "engine/core/World.h"
#include "game/ui/MenuPages.h"

PauseMenuSystem::PauseMenuSystem(EntityList& entities, World& world)
    : System(entities, world, SystemOrder::Interface) {}

std::function<bool()>& PauseMenuSystem::EditorPlayModeQuery() {
    static std::function<bool()> query;
    return query;
}

void PauseMenuSystem::Update() {
    if (!IsActionTriggered(InputAction::PauseMenu)) return;
    MenuPages::Flags& flags = MenuPages::GetFlags();
#ifdef VONN_EDITOR
    const std::function<bool()>& playing = EditorPlayModeQuery();
    if (playing && !playing()) flags.settingsOpen = false;
#endif
    if (flags.settingsOpen) return;
    // The question hides no pause menu to close: leaving it for live play would leave it on
    // screen.
    if (flags.pauseExitConfirmationOpen) {
        MenuPages::BackFromPauseExitConfirmation(*world);
        return;
    }
    if (!flags.menuOpen) {
        MenuPages::OpenPauseMenu(*world);
        return;
    }
    MenuPages::LeavePause(*world);
}

void PauseMenuSystem::Exit() {
    MenuPages::ResetForWorldChange();
}

RTTR_REGISTRATION {
    REGISTER_SYSTEM(PauseMenuSystem, "PauseMenuSystem", RunInEditor());
}
