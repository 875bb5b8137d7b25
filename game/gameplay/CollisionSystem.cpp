#include "game/gameplay/CollisionSystem.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/common.hpp>
#include <limits>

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

// A blocked mover stops this far short of the side it runs at, so rounding never carries it in;
// a mover no farther than twice this from a side stands on that side's line.
constexpr float kSkin = 1e-3f;

// When, as a share of the step, the mover's span on one axis lies strictly inside the other's:
// from enter to leave, the whole step (or never) when the mover does not travel on the axis. Spans
// that only meet at an end do not overlap, so a mover slides along a side it touches. A NaN makes
// every comparison fail, so it never meets anything.
struct AxisSweep {
    float enter = std::numeric_limits<float>::infinity();
    float leave = -std::numeric_limits<float>::infinity();
};

AxisSweep SweepAxis(float moverMin, float moverMax, float otherMin, float otherMax, float travel) {
    const float low = otherMin - moverMax;
    const float high = otherMax - moverMin;
    constexpr float always = std::numeric_limits<float>::infinity();
    if (travel == 0.0f) return low < 0.0f && 0.0f < high ? AxisSweep{-always, always} : AxisSweep{};
    const float first = low / travel;
    const float second = high / travel;
    return {std::min(first, second), std::max(first, second)};
}

// The free room between the mover's side and the other's facing side on one axis, in the
// direction of travel; negative when the spans overlap.
float RoomAhead(const CollisionBox& mover, const CollisionBox& other, int axis, float travel) {
    return travel > 0.0f ? other.min[axis] - mover.max[axis] : mover.min[axis] - other.max[axis];
}

// How deep two overlapping boxes reach into each other on each axis.
glm::vec2 Depths(const CollisionBox& a, const CollisionBox& b) {
    return glm::min(a.max, b.max) - glm::max(a.min, b.min);
}

// A mover already inside a solid box may move apart or along it, but not further in: along the
// axis on which the two overlap least (the side it came in through), the velocity towards the
// other's centre is stopped.
void StopGoingDeeper(const CollisionBox& mover, const CollisionBox& other, glm::vec3& velocity) {
    const glm::vec2 depths = Depths(mover, other);
    const glm::vec2 towards = 0.5f * (other.min + other.max - mover.min - mover.max);
    for (int axis = 0; axis < 2; ++axis) {
        const bool least = depths[axis] <= depths[1 - axis];
        if (least && velocity[axis] * towards[axis] > 0.0f) velocity[axis] = 0.0f;
    }
}

// The axis on which the step first runs into the other's side: the one that comes to overlap
// last. A mover whose side already stands on the line of one of the other's sides is stopped on
// that axis: walls are built of pieces, and a mover sliding along one with its side against it
// must not catch on the next piece's end. On a tie the slower axis stops and the faster one goes
// on, so a mover that meets a corner squarely slides round it.
int AxisRunInto(const AxisSweep (&sweeps)[2], const CollisionBox& mover, const CollisionBox& other,
                glm::vec2 travel) {
    for (int axis = 0; axis < 2; ++axis) {
        const bool onLine = std::fabs(RoomAhead(mover, other, axis, travel[axis])) <= 2.0f * kSkin;
        const bool otherOnLine =
            std::fabs(RoomAhead(mover, other, 1 - axis, travel[1 - axis])) <= 2.0f * kSkin;
        if (travel[axis] != 0.0f && onLine && !otherOnLine) return axis;
    }
    if (sweeps[0].enter != sweeps[1].enter) return sweeps[0].enter > sweeps[1].enter ? 0 : 1;
    return std::fabs(travel.x) < std::fabs(travel.y) ? 0 : 1;
}

