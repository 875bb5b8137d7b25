#pragma once

#include <rttr/method.h>
#include <rttr/variant.h>

#include <cstdint>
#include <list>
#include <rttr/type>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/System.h"
#include "engine/core/TypeCheck.h"

class EntityList;
class World;

// The running systems of a World, in run order, created by registered name through the reflection
// and called through their reflected "Init", "Update" and "Exit". The manager owns the systems;
// destroying one never calls its "Exit".
//
// Walks are safe against changes made from inside them: a system added during a walk is linked in
// at once (and runs in the same pass when its place lies ahead); a system removed, or the whole
// list cleared, during a walk leaves the walk at once, but its instance is destroyed only when the
// outermost walk ends, so the system whose operation is running is never destroyed under it.
class SystemManager {
public:
    SystemManager(EntityList* entities, World* world);
    ~SystemManager();
    SystemManager(const SystemManager&) = delete;
    SystemManager& operator=(const SystemManager&) = delete;

    // Creates the system registered under typeName and places it in front of the first system
    // whose order is greater than or equal to its own. It gets no "Init" here. A name already
    // running logs a warning; a name that is no constructible system logs an error.
    void AddSystem(const std::string& typeName);
    // Throws std::runtime_error naming T when T is not a system type.
    template <class T>
    void AddSystem();

    void InitAll();
    void UpdateAll();
    void ExitAll();
    // "Update" of the systems whose registration carries "__run_editor" (the editor's edit mode).
    void UpdateEditorSystems();

    // The running system of exactly this type, or null (with an error logged for a type that is
    // invalid or no system).
    System* GetSystem(rttr::type type) const;
    std::vector<rttr::type> GetSystemTypes() const;
    // The same systems in the order they were added. Adding them again in this order gives back
    // the run order (among equal orders the one added last runs first), so a world file keeps it,
    // and a file read and written again lists its systems as it did.
    std::vector<rttr::type> GetSystemTypesInAddedOrder() const;

    // Runs the system's "Exit", then destroys it. An absent name changes nothing.
    void RemoveSystem(const std::string& typeName);
    // Destroys every system without "Exit".
    void Clear();

    // True while InitAll, UpdateAll or ExitAll is walking the list.
    bool IsWalking() const { return walkDepth > 0; }

private:
    struct Entry {
        rttr::variant instance;
        System* system = nullptr;
        rttr::type type = rttr::type::get<void>();
        rttr::method update = rttr::type::get<void>().get_method("");
        rttr::method init = rttr::type::get<void>().get_method("");
        rttr::method exit = rttr::type::get<void>().get_method("");
        int order = 0;
        // Counts the additions made to this manager, so the entries can be put in added order.
        std::uint64_t added = 0;
        bool runsInEditor = false;
        bool removed = false;
    };
    using Entries = std::list<Entry>;

    void Walk(rttr::method Entry::*operation, bool editorSystemsOnly = false);
    void Unlink(Entries::iterator entry);
    void DropRemovedEntries();

    EntityList* entities;
    World* world;
    std::unordered_map<std::string, Entries::iterator> nameIndex;
    Entries entries;
    std::uint64_t additions = 0;
    int walkDepth = 0;
};

template <class T>
void SystemManager::AddSystem() {
    RequireDerivedFrom<System, T>();
    AddSystem(RegisteredName<T>());
}
