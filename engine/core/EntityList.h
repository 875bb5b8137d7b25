#pragma once

#include <set>

#include "engine/core/Entity.h"

class ComponentManager;

// A set of entities, in ascending id order, over which systems iterate. The world's own list
// (held by its entity manager) holds every live entity; lists made by queries do not.
class EntityList {
public:
    EntityList(ComponentManager* components, bool isWorldList)
        : components(components), isWorldList(isWorldList) {}

    // Inserts the entity; adding it twice keeps one.
    void Add(Entity entity) { entities.insert(entity); }

    const std::set<Entity>& GetEntities() const { return entities; }
    std::set<Entity>& GetEntities() { return entities; }
    ComponentManager* GetComponentManager() const { return components; }
    bool IsWorldList() const { return isWorldList; }

private:
    ComponentManager* components;
    std::set<Entity> entities;
    bool isWorldList;
};
