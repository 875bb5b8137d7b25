#include "game/ui/ButtonsPlay.h"

#include "engine/core/Registration.h"
#include "engine/core/World.h"
#include "engine/graphics/Window.h"
#include "game/gameplay/DoorBehavior.h"
#include "game/ui/Transition.h"

void Buttons::Play::InitTextures() {
    SetTextures("Play");
}

void Buttons::Play::OnPress() {
    if (pressedOnce) return;
    // A new run starts at level one: the levels an earlier run reached are no longer the one a
    // retry from this run's game over restarts.
    DoorBehavior::ClearHighestLevelReached();
    Transition::StartFadeOut(*world, "assets/Worlds/MurkvaleLevelOne.world");
    pressedOnce = true;
    Window::SetCursorHidden(true);
}

RTTR_REGISTRATION {
    rttr::registration::class_<Buttons::Play> kind("Buttons::Play");
    AddComponentConstructors(kind);
}
