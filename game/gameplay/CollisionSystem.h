#pragma once

#include <array>
#include <cstdint>
#include <set>
#include <vector>

#include "engine/core/System.h"
#include "game/gameplay/CollisionEntry.h"
#include "game/gameplay/CollisionGrid.h"

class ComponentList;

// Records once a step which collider boxes touch (order 50, after the behaviours set velocities)
// and stops a solid mover that would run into a solid box: on the axis it would run in through,
// its velocity is cut to what brings it up against the box's side, while the other axis goes on,
// so a mover pressing into a wall at a slant slides along it. A step is swept over its whole
// length, so a long one (a slow frame, a dash) neither passes through a thin wall nor stops short
// of one. The editor form also draws every box and velocity. Contacts are appended in ascending
// entity id order and at most once per pair. Pairs are visited exactly as a plain loop over every
// pair (lower id first) would visit them, so a velocity cut by one pair is seen by the later ones;
// a broad phase only leaves out the pairs that cannot touch. Two colliders without a velocity are
// never paired: boxes that stand still (walls, props, doors) neither block nor record a contact
// against each other, so a level's standing pieces cost nothing beyond the movers near them.
// Also runs in the editor's edit mode.
class CollisionSystem : public System {
public:
    CollisionSystem(EntityList& entities, World& world);

    void Update() override;

    // Refills the entries, in ascending id order, from the given collider holders. Contacts that no
    // clean-up emptied since the last step (the editor's edit mode runs this step alone) are
    // dropped first, so they never pile up. A holder without a position is left out: it has no box.
    // The step itself gathers the world's colliders again only when components were made or
    // destroyed since its last gathering.
    void GatherEntries(const std::set<Entity>& ids);
    const std::vector<CollisionEntry>& GetEntries() const { return entries; }
    // The broad phase of the last step, which tells what stood near a box then.
    const CollisionGrid& GetGrid() const { return grid; }

    // The box test at the given positions; on overlap sets both colliders' collided flags.
    static bool Overlaps(Collider& a, const glm::vec3& positionA, Collider& b,
                         const glm::vec3& positionB);
    // The smaller of the two axes' ratios of the gap between the boxes to the mover's travel in dt
    // seconds; an axis without travel counts as 1. Below 1 the mover reaches the other's line on
    // that axis within the step.
    static float TimeOfImpact(const glm::vec3& moverPosition, const Collider& mover,
                              const glm::vec3& moverVelocity, const glm::vec3& otherPosition,
                              const Collider& other, float dt);
    // One pair of the step; first has the lower id. A pair without a velocity is not tested. Boxes
    // that already overlap (or touch) record a contact; otherwise the first (or else the second)
    // entry with a velocity, when both are solid, is tried at its moved position against the other
    // where it stands, and an overlap there (or a step through it) records a contact. Either way,
    // when both are solid, that mover is stopped on the axis its step runs into the other on, at
    // the other's side, and one already inside the other is kept from going deeper.
    static void TestPair(CollisionEntry& first, CollisionEntry& second, float dt);
    // Whether the step would stop or cut the mover's velocity (it has one) at the other's box, as
    // the pair test decides it, without recording anything or changing the velocity.
    static bool Stops(const CollisionEntry& mover, const CollisionEntry& other, float dt);
    // The mover's velocity as the pair leaves it for the step: cut on the axis it runs into the
    // other along, so the step ends at the other's side.
    static glm::vec3 VelocityPast(const CollisionEntry& mover, const CollisionEntry& other,
                                  float dt);

private:
    // The lists the entries are taken from; any of them may not exist yet.
    struct EntryLists {
        ComponentList* colliders;
        ComponentList* positions;
        ComponentList* velocities;
        std::array<const ComponentList*, 3> All() const {
            return {colliders, positions, velocities};
        }
    };
    // Which list (0 for none) the entries were last taken from, and how far it had changed then.
    struct ListMark {
        std::uint64_t serial = 0;
        std::uint64_t changes = 0;
    };

    void RefreshEntries();
    EntryLists ListsOfEntries() const;
    // Fills changed with the entities the lists changed for since the entries were taken, sorted,
    // each once; false when that cannot be told (another list, or one that forgot so far back).
    bool FindChanges(const EntryLists& lists);
    void MergeChanges(const EntryLists& lists);
    // Appends the entity's entry when it holds a collider and a position; its collider's contacts
    // of an earlier step are dropped either way.
    static void TakeEntry(Entity entity, const EntryLists& lists,
                          std::vector<CollisionEntry>& into);
    // Empties the contacts that the last step recorded, which no clean-up may have emptied, but
    // those of the entities given (sorted): their components may be destroyed or replaced, and
    // taking them again drops their contacts.
    void ForgetLastContacts(const std::vector<Entity>& changedSince);
    void FindContacts(float dt);
    void DrawDebugShapes();

    std::vector<CollisionEntry> entries;
    std::array<ListMark, 3> marks;
    // Scratch kept between steps for taking in the changes.
    std::vector<Entity> changed;
    std::vector<CollisionEntry> merged;
    bool gathered = false;
    std::uint64_t gatheredGeneration = 0;
    // The entries that took part in a contact or a near miss in the last step.
    std::vector<std::uint32_t> touched;
    CollisionGrid grid;

    RTTR_ENABLE(System)
};
