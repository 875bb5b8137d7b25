#include "game/gameplay/Walls.h"

#include "engine/core/Collider.h"
#include "engine/core/Position.h"
#include "engine/core/World.h"
#include "game/gameplay/Destructible.h"
#include "game/gameplay/Velocity.h"

namespace {

bool IsWall(const World& world, Entity entity, const Collider& collider) {
    return !collider.isTrigger && world.GetComponent<Velocity>(entity) == nullptr &&
           world.GetComponent<Destructible>(entity) == nullptr;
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
