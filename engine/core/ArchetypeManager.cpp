#include "engine/core/ArchetypeManager.h"

#include <utility>

Archetype ArchetypeManager::Get(const std::string& name) const {
    auto found = archetypes.find(name);
    return found == archetypes.end() ? Archetype{} : found->second;
}

void ArchetypeManager::Store(const std::string& name, Archetype archetype) {
    archetypes[name] = std::move(archetype);
}

void ArchetypeManager::Clear() {
    archetypes.clear();
}
