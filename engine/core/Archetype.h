#pragma once

#include <rttr/variant.h>

#include <rttr/type>
#include <string>
#include <unordered_map>

// A named entity template: one component value per component type, each held by value. Copied
// freely; World::CreateEntityFromArchetype copies its values onto a new entity.
class Archetype {
public:
    // The archetype's value of that type, default-constructed and stored first when missing.
    rttr::variant* AddComponent(rttr::type type);

    std::unordered_map<rttr::type, rttr::variant> components;
    std::string name;
};
