#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/core/Entity.h"
#include "engine/core/EntityList.h"

class ComponentManager;

// The entity store of a World: hands out ids (0, 1, 2... from every load on, never reused within a
// world), holds the master list of living entities that every system iterates, keeps entity names
// unique, and carries out destructions later, at the next Update or after a delay in game time.
// Destruction is deferred so no walk ever meets a destroyed entity.
class EntityManager {
public:
    explicit EntityManager(ComponentManager* components);
    EntityManager(const EntityManager&) = delete;
    EntityManager& operator=(const EntityManager&) = delete;

    Entity CreateEntity();
    // The entity goes at the next Update, whatever delay was pending.
    void DestroyEntity(Entity entity);
    // The entity goes once this much scaled game time has passed. A pending destruction is only
    // ever brought forward, never put off.
    void DestroyEntity(Entity entity, float seconds);
    // Counts the pending destructions down by the frame's delta time and carries out those due:
    // their components are queued for the removal flush that follows in World::Update, their names
    // are freed and they leave the master list.
    void Update();

    // The entity bearing the name, or the invalid entity.
    Entity GetEntityByName(const std::string& name) const;
    // The entity's name, or an empty string.
    std::string GetEntityName(Entity entity) const;
    // Names the entity; a name another entity bears gets a " (n)" suffix, or its suffix number is
    // raised, until it is free. The entity's old name is freed.
    void SetEntityName(Entity entity, const std::string& name);

    // Forgets every entity, name and pending destruction and starts the ids at 0 again (a world
    // load). Components are the component store's to clear.
    void Clear();

    EntityList& GetEntityList() { return entities; }
    const EntityList& GetEntityList() const { return entities; }
    const std::unordered_map<Entity, float>& GetPendingDestructions() const { return pending; }

    // The name tried after one that is taken: "Crate" gives "Crate (1)", "Crate (1)" gives
    // "Crate (2)", "Crate (3) copy" gives "Crate (4)", "Crate (x)" gives "Crate (x) (1)".
    static std::string NextCandidateName(const std::string& name);

private:
    void FreeName(const std::string& name);

    EntityList entities;
    std::unordered_map<Entity, float> pending;
    std::int32_t nextId = 0;
    ComponentManager* components;
    std::unordered_map<Entity, std::string> namesByEntity;
    std::unordered_map<std::string, Entity> entitiesByName;
    // For a name asked for, the first of its candidates not known to be held: every one before it
    // is. Forgotten whenever a name is freed.
    std::unordered_map<std::string, std::string> firstUntried;
};
