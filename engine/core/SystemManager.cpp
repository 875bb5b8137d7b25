/*
 * Keeps the systems in a linked list sorted by order, with a name index of iterators into that
 * list, and drives them by invoking their reflected methods. Each walk raises walkDepth. While it
 * is above zero, removal only flags entries, and the outermost walk erases the flagged ones when
 * it ends. The added counter keeps insertion order apart from run order.
 */
#include "engine/core/SystemManager.h"

#include <algorithm>

#include "engine/core/EntityList.h"
#include "engine/core/Log.h"
#include "engine/core/Registration.h"
#include "engine/core/World.h"

SystemManager::SystemManager(EntityList* entities, World* world)
    : entities(entities), world(world) {}

SystemManager::~SystemManager() {
    // Destroys the instances without invoking any Exit.
    entries.clear();
}

void SystemManager::AddSystem(const std::string& typeName) {
    const rttr::type type = rttr::type::get_by_name(typeName);
    rttr::variant instance = type.create({*entities, *world});

    if (nameIndex.count(typeName) != 0) {
        LogMessage(2, "SystemManager: the system " + typeName + " has already been added!");
        return;
    }
    // A failed create, or a type that is not a System, gives null here.
    System* system = instance.is_valid() ? rttr::instance(instance).try_convert<System>() : nullptr;
    if (system == nullptr) {
        LogMessage(3, "SystemManager: The System " + typeName + " is invalid!" +
                          " Did you use the REGISTER_SYSTEM(" + typeName + ")?");
        return;
    }

    Entry entry;
    entry.instance = std::move(instance);
    entry.system = system;
    entry.type = type;
    entry.update = type.get_method("Update");
    entry.init = type.get_method("Init");
    entry.exit = type.get_method("Exit");
    entry.order = system->GetOrder();
    entry.runsInEditor = type.get_metadata(Metadata::RunEditor).is_valid();
    // Post-increment, so the first system added gets 0 and the next gets 1.
    entry.added = additions++;

    // Stops at the first order not less than the new one. With orders 0, 100, 100, a new 100 goes
    // in at index 1, ahead of both, and runs before them.
    auto place = entries.begin();
    while (place != entries.end() && place->order < entry.order) ++place;
    nameIndex.emplace(typeName, entries.insert(place, std::move(entry)));
}

void SystemManager::InitAll() {
    Walk(&Entry::init);
}
void SystemManager::UpdateAll() {
    Walk(&Entry::update);
}
void SystemManager::ExitAll() {
    Walk(&Entry::exit);
}
void SystemManager::UpdateEditorSystems() {
    Walk(&Entry::update, true);
}

// The list is a linked list, so entries linked in during the walk leave the iterator valid, and
// removed entries stay linked (flagged) until the outermost walk is over.
void SystemManager::Walk(rttr::method Entry::*operation, bool editorSystemsOnly) {
    // Leave's destructor runs on return and when a system throws, so walkDepth always drops back.
    // Only the outermost walk erases flagged entries.
    ++walkDepth;
    struct Leave {
        SystemManager& manager;
        ~Leave() {
            if (--manager.walkDepth == 0) manager.DropRemovedEntries();
        }
    } leave{*this};

    for (Entry& entry : entries) {
        const rttr::method& method = entry.*operation;
        // Flagged entries stay linked but run no further operation.
        if (entry.removed || !method.is_valid()) continue;
        if (editorSystemsOnly && !entry.runsInEditor) continue;
        method.invoke(entry.instance);
    }
}

System* SystemManager::GetSystem(rttr::type type) const {
    if (!type.is_valid()) {
        Log(3, "Cannot get system of invalid type! (SystemManager::GetSystem)");
        return nullptr;
    }
    if (!type.is_derived_from(rttr::type::get<System>())) {
        Log(3,
            "Cannot get system of type, %s! Make sure the system is derived     by system before "
            "trying to accessing it",
            type.get_name().to_string().c_str());
        return nullptr;
    }
    // The lookup uses the registered name, so only an exact type matches; a system derived from
    // the requested type is not returned.
    auto found = nameIndex.find(type.get_name().to_string());
    return found == nameIndex.end() ? nullptr : found->second->system;
}

std::vector<rttr::type> SystemManager::GetSystemTypes() const {
    std::vector<rttr::type> types;
    for (const Entry& entry : entries) {
        if (!entry.removed) types.push_back(entry.type);
    }
    return types;
}

std::vector<rttr::type> SystemManager::GetSystemTypesInAddedOrder() const {
    std::vector<const Entry*> live;
    for (const Entry& entry : entries) {
        if (!entry.removed) live.push_back(&entry);
    }
    std::sort(live.begin(), live.end(),
              [](const Entry* left, const Entry* right) { return left->added < right->added; });
    std::vector<rttr::type> types;
    for (const Entry* entry : live) types.push_back(entry->type);
    return types;
}

void SystemManager::RemoveSystem(const std::string& typeName) {
    auto found = nameIndex.find(typeName);
    if (found == nameIndex.end()) return;
    Entries::iterator entry = found->second;
    // The name leaves the index before Exit runs, so an Exit that removes the same name finds
    // nothing.
    nameIndex.erase(found);
    if (entry->exit.is_valid()) entry->exit.invoke(entry->instance);
    Unlink(entry);
}

void SystemManager::Clear() {
    nameIndex.clear();
    // Post-increment moves the loop on before Unlink can erase the entry.
    for (auto entry = entries.begin(); entry != entries.end();) Unlink(entry++);
}

void SystemManager::Unlink(Entries::iterator entry) {
    // During a walk the entry is only flagged, so the loop's iterator and any instance whose
    // method is running stay alive.
    if (walkDepth > 0) {
        entry->removed = true;
    } else {
        entries.erase(entry);
    }
}

void SystemManager::DropRemovedEntries() {
    // Erasing an entry destroys its variant, and with it the system, without calling Exit.
    entries.remove_if([](const Entry& entry) { return entry.removed; });
}
