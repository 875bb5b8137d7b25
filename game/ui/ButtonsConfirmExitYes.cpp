/*
 * Loads the "Yes" face. A press asks the window to close and changes no page or world.
 */
#include "game/ui/ButtonsConfirmExitYes.h"

#include "engine/core/Registration.h"
#include "engine/core/World.h"
#include "engine/graphics/Window.h"

void Buttons::ConfirmExitYes::InitTextures() {
    SetTextures("Yes");
}

void Buttons::ConfirmExitYes::OnPress() {
    Window::RequestClose();
}

RTTR_REGISTRATION {
    rttr::registration::class_<Buttons::ConfirmExitYes> kind("Buttons::ConfirmExitYes");
    AddComponentConstructors(kind);
}
