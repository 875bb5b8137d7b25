#pragma once

#include "engine/core/Behavior.h"

// Placed in the game-over world: opens the screen with the death transition as soon as the world's
// behaviours start, through the TransitionBehavior of the entity named "Camera". Without that
// entity or behaviour it does nothing.
class LoseTransitionState : public Behavior {
public:
    void Start() override;

    RTTR_ENABLE(Behavior)
};
