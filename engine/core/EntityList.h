#pragma once

#include <algorithm>
#include <array>
#include <set>
#include <utility>

#include "engine/core/ComponentManager.h"
#include "engine/core/Entity.h"
#include "engine/core/TypeCheck.h"

// A set of entities, in ascending id order, over which systems iterate. The world's own list
// (held by its entity manager) holds every live entity; lists made by queries do not.
class EntityList {
public:
    EntityList(ComponentManager* components, bool isWorldList)
        : components(components), isWorldList(isWorldList) {}

    // Inserts the entity; adding it twice keeps one. New entities have the highest ids, so the
    // end is where they go.
    void Add(Entity entity) { entities.insert(entities.end(), entity); }

    const std::set<Entity>& GetEntities() const { return entities; }
    std::set<Entity>& GetEntities() { return entities; }
    ComponentManager* GetComponentManager() const { return components; }
    bool IsWorldList() const { return isWorldList; }

    // Calls callable(Entity, T*...) for every entity of this list that holds a component of each T,
    // in ascending id order. Nothing is called while any T has no list in the store. A component
    // whose removal is queued still counts until the flush. The callable may create entities and
    // add or remove components: additions go to their lists at once, removals wait for the flush.
    // Throws std::runtime_error naming the first T that is not a component type.
    template <class... T, class Callable>
    EntityList& ForEach(Callable&& callable);

    // A new list holding, at this moment, the holders of T. Only the world's list can be filtered:
    // filtering any other list gives an empty list. Later changes to T's holders do not reach it.
    template <class T>
    EntityList Filter() const;

private:
    template <class... T, class Callable, std::size_t... I>
    void VisitHolders(const std::array<ComponentList*, sizeof...(T)>& lists, Callable& callable,
                      std::index_sequence<I...>) const;

    ComponentManager* components;
    std::set<Entity> entities;
    bool isWorldList;
};

template <class... T, class Callable>
EntityList& EntityList::ForEach(Callable&& callable) {
    // Braced initialisers run in order, so the types are checked in the order of the list.
    const std::array<ComponentList*, sizeof...(T)> lists{components->GetComponentList<T>()...};
    for (ComponentList* list : lists) {
        if (list == nullptr) return *this;
    }
    VisitHolders<T...>(lists, callable, std::index_sequence_for<T...>{});
    return *this;
}

// Walks the holders of the T with the fewest, in their ascending id order, rather than every
// entity of this list: a walk over the player's components costs the same beside ten thousand
// walls. A holder added during the walk goes into its list's ordered set, which keeps the walk's
// place; it is visited as an entity of this list would be, when it belongs to this list.
template <class... T, class Callable, std::size_t... I>
void EntityList::VisitHolders(const std::array<ComponentList*, sizeof...(T)>& lists,
                              Callable& callable, std::index_sequence<I...>) const {
    const ComponentList* fewest = *std::min_element(
        lists.begin(), lists.end(), [](const ComponentList* a, const ComponentList* b) {
            return a->GetEntities().size() < b->GetEntities().size();
        });
    for (Entity entity : fewest->GetEntities()) {
        if (entities.count(entity) == 0) continue;
        std::array<Component*, sizeof...(T)> found{};
        // Stops at the first type the entity lacks.
        const bool holdsAll = (((found[I] = lists[I]->GetObject(entity)) != nullptr) && ...);
        if (holdsAll) callable(entity, DownCast<T>(found[I])...);
    }
}

template <class T>
EntityList EntityList::Filter() const {
    EntityList filtered(components, false);
    if (!isWorldList) return filtered;
    if (ComponentList* list = components->GetComponentList<T>()) {
        filtered.entities = list->GetEntities();
    }
    return filtered;
}
