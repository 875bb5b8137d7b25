#pragma once

// The archetype store of one World: archetypes cached by name, read from
// "assets/Archetype/<name>.arch". Callers receive copies. The editor build reads the file again on
// every Get (so a deleted file is noticed) and can turn an entity into an archetype and write it;
// the game build reads each file once per loaded world.

#include <rttr/variant.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Archetype.h"

class ArchetypeManager {
public:
    // A copy of the archetype of that name; an empty archetype (logged) when it has no file.
    Archetype Get(const std::string& name);
    // Reads the archetype's file into the cache; a name already cached keeps its cached copy.
    // False when there is no such file, or the name cannot be a file name here.
    bool Load(const std::string& name);
    // Empties the cache; the world reader does so before every load.
    void Clear() { archetypes.clear(); }

#ifdef VONN_EDITOR
    // Writes every cached archetype to its file.
    void SaveAll();
    // Makes an archetype of that name from copies of the given component values (the store keeps
    // the values), caches it in place of any archetype of that name and writes its file. A name
    // holding '/', '\' or ".." is refused with an error.
    void Archive(const std::string& name, const std::vector<rttr::variant*>& components);
#endif

    // The file of an archetype name.
    static std::string PathOf(const std::string& name);

private:
    std::unordered_map<std::string, Archetype> archetypes;
};
