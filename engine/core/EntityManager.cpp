/*
 * Hands out entity ids from a counter that only Clear resets, and keeps the entity list, both name
 * maps and the destruction timers in step. DestroyEntity only records or shortens a timer. Update
 * counts each timer down by GetDeltaTime and, for each entity that is due, removes its components,
 * frees its name and erases it from the list. Naming looks each try up in entitiesByName, with
 * NextCandidateName giving the next try and firstUntried letting an unnamed entity skip tries
 * already known to be taken.
 */
#include "engine/core/EntityManager.h"

#include <cctype>
#include <limits>
#include <vector>

#include "engine/core/ComponentManager.h"
#include "engine/core/FrameTime.h"

EntityManager::EntityManager(ComponentManager* components)
    : entities(components, true), components(components) {}

Entity EntityManager::CreateEntity() {
    const Entity entity(static_cast<Entity::Id>(nextId++));
    entities.Add(entity);
    return entity;
}

void EntityManager::DestroyEntity(Entity entity) {
    // Assigning overrides any longer delay. A timer of 0 is due even on a frame whose delta is 0
    // (clock stopped), because Update destroys at remaining <= 0.
    pending[entity] = 0.0f;
}

void EntityManager::DestroyEntity(Entity entity, float seconds) {
    auto found = pending.find(entity);
    if (found == pending.end()) {
        pending.emplace(entity, seconds);
    } else if (seconds < found->second) {
        found->second = seconds;
    }
}

void EntityManager::Update() {
    if (pending.empty()) return;
    const double delta = GetDeltaTime();
    // Due entities leave pending only after the walk, because erasing inside the range-for would
    // invalidate its iterator.
    std::vector<Entity> destroyed;
    for (auto& [entity, remaining] : pending) {
        remaining = static_cast<float>(remaining - delta);
        if (remaining > 0.0f) continue;
        components->RemoveAllComponents(entity);
        auto name = namesByEntity.find(entity);
        if (name != namesByEntity.end()) {
            FreeName(name->second);
            namesByEntity.erase(name);
        }
        entities.GetEntities().erase(entity);
        destroyed.push_back(entity);
    }
    for (Entity entity : destroyed) pending.erase(entity);
}

Entity EntityManager::GetEntityByName(const std::string& name) const {
    auto found = entitiesByName.find(name);
    return found == entitiesByName.end() ? InvalidEntity : found->second;
}

std::string EntityManager::GetEntityName(Entity entity) const {
    auto found = namesByEntity.find(entity);
    return found == namesByEntity.end() ? std::string() : found->second;
}

// A world of thousands of entities of one name (copies of one archetype) names each in one step:
// the candidates known held are passed over by an entity that holds none of them yet.
void EntityManager::SetEntityName(Entity entity, const std::string& name) {
    auto old = namesByEntity.find(entity);
    const bool unnamed = old == namesByEntity.end();
    std::string candidate = name;
    if (unnamed) {
        auto known = firstUntried.find(name);
        if (known != firstUntried.end()) candidate = known->second;
    }
    for (;;) {
        auto holder = entitiesByName.find(candidate);
        if (holder == entitiesByName.end()) break;
        // The entity already bears this candidate, so nothing changes, even when it is not the
        // name asked for.
        if (holder->second == entity) return;
        candidate = NextCandidateName(candidate);
    }
    // Example: with Crate and Crate (1) held, an unnamed entity asking for Crate takes Crate (2),
    // and the next unnamed one starts at Crate (3).
    if (unnamed && candidate != name) firstUntried[name] = NextCandidateName(candidate);
    // The old name is freed only once a different free name has been found. Freeing it also clears
    // firstUntried.
    if (!unnamed) FreeName(old->second);
    entitiesByName.emplace(candidate, entity);
    namesByEntity[entity] = std::move(candidate);
}

// A freed name may be the first free candidate of any name again.
void EntityManager::FreeName(const std::string& name) {
    entitiesByName.erase(name);
    firstUntried.clear();
}

std::string EntityManager::NextCandidateName(const std::string& name) {
    const std::size_t open = name.rfind('(');
    const bool hasNumber = open != std::string::npos && open + 1 < name.size() &&
                           std::isdigit(static_cast<unsigned char>(name[open + 1]));
    if (hasNumber) {
        // Bounded: a suffix too large to raise is treated as no number at all.
        constexpr long long limit = std::numeric_limits<std::int32_t>::max();
        long long number = 0;
        std::size_t digit = open + 1;
        // Reading stops once the value reaches the int32 maximum, so number * 10 stays far inside
        // a long long.
        while (digit < name.size() && number < limit &&
               std::isdigit(static_cast<unsigned char>(name[digit]))) {
            number = number * 10 + (name[digit++] - '0');
        }
        const bool ended =
            digit == name.size() || !std::isdigit(static_cast<unsigned char>(name[digit]));
        // Example: "A (2147483647)" reaches the limit and falls through to "A (2147483647) (1)".
        if (ended && number < limit) {
            return name.substr(0, open) + "(" + std::to_string(number + 1) + ")";
        }
    }
    return name + " (1)";
}

void EntityManager::Clear() {
    entities.GetEntities().clear();
    namesByEntity.clear();
    entitiesByName.clear();
    firstUntried.clear();
    pending.clear();
    nextId = 0;
}
