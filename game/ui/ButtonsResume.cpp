/*
 * Loads the "ResumeGame" face. A press removes this button, leaves the pause through MenuPages and
 * hides the cursor again.
 */
#include "game/ui/ButtonsResume.h"

#include "engine/core/Registration.h"
#include "engine/core/World.h"
#include "engine/graphics/Window.h"
#include "game/ui/MenuPages.h"

void Buttons::Resume::InitTextures() {
    SetTextures("ResumeGame");
}

void Buttons::Resume::OnPress() {
    DestroySelf();
    MenuPages::LeavePause(*world);
    Window::SetCursorHidden(true);
}

RTTR_REGISTRATION {
    rttr::registration::class_<Buttons::Resume> kind("Buttons::Resume");
    AddComponentConstructors(kind);
}
