/*
 * Tracks which component types were last found missing, so Note warns only when a type goes from
 * present or unchecked to missing. Finding the type again clears its entry, so a later loss warns
 * anew.
 */
#include "engine/core/NeededComponents.h"

#include <algorithm>

#include "engine/core/Log.h"

void NeededComponents::Note(const Behavior& behavior, rttr::type type, bool found) {
    const auto known = std::find(missing.begin(), missing.end(), type);
    if (found) {
        if (known != missing.end()) missing.erase(known);
        return;
    }
    if (known != missing.end()) return;
    missing.push_back(type);
    const World* world = behavior.GetWorld();
    const std::string entity = world != nullptr ? world->GetEntityName(behavior.GetOwner()) : "";
    Warning("%s of %s has no %s: what needs it is skipped until one is added",
            rttr::type::get(behavior).get_name().to_string().c_str(), entity.c_str(),
            type.get_name().to_string().c_str());
}
