/*
 * A press removes this button, closes the pause menu and opens the leave-level question; because
 * the removal is deferred, both page calls still run.
 */
#include "game/ui/ButtonsBackToMainMenu.h"

#include "engine/core/Registration.h"
#include "engine/core/World.h"
#include "game/ui/MenuPages.h"

void Buttons::BackToMainMenu::OnPress() {
    DestroySelf();
    MenuPages::ClosePauseMenu(*world);
    MenuPages::OpenPauseExitConfirmation(*world);
}

RTTR_REGISTRATION {
    rttr::registration::class_<Buttons::BackToMainMenu> kind("Buttons::BackToMainMenu");
    AddComponentConstructors(kind);
}
