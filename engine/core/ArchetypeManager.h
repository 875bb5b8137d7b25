#pragma once

#include <string>
#include <unordered_map>

#include "engine/core/Archetype.h"

// The entity templates of a World, cached by name while the world is loaded.
class ArchetypeManager {
public:
    // A copy of the cached archetype of that name; an empty archetype when there is none.
    Archetype Get(const std::string& name) const;
    // Caches the archetype under the name, replacing one cached before.
    void Store(const std::string& name, Archetype archetype);
    // Empties the cache (every world load).
    void Clear();

private:
    std::unordered_map<std::string, Archetype> archetypes;
};
