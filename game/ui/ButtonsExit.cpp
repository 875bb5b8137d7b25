/*
 * Loads the "QuitGame" face. A press opens the main menu's exit question and, unlike the page
 * buttons, neither removes this button nor closes its page.
 */
#include "game/ui/ButtonsExit.h"

#include "engine/core/Registration.h"
#include "engine/core/World.h"
#include "game/ui/MenuPages.h"

void Buttons::Exit::InitTextures() {
    SetTextures("QuitGame");
}

void Buttons::Exit::OnPress() {
    MenuPages::OpenMainMenuExitConfirmation(*world);
}

RTTR_REGISTRATION {
    rttr::registration::class_<Buttons::Exit> kind("Buttons::Exit");
    AddComponentConstructors(kind);
}
