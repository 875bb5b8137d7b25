#pragma once

#include <glm/vec3.hpp>
#include <set>

#include "engine/core/HolderCache.h"
#include "engine/core/System.h"

class Position;
class Velocity;

// Moves every entity that has a velocity and a position by its velocity over the step's delta
// time (order 75, after the collision step may have zeroed a blocked mover's velocity). Only x and
// y move; z is left to the layer sorting. A step that would leave x or y infinite or not a number
// is not taken, and the entity and its velocity are logged the first time.
class PlayerCollision : public System {
public:
    PlayerCollision(EntityList& entities, World& world);

    void Update() override;

    RTTR_ENABLE(System)

private:
    void RefuseStep(Entity entity, const glm::vec3& velocity);

    HolderCache<Velocity, Position> movers;
    // The entities whose step was refused, each logged once.
    std::set<Entity> refused;
};
