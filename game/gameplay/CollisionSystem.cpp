#include "game/gameplay/CollisionSystem.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>

#include "engine/core/EntityList.h"
#include "engine/core/FrameTime.h"
#include "engine/core/Registration.h"
#include "engine/core/World.h"
#include "engine/graphics/DebugDraw.h"
#include "game/gameplay/CollisionBox.h"

namespace {

void RecordContact(CollisionEntry& first, CollisionEntry& second) {
    // The texture store's loader takes the same lock; nothing else touches colliders meanwhile.
#pragma omp critical
    {
        first.collider->contacts.push_back(second.entity);
        second.collider->contacts.push_back(first.entity);
    }
}

// The gap between the two boxes on one axis, over the mover's travel on it.
float AxisRatio(float moverCentre, float moverHalf, float otherCentre, float otherHalf,
                float travel) {
    if (travel == 0.0f) return 1.0f;
    const float gap = otherCentre > moverCentre
                          ? (otherCentre - otherHalf) - (moverCentre + moverHalf)
                          : (moverCentre - moverHalf) - (otherCentre + otherHalf);
    return gap / travel;
}

// Whether a step carries the mover's box from one side of the other's box clear past its far side
// on either axis, through it: a long step - a slow frame - goes through a wall thinner than the
// step, and where the step ends overlaps nothing.
bool StepsThrough(const CollisionEntry& mover, const CollisionEntry& other, float dt) {
    const CollisionBox from = CollisionBox::Of(*mover.collider, mover.position->value);
    const CollisionBox to = CollisionBox::Of(*mover.collider, mover.MovedPosition(dt));
    const CollisionBox wall = CollisionBox::Of(*other.collider, other.position->value);
    if (!from.Union(to).Overlaps(wall)) return false;
    for (int axis = 0; axis < 2; ++axis) {
        if (from.max[axis] < wall.min[axis] && to.min[axis] > wall.max[axis]) return true;
        if (from.min[axis] > wall.max[axis] && to.max[axis] < wall.min[axis]) return true;
    }
    return false;
}

// Whether the mover's step for dt seconds ends in the other's box or passes through it.
bool StepMeets(const CollisionEntry& mover, const CollisionEntry& other, float dt) {
    const CollisionBox to = CollisionBox::Of(*mover.collider, mover.MovedPosition(dt));
    return to.Overlaps(CollisionBox::Of(*other.collider, other.position->value)) ||
           StepsThrough(mover, other, dt);
}

bool ComesTooNear(const CollisionEntry& mover, const CollisionEntry& other, float dt) {
    return CollisionSystem::TimeOfImpact(mover.position->value, *mover.collider,
                                         mover.velocity->value, other.position->value,
                                         *other.collider, dt) < 1.0f;
}

void TestMover(CollisionEntry& mover, CollisionEntry& other, float dt) {
    if (!StepMeets(mover, other, dt)) return;
    mover.collider->collided = true;
    other.collider->collided = true;
    RecordContact(mover, other);
    if (ComesTooNear(mover, other, dt)) mover.velocity->value = glm::vec3(0.0f);
}

// How deep two overlapping boxes reach into each other on each axis.
glm::vec2 Depths(const CollisionBox& a, const CollisionBox& b) {
    return glm::min(a.max, b.max) - glm::max(a.min, b.min);
}

// Whether a mover that already overlaps a solid box would push further into it: along the axis on
// which the two overlap least (the side it came in through), its velocity points at the other's
// centre. Boxes that touch can slide along each other, and embedded boxes can move apart; only
// going deeper is stopped, or a mover that once came to rest touching a wall would walk through it.
bool PushesDeeper(const CollisionEntry& mover, const CollisionEntry& other) {
    const CollisionBox moverBox = CollisionBox::Of(*mover.collider, mover.position->value);
    const CollisionBox otherBox = CollisionBox::Of(*other.collider, other.position->value);
    const glm::vec2 depths = Depths(moverBox, otherBox);
    const glm::vec2 towards = 0.5f * (otherBox.min + otherBox.max - moverBox.min - moverBox.max);
    const glm::vec2 velocity(mover.velocity->value);
    const bool intoX = velocity.x * towards.x > 0.0f;
    const bool intoY = velocity.y * towards.y > 0.0f;
    if (depths.x < depths.y) return intoX;
    if (depths.y < depths.x) return intoY;
    return intoX && intoY;
}

void StopGoingDeeper(CollisionEntry& first, CollisionEntry& second) {
    if (first.collider->isTrigger || second.collider->isTrigger) return;
    CollisionEntry* mover = first.velocity != nullptr ? &first : &second;
    CollisionEntry* other = mover == &first ? &second : &first;
    if (mover->velocity != nullptr && PushesDeeper(*mover, *other)) {
        mover->velocity->value = glm::vec3(0.0f);
    }
}

}  // namespace

CollisionSystem::CollisionSystem(EntityList& entities, World& world)
    : System(entities, world, SystemOrder::Collision) {}

