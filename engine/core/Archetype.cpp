#include "engine/core/Archetype.h"

rttr::variant* Archetype::AddComponent(rttr::type type) {
    auto found = components.find(type);
    if (found == components.end()) found = components.emplace(type, type.create()).first;
    return &found->second;
}
