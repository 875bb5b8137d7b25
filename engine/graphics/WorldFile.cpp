#include "engine/graphics/WorldFile.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

#include "engine/core/Behavior.h"
#include "engine/core/JsonFile.h"
#include "engine/core/Log.h"
#include "engine/core/VariantSerialization.h"
#include "engine/core/World.h"
#include "engine/graphics/GraphicsSerialization.h"
#include "engine/graphics/MeshManager.h"
#include "engine/graphics/RenderSystem.h"
#include "engine/graphics/TextureManager.h"
#include "engine/graphics/WorldResourceStage.h"
#include "platform/json/JsonMisuseText.h"

namespace {

constexpr int CurrentVersion = 3;
// The mesh of the debug lines is rebuilt every frame and never belongs to a world.
constexpr const char* DebugMeshName = "__Debug__";

std::string& LastRefusal() {
    static std::string reason;
    return reason;
}

struct EntityRecord {
    bool isArchetype = false;
    std::string name;
    // The old form leaves an entity unnamed when its name is empty (and always in version 1).
    bool named = true;
    // The old form initialises each behaviour as it is added, the current one once all exist.
    bool oldForm = false;
    // Each loaded value with the type name its object gave. A deque never relocates its elements:
    // relocating a reflected value copies the object it holds, and a component such as the main
    // camera must reach the world as the very object that was read.
    std::deque<std::pair<std::string, rttr::variant>> data;
};

// Components are written grouped by the first character of their type name (as a signed byte),
// keeping the order of addition among names that share it.
std::vector<rttr::variant*> ComponentsInFileOrder(const ComponentManager& components,
                                                  Entity entity) {
    std::vector<rttr::variant*> values = components.CopyComponents(entity);
    const auto firstCharacter = [](const rttr::variant* value) {
        const std::string name = SerializedTypeName(*value);
        return name.empty() ? static_cast<signed char>(0) : static_cast<signed char>(name[0]);
    };
    std::stable_sort(values.begin(), values.end(),
                     [&](const rttr::variant* left, const rttr::variant* right) {
                         return firstCharacter(left) < firstCharacter(right);
                     });
    return values;
}

void SaveTextures(cereal::JSONOutputArchive& archive) {
    std::vector<const Texture*> textures;
    for (const auto& entry : TextureManager::GetWorldTextures()) textures.push_back(&entry.second);
    std::sort(textures.begin(), textures.end(), [](const Texture* left, const Texture* right) {
        return left->GetName() < right->GetName();
    });
    archive(static_cast<std::uint64_t>(textures.size()));
    for (const Texture* texture : textures) {
        archive(cereal::make_nvp(texture->GetName(), texture->GetPath()));
        archive(cereal::make_nvp("filter", texture->GetFilter()));
        archive(cereal::make_nvp("wrapping", texture->GetWrap()));
    }
}

void SaveMeshes(cereal::JSONOutputArchive& archive) {
    std::vector<std::pair<std::string, const Graphics::Mesh*>> meshes;
    for (const auto& [name, mesh] : MeshManager::GetMeshes()) {
        if (!mesh.IsUnique() && mesh.GetName() != DebugMeshName) meshes.emplace_back(name, &mesh);
    }
    std::sort(meshes.begin(), meshes.end());
    archive(static_cast<std::uint64_t>(meshes.size()));
    for (const auto& [name, mesh] : meshes) {
        archive.setNextName(name.c_str());
        archive.startNode();
        Graphics::SaveMeshObject(archive, *mesh);
        archive.finishNode();
    }
}

// Runs step; what it throws is thrown again as the refusal of the file, led by where reading
// stopped (place, then joint), so the designer is told what to mend.
template <class Step>
void ReadingAt(const std::string& place, Step step, const char* joint = ": ") {
    try {
        step();
    } catch (const std::exception& error) {
        throw cereal::Exception(place + joint + ReadableJsonError(error.what()));
    }
}

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// The place of member in a group read by position, with the key the file has there when it is
// another: a tool that keeps one of each repeated key leaves other members where "filter" and
// "wrapping" stood.
std::string MemberPlace(cereal::JSONInputArchive& archive, const char* member) {
    const char* key = archive.getNodeName();
    const std::string found = key == nullptr ? "nothing" : Quoted(key);
    return Quoted(member) + (key != nullptr && member == std::string(key)
                                 ? ""
                                 : " (read by position: the file has " + found + " there)");
}

EntityRecord LoadEntityRecord(cereal::JSONInputArchive& archive, std::size_t index) {
    EntityRecord record;
    const std::string entityPlace = "Entity " + std::to_string(index + 1) + " of \"Entities\"";
    ReadingAt(entityPlace, [&] {
        archive.startNode();
        archive(cereal::make_nvp("Is Archetype?", record.isArchetype));
        archive(cereal::make_nvp("Entity Name", record.name));
    });
    // Values read by LoadVariantElement name their component and field themselves.
    ReadingAt(
        "Entity " + Quoted(record.name),
        [&] {
            LoadArray(archive, "Data", [&] {
                rttr::variant value;
                std::string typeName = LoadVariantElement(archive, value);
                record.data.emplace_back(std::move(typeName), std::move(value));
            });
        },
        ", ");
    archive.finishNode();
    return record;
}

cereal::Exception UnregisteredComponent(const std::string& entityName, const std::string& type) {
    return cereal::Exception("Entity \"" + entityName + "\": component type \"" + type +
                             "\" is not registered");
}

// Archetype records take their components from the archetype file, so only the others' data counts.
void CheckComponentsRegistered(const EntityRecord& record) {
    if (record.isArchetype) return;
    for (const auto& [typeName, value] : record.data) {
        if (!value.is_valid()) throw UnregisteredComponent(record.name, typeName);
    }
}

// The count only says how many groups to look for; reading stops where the members end.
std::vector<TextureRequest> ReadTextures(cereal::JSONInputArchive& archive, std::uint64_t count) {
    std::vector<TextureRequest> requests;
    for (std::uint64_t read = 0; read < count; ++read) {
        const char* key = archive.getNodeName();
        if (key == nullptr) break;
        TextureRequest request;
        request.name = key;
        const std::string place = "Texture " + std::to_string(read + 1) + " of " +
                                  std::to_string(count) + " " + Quoted(request.name);
        ReadingAt(place + ", its path", [&] { archive(request.path); });
        ReadingAt(place + ", " + MemberPlace(archive, "filter"), [&] { archive(request.filter); });
        ReadingAt(place + ", " + MemberPlace(archive, "wrapping"), [&] { archive(request.wrap); });
        requests.push_back(std::move(request));
    }
    return requests;
}

// A mesh the store already holds keeps the store's own geometry.
std::vector<Graphics::Mesh> ReadMeshes(cereal::JSONInputArchive& archive) {
    std::vector<Graphics::Mesh> meshes;
    std::uint64_t count = 0;
    archive(count);
    for (std::uint64_t read = 0; read < count && archive.getNodeName() != nullptr; ++read) {
        const std::string place = "Mesh " + std::to_string(read + 1) + " of " +
                                  std::to_string(count) + " " + Quoted(archive.getNodeName());
        ReadingAt(place, [&] {
            archive.startNode();
            meshes.push_back(Graphics::LoadMeshObject(archive, true));
            archive.finishNode();
        });
    }
    return meshes;
}

// Enters the next member as an array and gives its length. cereal's own check asks anything that
// is not an array for an object, which would tell the designer the wrong kind.
cereal::size_type StartList(cereal::JSONInputArchive& archive, const std::string& place) {
    cereal::size_type size = 0;
    try {
        archive.setNextName(nullptr);
        archive.startNode();
        archive.loadSize(size);
    } catch (const std::exception&) {
        throw cereal::Exception(place +
                                ": expected an array here, the file holds another kind of "
                                "value");
    }
    return size;
}

std::vector<std::string> ReadSystems(cereal::JSONInputArchive& archive) {
    const std::string place = "The systems list";
    std::vector<std::string> systems(StartList(archive, place));
    for (std::string& system : systems) ReadingAt(place, [&] { archive.loadValue(system); });
    archive.finishNode();
    return systems;
}

// The records sit in a deque: a vector would copy them when it grows, as a deque's move may throw.
std::deque<EntityRecord> ReadEntities(cereal::JSONInputArchive& archive) {
    std::deque<EntityRecord> records;
    const cereal::size_type size = StartList(archive, "The entities list");
    for (cereal::size_type index = 0; index < size; ++index) {
        records.push_back(LoadEntityRecord(archive, records.size()));
    }
    archive.finishNode();
    return records;
}

// The old form lists, after the systems, an "Entity" member per entity (its name, or in version 1
// a number) followed by one member per component, keyed by its type name. Members before the
// first "Entity" belong to no entity and are passed over.
std::deque<EntityRecord> ReadOldFormat(cereal::JSONInputArchive& archive, float version) {
    std::deque<EntityRecord> records;
    while (const char* key = archive.getNodeName()) {
        const std::string memberName = key;
        if (memberName == "Entity") {
            EntityRecord& record = records.emplace_back();
            record.oldForm = true;
            if (version == 1.0f) {
                int ignored = 0;
                archive.loadValue(ignored);
            } else {
                archive.loadValue(record.name);
            }
            record.named = !record.name.empty();
            continue;
        }
        if (records.empty()) {
            SkipValue(archive);
            continue;
        }
        rttr::variant value;
        ReadingAt(
            "Entity " + Quoted(records.back().name), [&] { LoadVariantElement(archive, value); },
            ", ");
        if (!rttr::type::get_by_name(memberName).is_valid() || !value.is_valid()) {
            throw UnregisteredComponent(records.back().name, memberName);
        }
        records.back().data.emplace_back(memberName, std::move(value));
    }
    return records;
}

// Makes the entities of checked records; behaviours get Init once every entity is complete.
void BuildEntities(World& world, std::deque<EntityRecord>& records) {
    std::vector<Behavior*> behaviors;
    for (EntityRecord& record : records) {
        if (record.isArchetype) {
            world.CreateEntityFromArchetype(world.GetArchetype(record.name));
            continue;
        }
        const Entity entity = world.CreateEntity();
        if (record.named) world.SetEntityName(entity, record.name);
        std::vector<World::RecordedValue> values;
        for (auto& entry : record.data) values.emplace_back(entry.second.get_type(), &entry.second);
        world.AddRecordedComponents(entity, values, record.oldForm,
                                    record.oldForm ? nullptr : &behaviors);
    }
    world.StartBehaviors(behaviors);
}

// Such worlds load, but show nothing: the screen stays black. They are kept, as their files ask,
// and the user is told why, once per load.
void ReportWhatCannotShow(World& world, const std::string& path) {
    const std::vector<rttr::type> systems = world.GetSystemManager().GetSystemTypesInAddedOrder();
    const std::string said = "World " + world.GetName() + " (" + path + "): ";
    if (systems.empty()) {
        WarningMessage(said +
                       "no system to run (its systems list is empty or names none that exists); "
                       "nothing moves or draws");
        return;
    }
    const rttr::type renderSystem = rttr::type::get<Graphics::RenderSystem>();
    const bool draws = std::any_of(systems.begin(), systems.end(), [&](const rttr::type& type) {
        return type.is_derived_from(renderSystem);
    });
    if (!draws) {
        WarningMessage(said +
                       "no RenderSystem in its systems list; nothing is drawn and the "
                       "screen stays black");
    }
}

}  // namespace