// The velocity the mover keeps for its step after meeting the other's box, both solid: a step
// that would run into the box stops on the axis it runs in through, where the two sides meet, and
// goes on along the other axis; a mover already inside is kept from going deeper. The other is
// taken where it stands.
glm::vec3 VelocityPast(const CollisionEntry& mover, const CollisionEntry& other, float dt) {
    glm::vec3 velocity = mover.velocity->value;
    const CollisionBox from = CollisionBox::Of(*mover.collider, mover.position->value);
    const CollisionBox box = CollisionBox::Of(*other.collider, other.position->value);
    const glm::vec2 travel = dt * glm::vec2(velocity);
    const AxisSweep sweeps[2] = {SweepAxis(from.min.x, from.max.x, box.min.x, box.max.x, travel.x),
                                 SweepAxis(from.min.y, from.max.y, box.min.y, box.max.y, travel.y)};
    const float enter = std::max(sweeps[0].enter, sweeps[1].enter);
    const float leave = std::min(sweeps[0].leave, sweeps[1].leave);
    if (!(enter < leave && enter < 1.0f && leave > 0.0f)) return velocity;
    if (enter < 0.0f) {
        StopGoingDeeper(from, box, velocity);
        return velocity;
    }
    const int axis = AxisRunInto(sweeps, from, box, travel);
    const float room = RoomAhead(from, box, axis, travel[axis]);
    const float travelled = room - kSkin;
    velocity[axis] = travelled > 0.0f ? std::copysign(travelled / dt, velocity[axis]) : 0.0f;
    return velocity;
}

// Whether the pair changes the velocity, NaN components compared by their bits.
bool Changes(const glm::vec3& before, const glm::vec3& after) {
    return std::memcmp(&before, &after, sizeof(glm::vec3)) != 0;
}

// The entry that is tried as the mover of a solid pair: the first one with a velocity.
CollisionEntry* MoverOf(CollisionEntry& first, CollisionEntry& second) {
    if (first.velocity != nullptr) return &first;
    return second.velocity != nullptr ? &second : nullptr;
}

void TestMover(CollisionEntry& mover, CollisionEntry& other, float dt) {
    if (StepMeets(mover, other, dt)) {
        mover.collider->collided = true;
        other.collider->collided = true;
        RecordContact(mover, other);
    }
    mover.velocity->value = VelocityPast(mover, other, dt);
}

}  // namespace

CollisionSystem::CollisionSystem(EntityList& entities, World& world)
    : System(entities, world, SystemOrder::Collision) {}

void CollisionSystem::Update() {
    RefreshEntries();
    if (entries.size() >= 2) FindContacts(static_cast<float>(GetDeltaTime()));
    DrawDebugShapes();
}

// The colliders, their positions and velocities are only made and destroyed with a move of the
// layout generation, so while it stands the entries' pointers stay valid and the walk over the
// world's colliders is not needed again. When it moved, the three lists tell which entities they
// changed for: a swing's hitbox or a burst of sparks beside ten thousand walls re-reads those
// entities only.
void CollisionSystem::RefreshEntries() {
    const std::uint64_t generation = ComponentList::LayoutGeneration();
    if (gathered && generation == gatheredGeneration) {
        ForgetLastContacts({});
        return;
    }
    const EntryLists lists = ListsOfEntries();
    if (gathered && FindChanges(lists)) {
        ForgetLastContacts(changed);
        if (!changed.empty()) MergeChanges(lists);
    } else if (lists.colliders != nullptr) {
        GatherEntries(lists.colliders->GetEntities());
    } else {
        entries.clear();
    }
    touched.clear();
    gathered = true;
    gatheredGeneration = generation;
    for (std::size_t index = 0; index < marks.size(); ++index) {
        const ComponentList* list = lists.All()[index];
        marks[index] = list ? ListMark{list->GetSerial(), list->GetChangeCount()} : ListMark{};
    }
}

CollisionSystem::EntryLists CollisionSystem::ListsOfEntries() const {
    const ComponentManager& components = world->GetComponentManager();
    return {components.GetComponentList<Collider>(), components.GetComponentList<Position>(),
            components.GetComponentList<Velocity>()};
}

bool CollisionSystem::FindChanges(const EntryLists& lists) {
    changed.clear();
    for (std::size_t index = 0; index < marks.size(); ++index) {
        const ComponentList* list = lists.All()[index];
        const std::uint64_t serial = list ? list->GetSerial() : 0;
        if (serial != marks[index].serial) return false;
        if (list != nullptr && !list->ChangedSince(marks[index].changes, changed)) return false;
    }
    std::sort(changed.begin(), changed.end());
    changed.erase(std::unique(changed.begin(), changed.end()), changed.end());
    return true;
}

