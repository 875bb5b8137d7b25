/*
 * Loads the "Play" face. A press changes to the world of the highest level recorded, then clears
 * that record.
 */
#include "game/ui/ButtonsRetry.h"

#include "engine/core/Registration.h"
#include "engine/core/World.h"
#include "game/gameplay/DoorBehavior.h"
#include "game/gameplay/LevelWorlds.h"

void Buttons::Retry::InitTextures() {
    SetTextures("Play");
}

void Buttons::Retry::OnPress() {
    // The path is read before the clear, which would otherwise lose the level.
    world->ChangeWorld(LevelWorldPath(DoorBehavior::GetHighestLevelReached()));
    DoorBehavior::ClearHighestLevelReached();
}

RTTR_REGISTRATION {
    rttr::registration::class_<Buttons::Retry> kind("Buttons::Retry");
    AddComponentConstructors(kind);
}
