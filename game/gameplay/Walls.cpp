#include "game/gameplay/Walls.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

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

using BoxKind = bool (*)(const World&, Entity, const Collider&);

// Calls visit(entity, collider, position) for every collider of the kind that has a position, in
// entity order, until a call returns true; whether one did.
template <class Visit>
bool FindBox(const World& world, BoxKind kind, Visit&& visit) {
    const ComponentList* colliders = world.GetComponentManager().GetComponentList<Collider>();
    if (colliders == nullptr) return false;
    for (Entity entity : colliders->GetEntities()) {
        auto* collider = DownCast<Collider>(colliders->GetObject(entity));
        Position* position = world.GetComponent<Position>(entity);
        if (collider == nullptr || position == nullptr || !kind(world, entity, *collider)) continue;
        if (visit(entity, *collider, *position)) return true;
    }
    return false;
}

// The box of the first obstacle that stops the mover's step of dt seconds at its velocity.
std::optional<CollisionBox> StoppedBy(const World& world, const CollisionEntry& mover, float dt) {
    std::optional<CollisionBox> stopper;
    FindBox(world, IsObstacle, [&](Entity entity, Collider& collider, Position& position) {
        if (entity == mover.entity ||
            !CollisionSystem::Stops(mover, {&position, &collider, nullptr, entity}, dt)) {
            return false;
        }
        stopper = CollisionBox::Of(collider, position.value);
        return true;
    });
    return stopper;
}

// The boxes of every obstacle whose span on the axis lies between low and high.
std::vector<CollisionBox> ObstaclesWithin(const World& world, int axis, float low, float high) {
    std::vector<CollisionBox> boxes;
    FindBox(world, IsObstacle, [&](Entity, const Collider& collider, const Position& position) {
        const CollisionBox box = CollisionBox::Of(collider, position.value);
        if (low <= box.min[axis] && box.max[axis] <= high) boxes.push_back(box);
        return false;
    });
    return boxes;
}

bool Stopped(const World& world, const CollisionEntry& mover, float dt) {
    return StoppedBy(world, mover, dt).has_value();
}

}  // namespace

bool Walls::Between(const World& world, glm::vec2 from, const CollisionBox& to) {
    const glm::vec2 target = to.Nearest(from);
    return FindBox(world, IsWall, [&](Entity, const Collider& collider, const Position& position) {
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

std::optional<CollisionBox> Walls::Stopping(const World& world, Entity body,
                                            const glm::vec3& velocity, float dt) {
    Position* position = world.GetComponent<Position>(body);
    Collider* collider = world.GetComponent<Collider>(body);
    if (position == nullptr || collider == nullptr) return std::nullopt;
    Velocity step;
    step.value = velocity;
    return StoppedBy(world, {position, collider, &step, body}, dt);
}

// In line means lying across the axis where the piece lies, give or take the gap: a wall that
// meets the row across its end is another wall, and the row's end is shut there. The pieces in
// line are merged as intervals along the axis, in order of their low ends: a piece that starts
// within the gap of the run so far joins it, any other starts a new run. The runs never come
// within the gap of each other, so the piece lies in exactly one of them.
CollisionBox Walls::WallOf(const World& world, const CollisionBox& piece, int axis, float gap) {
    const int across = 1 - axis;
    std::vector<CollisionBox> inLine =
        ObstaclesWithin(world, across, piece.min[across] - gap, piece.max[across] + gap);
    std::sort(inLine.begin(), inLine.end(), [axis](const CollisionBox& a, const CollisionBox& b) {
        return a.min[axis] < b.min[axis];
    });
    CollisionBox run = piece;
    bool holdsPiece = false;
    for (std::size_t index = 0; index < inLine.size(); ++index) {
        const CollisionBox& box = inLine[index];
        if (index == 0 || box.min[axis] > run.max[axis] + gap) {
            if (holdsPiece) break;
            run = box;
        } else {
            run = run.Union(box);
        }
        holdsPiece =
            holdsPiece || (run.min[axis] <= piece.min[axis] && piece.max[axis] <= run.max[axis]);
    }
    return holdsPiece ? run : piece;
}
