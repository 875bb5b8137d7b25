#include "engine/core/ComponentManager.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Behavior.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

rttr::variant* ComponentManager::AddComponent(const std::string& typeName, Entity entity,
                                              World* world, bool initBehavior) {
    ComponentList* list = GetComponentList(typeName);
    if (list == nullptr) {
        list = CreateListFor(typeName);
        if (list == nullptr) return nullptr;
    }

    AddRequiredComponents(*list, entity, world);

    if (rttr::variant* existing = list->GetComponent(entity)) {
        // A component re-added before the flush that would destroy it is kept, not handed out
        // only to be destroyed under its caller.
        if (list->CancelRemoval(entity)) AppendToSequence(entity, existing, list);
        return existing;
    }

    rttr::variant* value = list->AddComponent(entity);
    if (value == nullptr) {
        LogMessage(3,
                   "Component " + typeName + " cannot be created: it has no default constructor.");
        return nullptr;
    }
    AppendToSequence(entity, value, list);

#ifdef VONN_EDITOR
    if (const auto& added = ComponentAddedCallback()) added();
#endif

    if (initBehavior) {
        if (auto* behavior = dynamic_cast<Behavior*>(list->GetObject(entity))) {
            behavior->SetOwner(entity, world);
            if (world == nullptr || !world->IsBehaviorStartUpHeld()) behavior->Init();
        }
    }
    return value;
}

std::function<void()>& ComponentManager::ComponentAddedCallback() {
    static std::function<void()> callback;
    return callback;
}

ComponentList* ComponentManager::CreateListFor(const std::string& typeName) {
    rttr::type type = rttr::type::get_by_name(typeName);
    if (!type.is_valid()) throw std::runtime_error(typeName + " is not a vaild type!");

    if (!type.is_derived_from(rttr::type::get<Component>())) {
        LogMessage(3, "Component of name " + typeName + " does not exist. Did you derive " +
                          typeName + " by Component?");
        return nullptr;
    }
    return GetOrCreateList(type);
}

// Every list is filed under all of its component bases when it is made, whether its type was added
// itself or only met as a base, so a dispatch over any base reaches each component exactly once.
ComponentList* ComponentManager::GetOrCreateList(rttr::type type) {
    const std::string name = type.get_name().to_string();
    if (ComponentList* existing = GetComponentList(name)) return existing;

    ComponentList* list =
        lists.emplace(name, std::make_unique<ComponentList>(type)).first->second.get();
    listsByType.emplace(type, list);
    const rttr::type componentType = rttr::type::get<Component>();
    for (rttr::type base : type.get_base_classes()) {
        if (base.is_derived_from(componentType)) GetOrCreateList(base)->AddDerivedList(list);
    }
    return list;
}

void ComponentManager::AddRequiredComponents(const ComponentList& list, Entity entity,
                                             World* world) {
    const std::vector<rttr::type>& requiredTypes = list.GetRequiredTypes();
    if (requiredTypes.empty()) return;
    // A type already resolving further up this chain is not resolved again: requirement lists
    // that name each other would otherwise recurse forever.
    if (!resolvingRequirements.insert(list.GetType()).second) return;
    for (rttr::type required : requiredTypes) {
        AddComponent(required.get_name().to_string(), entity, world, true);
    }
    resolvingRequirements.erase(list.GetType());
}

// Room for a typical entity's components at its first, so adding them does not regrow the storage.
void ComponentManager::AppendToSequence(Entity entity, rttr::variant* value, ComponentList* list) {
    constexpr std::size_t TypicalComponentCount = 8;
    Sequence& sequence = entityComponents[entity];
    if (sequence.values.empty()) {
        sequence.values.reserve(TypicalComponentCount);
        sequence.lists.reserve(TypicalComponentCount);
    }
    sequence.values.push_back(value);
    sequence.lists.push_back(list);
}

rttr::variant* ComponentManager::GetComponent(const std::string& typeName, Entity entity) const {
    ComponentList* list = GetComponentList(typeName);
    return list == nullptr ? nullptr : list->GetComponent(entity);
}

ComponentList* ComponentManager::GetComponentList(const std::string& typeName) const {
    auto found = lists.find(typeName);
    return found == lists.end() ? nullptr : found->second.get();
}

ComponentList* ComponentManager::GetComponentList(rttr::type type) const {
    auto found = listsByType.find(type);
    return found == listsByType.end() ? nullptr : found->second;
}

void ComponentManager::RemoveComponent(const std::string& typeName, Entity entity) {
    ComponentList* list = GetComponentList(typeName);
    if (list == nullptr) return;
    rttr::variant* value = list->GetComponent(entity);
    if (value == nullptr) return;

    auto found = entityComponents.find(entity);
    if (found != entityComponents.end()) {
        Sequence& sequence = found->second;
        const auto position = std::find(sequence.values.begin(), sequence.values.end(), value);
        if (position != sequence.values.end()) {
            sequence.lists.erase(sequence.lists.begin() + (position - sequence.values.begin()));
            sequence.values.erase(position);
        }
    }
    list->RemoveComponent(entity);
}

// Every component of the entity is in its sequence, unless already queued.
void ComponentManager::RemoveAllComponents(Entity entity) {
    auto found = entityComponents.find(entity);
    if (found == entityComponents.end()) return;
    for (ComponentList* list : found->second.lists) list->RemoveComponent(entity);
    entityComponents.erase(found);
}

bool ComponentManager::ReplaceComponent(Entity entity, rttr::variant value) {
    ComponentList* list = GetComponentList(value.get_type().get_name().to_string());
    return list != nullptr && list->ReplaceComponent(entity, std::move(value));
}

void ComponentManager::Clear() {
    entityComponents.clear();
    listsByType.clear();
    lists.clear();
}

void ComponentManager::FlushRemovals() {
    // A behaviour's Exit may add a component of a new type, and so a new list, mid-flush.
    std::vector<ComponentList*> current;
    current.reserve(lists.size());
    for (auto& entry : lists) current.push_back(entry.second.get());
    for (ComponentList* list : current) list->FlushRemovals();
}

const std::vector<rttr::variant*>& ComponentManager::GetComponents(Entity entity) {
    return entityComponents[entity].values;
}

std::vector<rttr::variant*> ComponentManager::CopyComponents(Entity entity) const {
    auto found = entityComponents.find(entity);
    return found == entityComponents.end() ? std::vector<rttr::variant*>{} : found->second.values;
}

std::size_t ComponentManager::GetComponentCount(Entity entity) const {
    auto found = entityComponents.find(entity);
    return found == entityComponents.end() ? 0 : found->second.values.size();
}