// One walk along the entries and the changed entities, both in ascending id order: an entry
// changed goes, and comes back as its components now stand.
void CollisionSystem::MergeChanges(const EntryLists& lists) {
    merged.clear();
    std::size_t kept = 0;
    for (Entity entity : changed) {
        while (kept < entries.size() && entries[kept].entity < entity) {
            merged.push_back(entries[kept++]);
        }
        if (kept < entries.size() && entries[kept].entity == entity) ++kept;
        TakeEntry(entity, lists, merged);
    }
    merged.insert(merged.end(), entries.begin() + static_cast<std::ptrdiff_t>(kept), entries.end());
    entries.swap(merged);
}

void CollisionSystem::ForgetLastContacts(const std::vector<Entity>& changedSince) {
    for (std::uint32_t index : touched) {
        const CollisionEntry& entry = entries[index];
        if (std::binary_search(changedSince.begin(), changedSince.end(), entry.entity)) continue;
        Collider& collider = *entry.collider;
        collider.contacts.clear();
        collider.collided = false;
    }
    touched.clear();
    world->GetContactLedger().ForgetCurrent();
}

void CollisionSystem::GatherEntries(const std::set<Entity>& ids) {
    entries.clear();
    // Entries gathered from outside the step replace those the step knows of.
    gathered = false;
    world->GetContactLedger().ForgetCurrent();
    const EntryLists lists = ListsOfEntries();
    if (lists.colliders == nullptr) return;
    for (Entity entity : ids) TakeEntry(entity, lists, entries);
}

void CollisionSystem::TakeEntry(Entity entity, const EntryLists& lists,
                                std::vector<CollisionEntry>& into) {
    auto* collider =
        lists.colliders ? DownCast<Collider>(lists.colliders->GetObject(entity)) : nullptr;
    if (collider == nullptr) return;
    collider->contacts.clear();
    collider->collided = false;
    auto* position =
        lists.positions ? DownCast<Position>(lists.positions->GetObject(entity)) : nullptr;
    if (position == nullptr) return;
    auto* velocity =
        lists.velocities ? DownCast<Velocity>(lists.velocities->GetObject(entity)) : nullptr;
    into.push_back({position, collider, velocity, entity});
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
    return Changes(mover.velocity->value, VelocityPast(mover, other, dt));
}

glm::vec3 CollisionSystem::VelocityPast(const CollisionEntry& mover, const CollisionEntry& other,
                                        float dt) {
    return ::VelocityPast(mover, other, dt);
}

void CollisionSystem::TestPair(CollisionEntry& first, CollisionEntry& second, float dt) {
    // Two boxes that stand still neither block nor touch each other anew: a level's pieces
    // laid over one another are never tested, whatever their number.
    if (first.velocity == nullptr && second.velocity == nullptr) return;
    const bool solid = !first.collider->isTrigger && !second.collider->isTrigger;
    CollisionEntry* mover = MoverOf(first, second);
    if (Overlaps(*first.collider, first.position->value, *second.collider,
                 second.position->value)) {
        RecordContact(first, second);
        if (solid && mover != nullptr) {
            mover->velocity->value = VelocityPast(*mover, mover == &first ? second : first, dt);
        }
        return;
    }
    if (solid && mover != nullptr) TestMover(*mover, mover == &first ? second : first, dt);
}

void CollisionSystem::FindContacts(float dt) {
    grid.Build(entries, dt);
    grid.ForEachPair([this, dt](std::uint32_t first, std::uint32_t second) {
        TestPair(entries[first], entries[second], dt);
        for (std::uint32_t index : {first, second}) {
            if (entries[index].collider->collided) touched.push_back(index);
        }
    });
    ContactLedger& ledger = world->GetContactLedger();
    for (std::uint32_t index : touched) ledger.Note(entries[index].entity);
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
