#include "game/gameplay/Walls.h"

#include <cmath>
#include <glm/common.hpp>
#include <utility>

#include "engine/core/Collider.h"
#include "engine/core/Position.h"
#include "engine/core/World.h"
#include "game/gameplay/CollisionEntry.h"
#include "game/gameplay/CollisionGrid.h"
#include "game/gameplay/CollisionSystem.h"
#include "game/gameplay/Destructible.h"
#include "game/gameplay/Velocity.h"

namespace {

// A solid box that stands still: it stops a body, whatever it is.
bool IsObstacle(const World& world, Entity entity, const Collider& collider) {
    return !collider.isTrigger && world.GetComponent<Velocity>(entity) == nullptr;
}

bool IsWall(const World& world, Entity entity, const Collider& collider) {
    return IsObstacle(world, entity, collider) &&
           world.GetComponent<Destructible>(entity) == nullptr;
}

using BoxKind = bool (*)(const World&, Entity, const Collider&);

// The collision step's broad phase as its last step left it, or null before it has filed
// anything (the world's first frame, a world without the step).
const CollisionGrid* LastGrid(const World& world) {
    const auto* collisions =
        static_cast<const CollisionSystem*>(world.GetSystem(rttr::type::get<CollisionSystem>()));
    if (collisions == nullptr || collisions->GetGrid().IsEmpty()) return nullptr;
    return &collisions->GetGrid();
}

// Calls visit(entity, collider, position) for every collider of the kind that has a position and
// whose box overlaps the area, until a call returns true; whether one did. Every kind asked for
// stands still (it has no velocity), so the candidates are those the collision step's last broad
// phase filed as standing near the area: boxes stand still, so the only ones missed are those made,
// moved or stopped since, for a frame. Without that broad phase every collider is tried, in entity
// order.
template <class Visit>
bool FindBoxNear(const World& world, BoxKind kind, const CollisionBox& area, Visit&& visit) {
    const ComponentList* colliders = world.GetComponentManager().GetComponentList<Collider>();
    if (colliders == nullptr) return false;
    const auto tryOne = [&](Entity entity) {
        auto* collider = DownCast<Collider>(colliders->GetObject(entity));
        if (collider == nullptr) return false;
        Position* position = world.GetComponent<Position>(entity);
        if (position == nullptr || !kind(world, entity, *collider)) return false;
        const CollisionBox box = CollisionBox::Of(*collider, position->value);
        return box.Overlaps(area) && visit(entity, *collider, *position);
    };
    if (const CollisionGrid* grid = LastGrid(world)) {
        bool found = false;
        grid->ForEachStandingNear(area, [&](Entity entity) { found = found || tryOne(entity); });
        return found;
    }
    for (Entity entity : colliders->GetEntities()) {
        if (tryOne(entity)) return true;
    }
    return false;
}

// Whether an obstacle stops the mover's step of dt seconds at its velocity.
bool Stopped(const World& world, const CollisionEntry& mover, float dt) {
    const CollisionBox from = CollisionBox::Of(*mover.collider, mover.position->value);
    const CollisionBox step =
        from.Union(CollisionBox::Of(*mover.collider, mover.MovedPosition(dt)));
    return FindBoxNear(
        world, IsObstacle, step, [&](Entity entity, Collider& collider, Position& position) {
            return entity != mover.entity &&
                   CollisionSystem::Stops(mover, {&position, &collider, nullptr, entity}, dt);
        });
}

}  // namespace

bool Walls::Between(const World& world, glm::vec2 from, const CollisionBox& to) {
    const glm::vec2 target = to.Nearest(from);
    const CollisionBox segment{glm::min(from, target), glm::max(from, target)};
    return FindBoxNear(world, IsWall, segment,
                       [&](Entity, const Collider& collider, const Position& position) {
                           const CollisionBox wall = CollisionBox::Of(collider, position.value);
                           return !wall.Holds(from) && wall.CrossedBy(from, target);
                       });
}

glm::vec3 Walls::Slide(const World& world, Entity body, const glm::vec3& velocity, float dt) {
    Position* position = world.GetComponent<Position>(body);
    Collider* collider = world.GetComponent<Collider>(body);
    if (position == nullptr || collider == nullptr) return velocity;
    // The step is tried on a copy: the body's own velocity is the caller's to set.
    Velocity step;
    step.value = velocity;
    const CollisionEntry mover{position, collider, &step, body};
    if (!Stopped(world, mover, dt)) return velocity;
    glm::vec3 faster(velocity.x, 0.0f, velocity.z);
    glm::vec3 slower(0.0f, velocity.y, velocity.z);
    if (std::fabs(velocity.y) > std::fabs(velocity.x)) std::swap(faster, slower);
    for (const glm::vec3& along : {faster, slower}) {
        if (along.x == 0.0f && along.y == 0.0f) continue;
        step.value = along;
        if (!Stopped(world, mover, dt)) return along;
    }
    return velocity;
}

bool Walls::Stops(const World& world, Entity body, const glm::vec3& velocity, float dt) {
    Position* position = world.GetComponent<Position>(body);
    Collider* collider = world.GetComponent<Collider>(body);
    if (position == nullptr || collider == nullptr) return false;
    Velocity step;
    step.value = velocity;
    return Stopped(world, {position, collider, &step, body}, dt);
}

void Walls::ObstaclesNear(const World& world, Entity body, const CollisionBox& area,
                          std::vector<CollisionBox>& boxes) {
    boxes.clear();
    FindBoxNear(world, IsObstacle, area,
                [&](Entity entity, const Collider& collider, const Position& position) {
                    if (entity != body) boxes.push_back(CollisionBox::Of(collider, position.value));
                    return false;
                });
}
