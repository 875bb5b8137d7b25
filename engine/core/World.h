#pragma once

#include <functional>
#include <rttr/type>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Archetype.h"
#include "engine/core/ArchetypeManager.h"
#include "engine/core/Behavior.h"
#include "engine/core/ComponentManager.h"
#include "engine/core/ContactLedger.h"
#include "engine/core/EntityManager.h"
#include "engine/core/Log.h"
#include "engine/core/SystemManager.h"
#include "engine/core/WorldSight.h"

class World;

// The seams through which the code built on the engine core takes part in a world change. Each is
// installed once by the module that owns the work (from its registration block) and may be left
// empty, in which case that step does nothing.
struct WorldHooks {
    // Reads the world file at the path into the world and tells whether it succeeded; on a failure
    // reason says why. The reader reads and checks the whole file before it calls
    // World::ResetForLoad with the file's world name, so a refused file leaves the running world
    // as it was; then it releases the graphics resources only the old world used and creates the
    // systems and entities (giving loaded behaviours their owner, world and Init). It runs no
    // system "Init" and starts no fade-in: the caller does.
    std::function<bool(World& world, const std::string& path, std::string& reason)> load;
    // Reset step owned by audio: stop every sound and snapshot.
    std::function<void()> clearAudio;
    // The fade-in that follows every world change (Transition::StartFadeIn): creates its entity in
    // the world after the new world's systems had their "Init".
    std::function<void(World& world)> startFadeIn;
};

// The one set of hooks of the process.
WorldHooks& GetWorldHooks();

// The whole simulation state of one loaded world: its archetypes, components, entities and
// systems, its name and a pending world change. Each program has one current World (CreateWorld);
// systems and behaviours keep a pointer to it, which stays valid across world loads: a load only
// replaces the contents.
//
// Work that would destroy what a walk is visiting is deferred: entity destruction and component
// removal wait for the end of Update, and a world change requested while the world is busy
// (updating, initialising or exiting its systems, or loading) waits as the pending world path and
// is carried out at the end of the next Update (or of UpdateEditorSystems).
class World {
public:
    explicit World(std::string name);
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // One simulation step: every system's "Update", the timed destructions, the removal flush,
    // then a pending world change.
    void Update();
    // The editor's edit-mode step: "Update" of the systems marked "__run_editor" only, the timed
    // destructions and the removal flush, then a pending world change.
    void UpdateEditorSystems();

    // Loads the world file, runs every system's "Init" and starts the fade-in; deferred while the
    // world is busy. A failed load runs neither.
    void ChangeWorld(const std::string& path);
    // Reads the world file into this world through the installed loader, without "Init" or
    // fade-in. False (logged) when it failed, when no loader is installed, or when the world is
    // busy: a load never runs inside a walk. A file the loader refuses leaves the world as it was
    // and is reported on standard error with its path and the reason, in both build forms.
    bool LoadWorld(std::string path);
    // What a load does before it builds the new world: takes the new name, exits the running
    // systems, clears archetypes, audio (kept for "Level 2" and "Level 3"), entities, components
    // and systems. Called by the loader once it has read and checked the whole file.
    void ResetForLoad(const std::string& newName);

    Entity CreateEntity();
    // Logs and ignores the invalid entity; otherwise the entity goes at the next Update.
    void DestroyEntity(Entity entity);
    void DestroyEntityAfter(Entity entity, float seconds);
    Entity GetEntityByName(const std::string& name) const;
    std::string GetEntityName(Entity entity) const;
    void SetEntityName(Entity entity, const std::string& name);

    // The entity's component of type T, created with its defaults when missing (a new behaviour
    // gets its owner, this world and Init). Null, logged, for the invalid entity. Throws naming T
    // when T is not a component type.
    template <class T>
    T* AddComponent(Entity entity);
    // The entity's component of type T, or null. Valid until the removal flush that destroys it.
    template <class T>
    T* GetComponent(Entity entity) const;
    // Queues the entity's component of type T for destruction at the end of the step.
    template <class T>
    void RemoveComponent(Entity entity);

