#pragma once

#include "engine/core/HolderCache.h"
#include "engine/core/System.h"

class Position;
class Velocity;

// Moves every entity that has a velocity and a position by its velocity over the step's delta
// time (order 75, after the collision step may have zeroed a blocked mover's velocity). Only x and
// y move; z is left to the layer sorting.
class PlayerCollision : public System {
public:
    PlayerCollision(EntityList& entities, World& world);

    void Update() override;

    RTTR_ENABLE(System)

private:
    HolderCache<Velocity, Position> movers;
};
