/*
 * Starts the camera's death transition from Start, passing the arguments 1.5, -1 and 1 on as they
 * stand.
 */
#include "game/ui/LoseTransitionState.h"

#include "engine/core/Registration.h"
#include "engine/core/World.h"
#include "game/ui/TransitionBehavior.h"

void LoseTransitionState::Start() {
    const Entity camera = world->GetEntityByName("Camera");
    TransitionBehavior* transition = world->GetComponent<TransitionBehavior>(camera);
    if (transition != nullptr) transition->StartDeathTransition(1.5f, -1.0f, 1.0f);
}

RTTR_REGISTRATION {
    rttr::registration::class_<LoseTransitionState> state("LoseTransitionState");
    AddComponentConstructors(state);
}
