#include "game/ui/Transition.h"

#include "engine/core/Registration.h"
#include "engine/core/World.h"

void Transition::StartFadeIn(World& world) {
    const Entity fade = world.CreateEntity();
    world.SetEntityName(fade, "CrossFade");
    world.AddComponent<Transition>(fade);
}

RTTR_REGISTRATION {
    rttr::registration::class_<Transition> transition("Transition");
    AddComponentConstructors(transition);
    GetWorldHooks().startFadeIn = &Transition::StartFadeIn;
}
