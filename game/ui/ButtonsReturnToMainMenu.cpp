/*
 * Loads the "Menu" face. A press swaps the whole world for the main-menu world and changes no page
 * or flag.
 */
#include "game/ui/ButtonsReturnToMainMenu.h"

#include "engine/core/Registration.h"
#include "engine/core/World.h"

void Buttons::ReturnToMainMenu::InitTextures() {
    SetTextures("Menu");
}

void Buttons::ReturnToMainMenu::OnPress() {
    world->ChangeWorld("assets/Worlds/MainMenu.world");
}

RTTR_REGISTRATION {
    rttr::registration::class_<Buttons::ReturnToMainMenu> kind("Buttons::ReturnToMainMenu");
    AddComponentConstructors(kind);
}
