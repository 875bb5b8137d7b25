/*
 * Loads the "No" face. A press removes this button and goes back to the pause menu, which the
 * leave-level question had taken the place of.
 */
#include "game/ui/ButtonsConfirmExitNoPause.h"

#include "engine/core/Registration.h"
#include "engine/core/World.h"
#include "game/ui/MenuPages.h"

void Buttons::ConfirmExitNoPause::InitTextures() {
    SetTextures("No");
}

void Buttons::ConfirmExitNoPause::OnPress() {
    DestroySelf();
    MenuPages::BackFromPauseExitConfirmation(*world);
}

RTTR_REGISTRATION {
    rttr::registration::class_<Buttons::ConfirmExitNoPause> kind("Buttons::ConfirmExitNoPause");
    AddComponentConstructors(kind);
}
