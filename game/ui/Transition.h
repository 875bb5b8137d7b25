#pragma once

#include "engine/core/Behavior.h"

class World;

// The fade between worlds. After every world change the world calls StartFadeIn, which creates
// the "CrossFade" entity whose transition fades the new world in and then destroys it.
class Transition : public Behavior {
public:
    // Creates the "CrossFade" entity with its transition in the world.
    static void StartFadeIn(World& world);

    RTTR_ENABLE(Behavior)
};
