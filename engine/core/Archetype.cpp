/*
 * Keeps an archetype's components as a list of (type, variant) pairs and writes and reads them as
 * JSON through cereal. Find scans the list in order. AddComponent and Store never add a second
 * entry for a type already present: AddComponent keeps the old value, and Store overwrites it.
 * Loading reads elements until the archive has no next node and stores each through Store,
 * treating the saved count only as a check.
 */
#include "engine/core/Archetype.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/core/VariantSerialization.h"

rttr::variant* Archetype::Find(rttr::type type) {
    const auto found = std::find_if(components.begin(), components.end(),
                                    [&](const Entry& entry) { return entry.first == type; });
    return found == components.end() ? nullptr : &found->second;
}

rttr::variant* Archetype::AddComponent(rttr::type type) {
    if (rttr::variant* existing = Find(type)) return existing;
    components.emplace_back(type, type.create());
    return &components.back().second;
}

void Archetype::Store(rttr::variant value) {
    if (rttr::variant* existing = Find(value.get_type())) {
        *existing = std::move(value);
    } else {
        const rttr::type type = value.get_type();
        components.emplace_back(type, std::move(value));
    }
}

void Archetype::save(cereal::JSONOutputArchive& archive) const {
    // Only valid variants are counted, so the saved count matches the elements written: three
    // entries with one invalid write a count of 2.
    const auto stored = std::count_if(components.begin(), components.end(),
                                      [](const Entry& entry) { return entry.second.is_valid(); });
    archive(cereal::make_nvp("Archetype Name", name));
    archive(cereal::make_nvp("Component Count", static_cast<std::uint64_t>(stored)));
    for (const Entry& entry : components) {
        if (entry.second.is_valid()) SaveVariantElement(archive, entry.second);
    }
}

void Archetype::load(cereal::JSONInputArchive& archive) {
    std::uint64_t count = 0;
    archive(cereal::make_nvp("Archetype Name", name));
    archive(cereal::make_nvp("Component Count", count));

    std::uint64_t read = 0;
    while (archive.getNodeName() != nullptr) {
        rttr::variant value;
        const std::string typeName = LoadVariantElement(archive, value);
        // Dropped components are counted too, so they raise only the drop warning and not the
        // count one.
        ++read;
        if (!value.is_valid()) {
            Warning("Archetype %s: dropped a component of type \"%s\", which cannot be created",
                    name.c_str(), typeName.c_str());
            continue;
        }
        Store(std::move(value));
    }
    // A count of 3 followed by 2 elements loads both and warns.
    if (read != count) {
        Warning("Archetype %s: \"Component Count\" is %llu but %llu components follow",
                name.c_str(), static_cast<unsigned long long>(count),
                static_cast<unsigned long long>(read));
    }
}
