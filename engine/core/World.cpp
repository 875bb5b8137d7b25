#include "engine/core/World.h"

#include <algorithm>
#include <deque>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Behavior.h"
#include "engine/core/WorldLoads.h"
#include "platform/os/FreedMemory.h"

WorldHooks& GetWorldHooks() {
    static WorldHooks hooks;
    return hooks;
}

namespace {

// Never destroyed: by the time static objects die, graphics and audio are shut down and stores
// made after the world are gone, so the last world's components must not be destroyed then.
std::shared_ptr<World>& CurrentWorld() {
    static auto* current = new std::shared_ptr<World>();
    return *current;
}

// Sets a flag for the length of a scope, also when the scope is left by an exception.
class FlagScope {
public:
    explicit FlagScope(bool& flag) : flag(flag), previous(flag) { flag = true; }
    ~FlagScope() { flag = previous; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& flag;
    bool previous;
};

bool KeepsAudio(const std::string& worldName) {
    return worldName == "Level 2" || worldName == "Level 3";
}

}  // namespace

World* CreateWorld(const std::string& name) {
    CurrentWorld() = std::make_shared<World>(name);
    return CurrentWorld().get();
}

World* GetCurrentWorld() {
    return CurrentWorld().get();
}

World::World(std::string name)
    : entities(&components), systems(&entities.GetEntityList(), this), name(std::move(name)) {}

template <class Step>
void World::RunStep(Step step) {
    {
        FlagScope busy(updating);
        step();
        entities.Update();
        components.FlushRemovals();
    }
    ApplyPendingChange();
}

void World::Update() {
    sight.Note();
    RunStep([this] { systems.UpdateAll(); });
}

void World::UpdateEditorSystems() {
    RunStep([this] { systems.UpdateEditorSystems(); });
}

void World::ChangeWorld(const std::string& path) {
    if (IsBusy()) {
        if (&path != &pendingWorldPath) pendingWorldPath = path;
        return;
    }
    RunWorldChange(path);
}

void World::ApplyPendingChange() {
    if (pendingWorldPath.empty() || IsBusy()) return;
    // Taken before the load, so a change requested during the load or the new systems' "Init"
    // stays pending for the next step instead of being lost.
    const std::string path = std::move(pendingWorldPath);
    pendingWorldPath.clear();
    RunWorldChange(path);
}

void World::RunWorldChange(const std::string& path) {
    if (!LoadWorld(path)) return;
    systems.InitAll();
    if (const auto& startFadeIn = GetWorldHooks().startFadeIn) startFadeIn(*this);
}

bool World::LoadWorld(std::string path) {
    if (IsBusy()) {
        Log(3, "World::LoadWorld: %s cannot be loaded while the world is busy; use ChangeWorld",
            path.c_str());
        return false;
    }
    const auto& load = GetWorldHooks().load;
    if (!load) {
        Log(3, "World::LoadWorld: no world reader is installed to read %s", path.c_str());
        return false;
    }
    FlagScope busy(loading);
    // A change requested before this load is superseded by it.
    pendingWorldPath.clear();
    std::string reason;
    // The new world's images, meshes and text get pages of their own, given back whole when the
    // world goes; the frames that follow reuse what they free.
    KeepLargeBlocksApart();
    const bool loaded = load(*this, path, reason);
    KeepFreedMemoryForReuse();
    // The old world's images, meshes and components are freed and the new world's made: without
    // this the heap keeps the freed pages and the game grows with every world change.
    ReturnFreedMemoryToSystem();
    if (!loaded) ErrorMessage("Cannot load the world " + path + ": " + reason);
    return loaded;
}

void World::ResetForLoad(const std::string& newName) {
    FlagScope busy(loading);
    NoteWorldLoad();
    sight.Reset();
    name = newName;
    systems.ExitAll();
    const WorldHooks& hooks = GetWorldHooks();
    archetypes.Clear();
    if (hooks.clearAudio && !KeepsAudio(name)) hooks.clearAudio();
    entities.Clear();
    components.Clear();
    contacts.Clear();
    systems.Clear();
}

Entity World::CreateEntity() {
    return entities.CreateEntity();
}

void World::DestroyEntity(Entity entity) {
    if (!entity.IsValid()) {
        Log(3, "Can't Destroy an Invalid Entity! (World::DestroyEntity)");
        return;
    }
    entities.DestroyEntity(entity);
}

void World::DestroyEntityAfter(Entity entity, float seconds) {
    entities.DestroyEntity(entity, seconds);
}

Entity World::GetEntityByName(const std::string& entityName) const {
    return entities.GetEntityByName(entityName);
}

std::string World::GetEntityName(Entity entity) const {
    return entities.GetEntityName(entity);
}

void World::SetEntityName(Entity entity, const std::string& entityName) {
    entities.SetEntityName(entity, entityName);
}

Archetype World::GetArchetype(const std::string& archetypeName) {
    return archetypes.Get(archetypeName);
}

Entity World::InstantiateArchetype(const std::string& archetypeName) {
    return CreateEntityFromArchetype(archetypes.Get(archetypeName));
}

Entity World::CreateEntityFromArchetype(const Archetype& archetype) {
    const Entity entity = CreateEntity();
    SetEntityName(entity, archetype.name);
    // The copy constructor makes an independent copy of each of the template's values; a deque
    // keeps each copy where it was made.
    std::deque<rttr::variant> copies;
    std::vector<RecordedValue> values;
    for (const auto& [type, value] : archetype.components) {
        values.emplace_back(type, &copies.emplace_back(type.create({value})));
    }
    std::vector<Behavior*> behaviors;
    AddRecordedComponents(entity, values, true, &behaviors);
    StartBehaviors(behaviors);
    return entity;
}

void World::StartBehaviors(const std::vector<Behavior*>& behaviors) {
    if (behaviorStartUpHeld) return;
    for (Behavior* behavior : behaviors) behavior->Init();
}

void World::AddRecordedComponents(Entity entity, const std::vector<RecordedValue>& values,
                                  bool initDefaults, std::vector<Behavior*>* toInit) {
    // Only this entity's own behaviours can be replaced, and they are the ones collected from here
    // on: the search for a replaced one stays within them, not every behaviour collected so far.
    const std::size_t ownBehaviors = toInit ? toInit->size() : 0;
    for (const auto& [type, value] : values) {
        const std::string typeName = type.get_name().to_string();
        const bool isComponent =
            type.is_valid() && type.is_derived_from(rttr::type::get<Component>());
        if (!isComponent ||
            components.AddComponent(typeName, entity, this, initDefaults) == nullptr) {
            Log(2,
                "Archetype Error: Could not create component of type %s! There might be some "
                "missing components!",
                typeName.c_str());
            continue;
        }
        ComponentList* list = components.GetComponentList(typeName);
        // The exchange destroys a value an earlier listing of the type stored: it must not be
        // initialised.
        auto* replaced = dynamic_cast<Behavior*>(list->GetObject(entity));
        if (toInit && replaced) {
            const auto own = toInit->begin() + static_cast<std::ptrdiff_t>(ownBehaviors);
            toInit->erase(std::remove(own, toInit->end(), replaced), toInit->end());
        }
        components.ReplaceComponent(entity, std::move(*value));
        if (auto* behavior = dynamic_cast<Behavior*>(list->GetObject(entity))) {
            behavior->SetOwner(entity, this);
            if (toInit) toInit->push_back(behavior);
        }
    }
}
