#include "game/gameplay/Walls.h"

#include <cmath>
#include <utility>

#include "engine/core/Collider.h"
#include "engine/core/Position.h"
#include "engine/core/World.h"
#include "game/gameplay/CollisionEntry.h"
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

// The box of the first obstacle that stops the mover's step of dt seconds at its velocity.
std::optional<CollisionBox> StoppedBy(const World& world, const CollisionEntry& mover, float dt) {
    const ComponentList* colliders = world.GetComponentManager().GetComponentList<Collider>();
    for (Entity entity : colliders->GetEntities()) {
        auto* collider = DownCast<Collider>(colliders->GetObject(entity));
        Position* position = world.GetComponent<Position>(entity);
        if (entity == mover.entity || collider == nullptr || position == nullptr ||
            !IsObstacle(world, entity, *collider)) {
            continue;
        }
        if (CollisionSystem::Stops(mover, {position, collider, nullptr, entity}, dt)) {
            return CollisionBox::Of(*collider, position->value);
        }
    }
    return std::nullopt;
}

bool Stopped(const World& world, const CollisionEntry& mover, float dt) {
    return StoppedBy(world, mover, dt).has_value();
}

}  // namespace

bool Walls::Between(const World& world, glm::vec2 from, const CollisionBox& to) {
    const ComponentList* colliders = world.GetComponentManager().GetComponentList<Collider>();
    if (colliders == nullptr) return false;
    const glm::vec2 target = to.Nearest(from);
    for (Entity entity : colliders->GetEntities()) {
        const auto* collider = DownCast<Collider>(colliders->GetObject(entity));
        const Position* position = world.GetComponent<Position>(entity);
        if (collider == nullptr || position == nullptr || !IsWall(world, entity, *collider)) {
            continue;
        }
        const CollisionBox wall = CollisionBox::Of(*collider, position->value);
        if (!wall.Holds(from) && wall.CrossedBy(from, target)) return true;
    }
    return false;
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

std::optional<CollisionBox> Walls::Stopping(const World& world, Entity body,
                                            const glm::vec3& velocity, float dt) {
    Position* position = world.GetComponent<Position>(body);
    Collider* collider = world.GetComponent<Collider>(body);
    if (position == nullptr || collider == nullptr) return std::nullopt;
    Velocity step;
    step.value = velocity;
    return StoppedBy(world, {position, collider, &step, body}, dt);
}