void WorldFile::Save(cereal::JSONOutputArchive& archive) const {
    archive(CurrentVersion);
    archive(cereal::make_nvp("World Name", world.GetName()));
    SaveTextures(archive);
    SaveMeshes(archive);

    // In the order they were added, which the reader repeats: the run order comes back, and so
    // does the list of a file read and written again.
    const std::vector<rttr::type> systems = world.GetSystemManager().GetSystemTypesInAddedOrder();
    SaveArray(archive, "Systems", systems,
              [&](rttr::type type) { archive(type.get_name().to_string()); });

    const ComponentManager& components = world.GetComponentManager();
    SaveArray(archive, "Entities", world.GetEntityManager().GetEntityList().GetEntities(),
              [&](Entity entity) {
                  archive.startNode();
                  archive(cereal::make_nvp("Is Archetype?", false));
                  archive(cereal::make_nvp("Entity Name", world.GetEntityName(entity)));
                  SaveArray(
                      archive, "Data", ComponentsInFileOrder(components, entity),
                      [&](const rttr::variant* value) { SaveVariantElement(archive, *value); });
                  archive.finishNode();
              });
}

// The whole file is read and checked while the running world goes on untouched (its graphics
// resources staged beside the running world's); only then is the running world torn down and the
// new one built from what was read.
void WorldFile::Load(cereal::JSONInputArchive& archive) {
    float version = 0.0f;
    std::string name;
    std::uint64_t textureCount = 0;
    ReadingAt("The version", [&] { archive(version); });
    ReadingAt("The world name", [&] { archive(name); });
    ReadingAt("The texture count", [&] { archive(textureCount); });

    std::vector<TextureRequest> textures = ReadTextures(archive, textureCount);
    const std::vector<Graphics::Mesh> meshes = ReadMeshes(archive);
    const std::vector<std::string> systems = ReadSystems(archive);
    // Declared before the records, so that a refused file's records are gone when it rolls back.
    WorldResourceStage stage(std::move(textures));
    stage.StoreMeshes(meshes);
    std::deque<EntityRecord> records =
        version < CurrentVersion ? ReadOldFormat(archive, version) : ReadEntities(archive);
    for (const EntityRecord& record : records) CheckComponentsRegistered(record);

    world.ResetForLoad(name);
    stage.Commit();
    for (const std::string& system : systems) world.GetSystemManager().AddSystem(system);
    BuildEntities(world, records);
}

bool LoadWorldFile(World& world, const std::string& path, std::string* reason) {
    WorldFile file(world);
    std::string& refusal = LastRefusal();
    refusal.clear();
    const bool loaded = LoadFromFile(path, file, &refusal) == LoadResult::Loaded;
    if (!loaded && reason != nullptr) *reason = refusal;
    if (loaded) ReportWhatCannotShow(world, path);
    return loaded;
}

const std::string& LastWorldFileRefusal() {
    return LastRefusal();
}

bool SaveWorldFile(World& world, const std::string& path) {
    const WorldFile file(world);
    return SaveToFile(path, file);
}

namespace {

const bool loaderInstalled = [] {
    GetWorldHooks().load = [](World& world, const std::string& path, std::string& reason) {
        return LoadWorldFile(world, path, &reason);
    };
    return true;
}();

}  // namespace
