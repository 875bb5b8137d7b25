#include "engine/core/ComponentManager.h"

#include "engine/core/Behavior.h"
#include "engine/core/ComponentRequireMap.h"
#include "engine/core/Log.h"
#include "engine/core/Registration.h"

#include <algorithm>
#include <stdexcept>

rttr::variant* ComponentManager::AddComponent(const std::string& typeName, Entity entity,
                                              World* world, bool initBehavior) {
    ComponentList* list = GetComponentList(typeName);
    if (list == nullptr) {
        list = CreateListFor(typeName);
        if (list == nullptr) return nullptr;
    }

    AddRequiredComponents(list->GetType(), entity, world);

    if (rttr::variant* existing = list->GetComponent(entity)) {
        // A component re-added before the flush that would destroy it is kept, not handed out
        // only to be destroyed under its caller.
        if (list->CancelRemoval(entity)) AppendToSequence(entity, existing);
        return existing;
    }

    rttr::variant* value = list->AddComponent(entity);
    if (value == nullptr) {
        LogMessage(3,
                   "Component " + typeName + " cannot be created: it has no default constructor.");
        return nullptr;
    }
    AppendToSequence(entity, value);

#ifdef VONN_EDITOR
    if (const auto& added = ComponentAddedCallback()) added();
#endif

    if (initBehavior) {
        if (auto* behavior = dynamic_cast<Behavior*>(list->GetObject(entity))) {
            behavior->SetOwner(entity, world);
            behavior->Init();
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
    const rttr::type componentType = rttr::type::get<Component>();
    for (rttr::type base : type.get_base_classes()) {
        if (base.is_derived_from(componentType)) GetOrCreateList(base)->AddDerivedList(list);
    }
    return list;
}

void ComponentManager::AddRequiredComponents(rttr::type type, Entity entity, World* world) {
    rttr::variant requirements = type.get_metadata(Metadata::ComponentRequirements);
    if (!requirements.is_type<ComponentRequireMap>()) return;
    // A type already resolving further up this chain is not resolved again: requirement lists
    // that name each other would otherwise recurse forever.
    if (!resolvingRequirements.insert(type).second) return;
    for (rttr::type required : requirements.get_value<ComponentRequireMap>().GetTypes()) {
        AddComponent(required.get_name().to_string(), entity, world, true);
    }
    resolvingRequirements.erase(type);
}

void ComponentManager::AppendToSequence(Entity entity, rttr::variant* value) {
    entityComponents[entity].push_back(value);
}

rttr::variant* ComponentManager::GetComponent(const std::string& typeName, Entity entity) const {
    ComponentList* list = GetComponentList(typeName);
    return list == nullptr ? nullptr : list->GetComponent(entity);
}

ComponentList* ComponentManager::GetComponentList(const std::string& typeName) const {
    auto found = lists.find(typeName);
    return found == lists.end() ? nullptr : found->second.get();
}

void ComponentManager::RemoveComponent(const std::string& typeName, Entity entity) {
    ComponentList* list = GetComponentList(typeName);
    if (list == nullptr) return;
    rttr::variant* value = list->GetComponent(entity);
    if (value == nullptr) return;

    auto sequence = entityComponents.find(entity);
    if (sequence != entityComponents.end()) {
        auto& values = sequence->second;
        values.erase(std::remove(values.begin(), values.end(), value), values.end());
    }
    list->RemoveComponent(entity);
}

void ComponentManager::RemoveAllComponents(Entity entity) {
    for (auto& entry : lists) entry.second->RemoveComponent(entity);
    entityComponents.erase(entity);
}

bool ComponentManager::ReplaceComponent(Entity entity, rttr::variant value) {
    ComponentList* list = GetComponentList(value.get_type().get_name().to_string());
    return list != nullptr && list->ReplaceComponent(entity, std::move(value));
}

void ComponentManager::Clear() {
    entityComponents.clear();
    lists.clear();
}

void ComponentManager::FlushRemovals() {
    // A behaviour's Exit may add a component of a new type, and so a new list, mid-flush.
    std::vector<ComponentList*> current;
    current.reserve(lists.size());
    for (auto& entry : lists) current.push_back(entry.second.get());
    for (ComponentList* list : current) list->FlushRemovals();
}

std::vector<rttr::variant*>& ComponentManager::GetComponents(Entity entity) {
    return entityComponents[entity];
}

std::vector<rttr::variant*> ComponentManager::CopyComponents(Entity entity) const {
    auto found = entityComponents.find(entity);
    return found == entityComponents.end() ? std::vector<rttr::variant*>{} : found->second;
}

std::size_t ComponentManager::GetComponentCount(Entity entity) const {
    auto found = entityComponents.find(entity);
    return found == entityComponents.end() ? 0 : found->second.size();
}
