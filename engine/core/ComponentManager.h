#pragma once

#include <rttr/variant.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/ComponentList.h"
#include "engine/core/Entity.h"

class World;

// The component store of one World: one ComponentList per component type (and per base class
// met on the way), keyed by registered type name, plus each entity's components in the order they
// were added. Lists are never removed while the store lives. Removal is deferred: a removed
// component stays alive until FlushRemovals, so pointers to it stay valid during a world update.
class ComponentManager {
public:
    ComponentManager() = default;
    ComponentManager(const ComponentManager&) = delete;
    ComponentManager& operator=(const ComponentManager&) = delete;

    // Adds the component named typeName (and, first, every component its "__comprequirments" asks
    // for) or returns the one the entity already has. With initBehavior a new behaviour gets its
    // owner, its world and Init. Throws std::runtime_error for a name the reflection does not know;
    // logs and returns null for a registered type that is not a component.
    rttr::variant* AddComponent(const std::string& typeName, Entity entity, World* world,
                                bool initBehavior);
    rttr::variant* GetComponent(const std::string& typeName, Entity entity) const;
    // Lookup only: never creates a list.
    ComponentList* GetComponentList(const std::string& typeName) const;
    // Queues the component for destruction at the next flush; it leaves the entity's sequence now.
    void RemoveComponent(const std::string& typeName, Entity entity);
    // Queues every component of the entity and forgets its sequence at once.
    void RemoveAllComponents(Entity entity);
    void FlushRemovals();

    // The entity's components in the order they were added; creates an empty entry when missing.
    std::vector<rttr::variant*>& GetComponents(Entity entity);
    std::vector<rttr::variant*> CopyComponents(Entity entity) const;
    std::size_t GetComponentCount(Entity entity) const;

    const std::unordered_map<std::string, std::unique_ptr<ComponentList>>& GetLists() const {
        return lists;
    }

private:
    ComponentList* CreateListFor(const std::string& typeName);
    ComponentList* GetOrCreateList(rttr::type type);
    void AddRequiredComponents(rttr::type type, Entity entity, World* world);
    void AppendToSequence(Entity entity, rttr::variant* value);

    std::unordered_map<Entity, std::vector<rttr::variant*>> entityComponents;
    std::unordered_map<std::string, std::unique_ptr<ComponentList>> lists;
    std::unordered_set<rttr::type> resolvingRequirements;
};
