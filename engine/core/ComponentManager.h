#pragma once

#include <rttr/variant.h>

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/ComponentList.h"
#include "engine/core/Entity.h"
#include "engine/core/TypeCheck.h"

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
    // owner, its world and Init (no Init while the world holds behaviour start-up). Throws
    // std::runtime_error for a name the reflection does not know; logs and returns null for a
    // registered type that is not a component.
    rttr::variant* AddComponent(const std::string& typeName, Entity entity, World* world,
                                bool initBehavior);
    rttr::variant* GetComponent(const std::string& typeName, Entity entity) const;
    // Lookup only: never creates a list.
    ComponentList* GetComponentList(const std::string& typeName) const;
    // The same lookup without a name to hash.
    ComponentList* GetComponentList(rttr::type type) const;
    // Queues the component for destruction at the next flush; it leaves the entity's sequence now.
    void RemoveComponent(const std::string& typeName, Entity entity);
    // Queues every component of the entity and forgets its sequence at once.
    void RemoveAllComponents(Entity entity);
    void FlushRemovals();
    // Puts a copy made elsewhere (an archetype's, a file's) in place of the entity's component of
    // the value's type; the entity's sequence keeps its order. Pointers to the replaced object are
    // invalid afterwards. False when the entity has no such component.
    bool ReplaceComponent(Entity entity, rttr::variant value);
    // Deletes every list with its components, queued ones included, without Behavior::Exit, and
    // forgets every entity's sequence. A world load does this; every component pointer dies.
    void Clear();

    // Typed forms. Each throws std::runtime_error naming T when T is not a component type.
    template <class T>
    T* AddComponent(Entity entity, World* world);
    // Null while no component of T, or of a type derived from T, was ever added.
    template <class T>
    ComponentList* GetComponentList() const;
    // Every component of the entity whose type derives from T, each once; empty when T's list has
    // no derived lists.
    template <class T>
    std::vector<T*> GetDerivedComponents(Entity entity) const;

    // The entity's components in the order they were added; creates an empty entry when missing.
    const std::vector<rttr::variant*>& GetComponents(Entity entity);
    std::vector<rttr::variant*> CopyComponents(Entity entity) const;
    std::size_t GetComponentCount(Entity entity) const;

    // Called after every component creation in the editor form: the editor installs its
    // "components changed" signal here, so its properties window rebuilds its component editors.
    // Empty by default; the game form never calls it.
    static std::function<void()>& ComponentAddedCallback();

    const std::unordered_map<std::string, std::unique_ptr<ComponentList>>& GetLists() const {
        return lists;
    }

private:
    // An entity's components in the order they were added, each beside the list holding it.
    struct Sequence {
        std::vector<rttr::variant*> values;
        std::vector<ComponentList*> lists;
    };

    ComponentList* CreateListFor(const std::string& typeName);
    ComponentList* GetOrCreateList(rttr::type type);
    void AddRequiredComponents(const ComponentList& list, Entity entity, World* world);
    void AppendToSequence(Entity entity, rttr::variant* value, ComponentList* list);

    std::unordered_map<Entity, Sequence> entityComponents;
    std::unordered_map<std::string, std::unique_ptr<ComponentList>> lists;
    // The same lists by type.
    std::unordered_map<rttr::type, ComponentList*> listsByType;
    std::unordered_set<rttr::type> resolvingRequirements;
};

template <class T>
T* ComponentManager::AddComponent(Entity entity, World* world) {
    RequireDerivedFrom<Component, T>();
    rttr::variant* value = AddComponent(RegisteredName<T>(), entity, world, true);
    if (value == nullptr) return nullptr;
    return DownCast<T>(GetComponentList<T>()->GetObject(entity));
}

template <class T>
ComponentList* ComponentManager::GetComponentList() const {
    RequireDerivedFrom<Component, T>();
    return GetComponentList(rttr::type::get<T>());
}

template <class T>
std::vector<T*> ComponentManager::GetDerivedComponents(Entity entity) const {
    std::vector<T*> result;
    ComponentList* list = GetComponentList<T>();
    if (list == nullptr || !list->HasDerivedLists()) return result;
    for (Component* component : list->GetDerivedComponents(entity)) {
        result.push_back(DownCast<T>(component));
    }
    return result;
}
