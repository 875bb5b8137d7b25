#include "engine/core/ComponentList.h"

#include <algorithm>

#include "engine/core/Behavior.h"

ComponentList::ComponentList(rttr::type type) : type(type), name(type.get_name().to_string()) {
    ++Generation();
}

// Values still held die without Behavior::Exit: the world they belonged to is going away.
ComponentList::~ComponentList() {
    ++Generation();
}

std::uint64_t& ComponentList::Generation() {
    static std::uint64_t generation = 0;
    return generation;
}

rttr::variant* ComponentList::GetComponent(Entity entity) const {
    auto found = components.find(entity);
    return found == components.end() ? nullptr : found->second.value.get();
}

Component* ComponentList::GetObject(Entity entity) const {
    auto found = components.find(entity);
    return found == components.end() ? nullptr : found->second.object;
}

rttr::variant* ComponentList::AddComponent(Entity entity) {
    if (rttr::variant* existing = GetComponent(entity)) return existing;

    auto value = std::make_unique<rttr::variant>(type.create());
    if (!value->is_valid()) return nullptr;
    // The instance view resolves the held object's address through its most derived type.
    Component* object = rttr::instance(*value).try_convert<Component>();
    if (object == nullptr) return nullptr;

    rttr::variant* stored = value.get();
    components.emplace(entity, StoredComponent{std::move(value), object});
    holders.insert(entity);
    ++Generation();
    return stored;
}

bool ComponentList::ReplaceComponent(Entity entity, rttr::variant value) {
    auto found = components.find(entity);
    if (found == components.end() || value.get_type() != type) return false;
    Component* object = rttr::instance(value).try_convert<Component>();
    if (object == nullptr) return false;
    // Moving the variant keeps a heap-held object where it is; re-resolve in case it was inline.
    *found->second.value = std::move(value);
    found->second.object = rttr::instance(*found->second.value).try_convert<Component>();
    ++Generation();
    return true;
}

void ComponentList::RemoveComponent(Entity entity) {
    if (holders.count(entity) != 0) pendingRemovals.insert(entity);
}

bool ComponentList::IsRemovalPending(Entity entity) const {
    return pendingRemovals.count(entity) != 0;
}

bool ComponentList::CancelRemoval(Entity entity) {
    return pendingRemovals.erase(entity) != 0;
}

void ComponentList::FlushRemovals() {
    std::set<Entity> removals;
    removals.swap(pendingRemovals);
    for (Entity entity : removals) {
        auto found = components.find(entity);
        if (found == components.end()) continue;
        if (auto* behavior = dynamic_cast<Behavior*>(found->second.object)) {
            behavior->Exit();
            // Exit may have added components here and rehashed the map.
            found = components.find(entity);
        }
        std::unique_ptr<rttr::variant> doomed = std::move(found->second.value);
        components.erase(found);
        holders.erase(entity);
        ++Generation();
        doomed.reset();
    }
}

void ComponentList::AddDerivedList(ComponentList* list) {
    hasDerivedLists = true;
    ++Generation();
    if (std::find(derivedLists.begin(), derivedLists.end(), list) == derivedLists.end()) {
        derivedLists.push_back(list);
    }
}

std::vector<Component*> ComponentList::GetDerivedComponents(Entity entity) const {
    std::vector<Component*> result;
    if (!entity.IsValid()) return result;
    if (Component* own = GetObject(entity)) result.push_back(own);
    for (const ComponentList* derived : derivedLists) {
        if (Component* component = derived->GetObject(entity)) result.push_back(component);
    }
    return result;
}
