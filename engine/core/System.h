#pragma once

#include <rttr/type>

#include "engine/core/SystemOrder.h"

class EntityList;
class World;

// The base of every system. A system is created by its registered name with the world's master
// entity list and the world, runs once per step over them in its order, and is owned by the
// world's SystemManager. Every concrete system has one constructor (EntityList&, World&) and
// passes its own fixed order here.
class System {
public:
    System(EntityList& entities, World& world, SystemOrder order)
        : System(entities, world, static_cast<int>(order)) {}
    System(EntityList& entities, World& world, int order)
        : entities(&entities), world(&world), order(order) {}
    virtual ~System() = default;

    virtual void Init() {}
    virtual void Update() {}
    virtual void Exit() {}

    int GetOrder() const { return order; }

    RTTR_ENABLE()

protected:
    EntityList* entities;
    World* world;

private:
    int order;
};
