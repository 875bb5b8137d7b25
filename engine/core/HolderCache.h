#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/core/ComponentList.h"
#include "engine/core/Entity.h"
#include "engine/core/World.h"

// The entities of a world that hold every one of the component types T..., each with its
// components, in ascending entity id - what EntityList::ForEach<T...> visits - taken again only
// after a component somewhere was added, removed or replaced (ComponentList::LayoutGeneration).
// A system that walks them every step then walks its holders alone, without a lookup per entity
// of the world: a level of ten thousand walls costs a walk of its movers only by its movers.
template <class... T>
class HolderCache {
public:
    using Holder = std::tuple<Entity, T*...>;

    // The holders as they are now. The list and its pointers stay valid until the next component
    // change anywhere (components are destroyed only by the removal flush at the end of a world
    // update); the next call after one takes them again.
    const std::vector<Holder>& Of(const World& world) {
        const std::uint64_t now = ComponentList::LayoutGeneration();
        if (takenFrom == &world && generation == now) return holders;
        holders.clear();
        const ComponentManager& components = world.GetComponentManager();
        const Lists lists{components.GetComponentList<T>()...};
        const bool allListed =
            std::all_of(lists.begin(), lists.end(), [](ComponentList* list) { return list; });
        if (allListed) Take(lists, std::index_sequence_for<T...>{});
        generation = now;
        takenFrom = &world;
        return holders;
    }

private:
    using Lists = std::array<ComponentList*, sizeof...(T)>;

    // Goes over the holders of the first type, which every holder must be among.
    template <std::size_t... I>
    void Take(const Lists& lists, std::index_sequence<I...>) {
        for (Entity entity : lists[0]->GetEntities()) {
            Holder holder;
            std::get<0>(holder) = entity;
            // Stops at the first type the entity lacks.
            const bool holdsAll = (((std::get<I + 1>(holder) =
                                         DownCast<T>(lists[I]->GetObject(entity))) != nullptr) &&
                                   ...);
            if (holdsAll) holders.push_back(holder);
        }
    }

    std::vector<Holder> holders;
    std::uint64_t generation = 0;
    const World* takenFrom = nullptr;
};