    // A copy of the archetype of that name.
    Archetype GetArchetype(const std::string& name);
    Entity InstantiateArchetype(const std::string& name);
    // A new entity named after the archetype (made unique) holding copies of its components; its
    // behaviours get Init once more on their final copies.
    Entity CreateEntityFromArchetype(const Archetype& archetype);
    // Builds an entity's components from a record's values (an archetype's copies, a world file's
    // objects): each value is moved in place of the component AddComponent makes, so the object
    // read is the object kept, and a type listed twice keeps its later value. initDefaults is
    // AddComponent's start-up switch (Init on the default-constructed behaviour). Each behaviour
    // kept gets its owner and, when toInit is given, joins it: the caller runs Init on those once
    // every entity it makes is complete. A value of no component type is skipped with a log line.
    // Each value comes with the type the record gives it (what a failed copy no longer names).
    using RecordedValue = std::pair<rttr::type, rttr::variant*>;
    void AddRecordedComponents(Entity entity, const std::vector<RecordedValue>& values,
                               bool initDefaults, std::vector<Behavior*>* toInit);

    // While held, behaviours that join this world (added, read from a world file, made from an
    // archetype) get their owner but no Init. The editor holds it outside play mode: start-up work
    // derives run-time values (a facing, a bar's health, a hazard's size) and adds components for
    // itself, none of which belongs to the world being edited. BehaviorSystem's "Init" starts
    // every behaviour whether held or not.
    void HoldBehaviorStartUp(bool hold) { behaviorStartUpHeld = hold; }
    bool IsBehaviorStartUpHeld() const { return behaviorStartUpHeld; }
    // Init on each behaviour, in order, unless start-up is held.
    void StartBehaviors(const std::vector<Behavior*>& behaviors);

    System* GetSystem(rttr::type type) const { return systems.GetSystem(type); }

    // How long the player has watched this world play; every load starts it afresh.
    const WorldSight& GetSight() const { return sight; }

    const std::string& GetName() const { return name; }
    // The name the world file is written under ("World Name").
    void SetName(const std::string& newName) { name = newName; }
    const std::string& GetPendingWorldPath() const { return pendingWorldPath; }
    bool IsUpdating() const { return updating; }
    // Replacing its contents with a world file's: the systems' "Exit" then is part of a load.
    bool IsLoading() const { return loading; }
    // Updating, walking the systems or loading: a world change now would be deferred.
    bool IsBusy() const { return updating || loading || systems.IsWalking(); }

    ArchetypeManager& GetArchetypeManager() { return archetypes; }
    ComponentManager& GetComponentManager() { return components; }
    const ComponentManager& GetComponentManager() const { return components; }
    EntityManager& GetEntityManager() { return entities; }
    const EntityManager& GetEntityManager() const { return entities; }
    SystemManager& GetSystemManager() { return systems; }
    // Whose colliders hold contacts, as the collision step noted them.
    ContactLedger& GetContactLedger() { return contacts; }

private:
    template <class Step>
    void RunStep(Step step);
    void RunWorldChange(const std::string& path);
    void ApplyPendingChange();

    ArchetypeManager archetypes;
    ComponentManager components;
    EntityManager entities;
    SystemManager systems;
    ContactLedger contacts;
    WorldSight sight;
    std::string name;
    std::string pendingWorldPath;
    bool updating = false;
    bool loading = false;
    bool behaviorStartUpHeld = false;
};

// Makes a new World with the name the current one; the World it replaces is destroyed (no "Exit"
// runs). The returned pointer stays valid until the next CreateWorld. The current World is never
// torn down at exit.
World* CreateWorld(const std::string& name);
// The current World; null before the first CreateWorld.
World* GetCurrentWorld();

template <class T>
T* World::AddComponent(Entity entity) {
    if (!entity.IsValid()) {
        Log(3, "Can't Add component of an invalid Entity! (World::AddComponent<T>)");
        return nullptr;
    }
    return components.AddComponent<T>(entity, this);
}

template <class T>
T* World::GetComponent(Entity entity) const {
    if (!entity.IsValid()) {
        Log(3, "Can't get component of an invalid Entity! (World::GetComponent<T>)");
        return nullptr;
    }
    ComponentList* list = components.GetComponentList(rttr::type::get<T>());
    return list == nullptr ? nullptr : DownCast<T>(list->GetObject(entity));
}

template <class T>
void World::RemoveComponent(Entity entity) {
    if (!entity.IsValid()) {
        Log(3, "Can't Remove component of an invalid Entity! (World::RemoveComponent<T>)");
        return;
    }
    components.RemoveComponent(RegisteredName<T>(), entity);
}

template <class T>
T* Behavior::GetComponent() const {
    return world->GetComponent<T>(owner);
}
