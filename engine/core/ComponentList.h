#pragma once

#include <rttr/variant.h>

#include <cstdint>
#include <memory>
#include <rttr/type>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"

// The store of one component type, keyed by entity. Each component lives by value inside a
// heap-allocated reflected value owned by this list, so its address never moves: a removed
// component stays alive and reachable until FlushRemovals destroys it.
//
// The list of a base class (Component, Behavior) normally holds nothing itself; it gathers the
// lists of its derived types, which it does not own.
class ComponentList {
public:
    explicit ComponentList(rttr::type type);
    virtual ~ComponentList();
    ComponentList(const ComponentList&) = delete;
    ComponentList& operator=(const ComponentList&) = delete;

    // The entity's value, also while its removal is queued; null when it has none.
    rttr::variant* GetComponent(Entity entity) const;
    // The component object held by the entity's value; null when it has none.
    Component* GetObject(Entity entity) const;
    // The entity's existing value, or a new default-constructed one. Null when the type cannot be
    // default-constructed as a component (the roots Component and Behavior).
    rttr::variant* AddComponent(Entity entity);
    // Puts a value of this list's type in place of the entity's component (an archetype's or a
    // file's copy). The stored variant stays where it is, but the component object inside it is a
    // new one: pointers to the old object are invalid. False when the entity has no component here
    // or the value is not of this type.
    bool ReplaceComponent(Entity entity, rttr::variant value);

    // Queues the entity's component for destruction at the next flush.
    void RemoveComponent(Entity entity);
    bool IsRemovalPending(Entity entity) const;
    // Takes the entity back out of the queue; true when it was queued.
    bool CancelRemoval(Entity entity);
    // Destroys the queued components in ascending entity order, calling Behavior::Exit first.
    // Removals queued by an Exit run at the next flush.
    void FlushRemovals();

    // The entities holding a component here, in ascending id order.
    const std::set<Entity>& GetEntities() const { return holders; }

    // Files the list of a type derived from this one, directly or not; a type is filed once.
    void AddDerivedList(ComponentList* list);
    bool HasDerivedLists() const { return hasDerivedLists; }
    // Every list of a type derived from this one, in the order they were filed. The component
    // store files each list under all of its bases, so this is already the whole family.
    const std::vector<ComponentList*>& GetDerivedLists() const { return derivedLists; }
    // The entity's component here, then its component in each derived list: every component of
    // this type or a derived type exactly once.
    std::vector<Component*> GetDerivedComponents(Entity entity) const;

    rttr::type GetType() const { return type; }
    const std::string& GetName() const { return name; }
    // The component types this type's "__comprequirments" asks for, read once when the list is
    // made.
    const std::vector<rttr::type>& GetRequiredTypes() const { return requiredTypes; }

    // A process-wide count that moves whenever any list gains, loses or replaces a component, or a
    // list is made, filed or destroyed. Walks that cache what they visit compare it to know when
    // their cache is stale.
    static std::uint64_t LayoutGeneration() { return Generation(); }

    // Tells this list from every other list the process made, even one made where a destroyed list
    // stood.
    std::uint64_t GetSerial() const { return serial; }
    // How many times a component of this list was added, destroyed or replaced so far.
    std::uint64_t GetChangeCount() const { return journalStart + journal.size(); }
    // Appends the entities whose component here was added, destroyed or replaced since the change
    // count was the given one, some maybe more than once. False, appending nothing, when the list
    // no longer remembers that far back: the caller must look at every holder again.
    bool ChangedSince(std::uint64_t count, std::vector<Entity>& out) const;

private:
    static std::uint64_t& Generation();
    void NoteChange(Entity entity);

    // Where a component stands in its removal: a queued one can still be taken back, one whose
    // flush has begun cannot.
    enum class Removal : std::uint8_t { None, Queued, Destroying };

    struct StoredComponent {
        std::unique_ptr<rttr::variant> value;
        Component* object = nullptr;
        Removal removal = Removal::None;
    };

    rttr::type type;
    std::unordered_map<Entity, StoredComponent> components;
    bool hasDerivedLists = false;
    std::vector<ComponentList*> derivedLists;
    std::set<Entity> holders;
    // In the order queued; the flush sorts them and passes over those taken back.
    std::vector<Entity> pendingRemovals;
    std::string name;
    std::vector<rttr::type> requiredTypes;
    std::uint64_t serial;
    // The entities of the latest changes, the first of them change number journalStart. Emptied
    // when full, so a step's walk that keeps up with it never looks further than its own changes.
    std::vector<Entity> journal;
    std::uint64_t journalStart = 0;
};
