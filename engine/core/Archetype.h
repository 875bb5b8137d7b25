#pragma once

// A named entity template (a plain record): one component value per component type, each held by
// value, in the order they were first stored (the file's order for a loaded archetype). Entities
// made from it take its name (made unique) and copies of its values. Copied by value; the
// ArchetypeManager owns the cached ones and hands out copies.

#include <rttr/variant.h>

#include <rttr/type>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/JsonArchive.h"

class Archetype {
public:
    using Entry = std::pair<rttr::type, rttr::variant>;

    // The archetype's value of that type, created with the type's no-argument constructor first
    // when there is none. Never null; the pointer stays valid until the next AddComponent.
    rttr::variant* AddComponent(rttr::type type);

    // The archetype file's object: "Archetype Name", "Component Count", then one unnamed value
    // object per component.
    void save(cereal::JSONOutputArchive& archive) const;
    // Reads every component member that follows the count, whatever the count says. A value of an
    // unregistered type is dropped with a warning; a later value of a type replaces an earlier one.
    void load(cereal::JSONInputArchive& archive);

    // Stores the value under its own type, replacing the archetype's value of that type.
    void Store(rttr::variant value);
    // The archetype's value of that type, or null.
    rttr::variant* Find(rttr::type type);

    // Each type occurs at most once.
    std::vector<Entry> components;
    std::string name;
};