void CollisionSystem::Update() {
    entries.clear();
    const ComponentList* colliders = world->GetComponentManager().GetComponentList<Collider>();
    if (colliders != nullptr) GatherEntries(colliders->GetEntities());
    if (entries.size() >= 2) FindContacts(static_cast<float>(GetDeltaTime()));
    DrawDebugShapes();
}

void CollisionSystem::GatherEntries(const std::set<Entity>& ids) {
    entries.clear();
    const ComponentManager& components = world->GetComponentManager();
    ComponentList* colliders = components.GetComponentList<Collider>();
    ComponentList* positions = components.GetComponentList<Position>();
    ComponentList* velocities = components.GetComponentList<Velocity>();
    if (colliders == nullptr) return;
    for (Entity entity : ids) {
        auto* collider = DownCast<Collider>(colliders->GetObject(entity));
        if (collider == nullptr) continue;
        collider->contacts.clear();
        collider->collided = false;
        auto* position = positions ? DownCast<Position>(positions->GetObject(entity)) : nullptr;
        if (position == nullptr) continue;
        auto* velocity = velocities ? DownCast<Velocity>(velocities->GetObject(entity)) : nullptr;
        entries.push_back({position, collider, velocity, entity});
    }
}

bool CollisionSystem::Overlaps(Collider& a, const glm::vec3& positionA, Collider& b,
                               const glm::vec3& positionB) {
    if (!CollisionBox::Of(a, positionA).Overlaps(CollisionBox::Of(b, positionB))) return false;
    a.collided = true;
    b.collided = true;
    return true;
}

float CollisionSystem::TimeOfImpact(const glm::vec3& moverPosition, const Collider& mover,
                                    const glm::vec3& moverVelocity, const glm::vec3& otherPosition,
                                    const Collider& other, float dt) {
    const glm::vec2 moverCentre = glm::vec2(moverPosition) + mover.offset;
    const glm::vec2 otherCentre = glm::vec2(otherPosition) + other.offset;
    const glm::vec2 moverHalf = 0.5f * mover.size;
    const glm::vec2 otherHalf = 0.5f * other.size;
    const glm::vec2 travel = dt * glm::vec2(moverVelocity);
    const float x = AxisRatio(moverCentre.x, moverHalf.x, otherCentre.x, otherHalf.x, travel.x);
    const float y = AxisRatio(moverCentre.y, moverHalf.y, otherCentre.y, otherHalf.y, travel.y);
    return std::min(std::fabs(y), std::fabs(x));
}

bool CollisionSystem::Stops(const CollisionEntry& mover, const CollisionEntry& other, float dt) {
    if (mover.velocity == nullptr || mover.collider->isTrigger || other.collider->isTrigger) {
        return false;
    }
    const CollisionBox here = CollisionBox::Of(*mover.collider, mover.position->value);
    if (here.Overlaps(CollisionBox::Of(*other.collider, other.position->value))) {
        return PushesDeeper(mover, other);
    }
    return StepMeets(mover, other, dt) && ComesTooNear(mover, other, dt);
}

void CollisionSystem::TestPair(CollisionEntry& first, CollisionEntry& second, float dt) {
    if (Overlaps(*first.collider, first.position->value, *second.collider,
                 second.position->value)) {
        RecordContact(first, second);
        StopGoingDeeper(first, second);
        return;
    }
    if (first.collider->isTrigger || second.collider->isTrigger) return;
    if (first.velocity != nullptr) {
        TestMover(first, second, dt);
    } else if (second.velocity != nullptr) {
        TestMover(second, first, dt);
    }
}

void CollisionSystem::FindContacts(float dt) {
    grid.Build(entries, dt);
    grid.ForEachPair([this, dt](std::uint32_t first, std::uint32_t second) {
        TestPair(entries[first], entries[second], dt);
    });
}

// The game form draws no debug lines, so it does not spend the walks on them either.
void CollisionSystem::DrawDebugShapes() {
#ifdef VONN_EDITOR
    const Graphics::Color trigger(0.0f, 1.0f, 1.0f, 1.0f);
    const Graphics::Color solid(0.0f, 1.0f, 0.0f, 1.0f);
    for (const CollisionEntry& entry : entries) {
        const Collider& collider = *entry.collider;
        const glm::vec3& position = entry.position->value;
        DebugDraw::DrawRect(glm::vec3(glm::vec2(position) + collider.offset, position.z),
                            collider.size.x, collider.size.y, collider.isTrigger ? trigger : solid);
    }
    entities->ForEach<Velocity, Position>([](Entity, Velocity* velocity, Position* position) {
        DebugDraw::DrawLine(position->value, position->value + velocity->value,
                            Graphics::Color(1.0f, 1.0f, 1.0f, 1.0f));
    });
#endif
}

RTTR_REGISTRATION {
    REGISTER_SYSTEM(CollisionSystem, "CollisionSystem", RunInEditor());
}
