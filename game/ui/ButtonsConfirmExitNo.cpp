/*
 * Loads the "No" face. A press removes this button and closes the main menu's exit question,
 * leaving the main menu that stayed under it.
 */
#include "game/ui/ButtonsConfirmExitNo.h"

#include "engine/core/Registration.h"
#include "engine/core/World.h"
#include "game/ui/MenuPages.h"

void Buttons::ConfirmExitNo::InitTextures() {
    SetTextures("No");
}

void Buttons::ConfirmExitNo::OnPress() {
    DestroySelf();
    MenuPages::CloseMainMenuExitConfirmation(*world);
}

RTTR_REGISTRATION {
    rttr::registration::class_<Buttons::ConfirmExitNo> kind("Buttons::ConfirmExitNo");
    AddComponentConstructors(kind);
}
