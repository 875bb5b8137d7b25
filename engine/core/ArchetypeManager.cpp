/*
 * Caches archetypes by name and maps each name to a file in the archetype folder, refusing any
 * name that could reach another folder. In the game build, Get answers from the cache. In the
 * editor build, Get drops the cached entry first, so Load always reads the file again. Load adds
 * the archetype it reads to the cache. In the editor, Archive builds an archetype from component
 * values, replaces the cached entry and writes its file, while SaveAll writes every cached
 * archetype; both create the folder first.
 */
#include "engine/core/ArchetypeManager.h"

#include <filesystem>
#include <system_error>

#include "engine/core/AssetsPath.h"
#include "engine/core/JsonFile.h"
#include "engine/core/Log.h"

namespace {

std::string Folder() {
    return GetAssetsPath() + "/Archetype/";
}

// Archetype names become file names inside the archetype folder: a name that could reach another
// folder is refused rather than written or read there.
bool IsFileName(const std::string& name) {
    // For example "Orc" maps to "assets/Archetype/Orc.arch", while "a/b" and "x..y" are refused.
    return name.find_first_of("/\\") == std::string::npos && name.find("..") == std::string::npos;
}

// True means the caller must stop; the reason is logged as an error.
bool RefuseUnlessFileName(const std::string& name) {
    if (IsFileName(name)) return false;
    Log(3, "Archetype name \"%s\" holds '/', '\\' or \"..\" and cannot name a file", name.c_str());
    return true;
}

#ifdef VONN_EDITOR
bool EnsureFolder() {
    std::error_code error;
    std::filesystem::create_directories(Folder(), error);
    if (!error) return true;
    Log(3, "Cannot create the archetype folder %s: %s", Folder().c_str(), error.message().c_str());
    return false;
}

void Write(const std::string& name, const Archetype& archetype) {
    Log(0, "name: %s", name.c_str());
    SaveToFile(ArchetypeManager::PathOf(name), archetype);
}
#endif

}  // namespace

std::string ArchetypeManager::PathOf(const std::string& name) {
    return Folder() + name + ".arch";
}

bool ArchetypeManager::Load(const std::string& name) {
    if (RefuseUnlessFileName(name)) return false;
    const std::string path = PathOf(name);
    std::error_code error;
    // A missing file and a failed check both answer false, but only a failed check is logged.
    if (!std::filesystem::exists(path, error)) {
        if (error) Log(3, "Cannot look for %s: %s", path.c_str(), error.message().c_str());
        return false;
    }
    Archetype archetype;
    LoadFromFile(path, archetype);
    // emplace leaves an entry already cached under that name in place, so in that case the copy
    // just read is dropped.
    archetypes.emplace(name, std::move(archetype));
    return true;
}

Archetype ArchetypeManager::Get(const std::string& name) {
#ifdef VONN_EDITOR
    // The file is the truth in the editor: a script or the designer may have changed it since.
    archetypes.erase(name);
#else
    if (const auto cached = archetypes.find(name); cached != archetypes.end()) {
        return cached->second;
    }
#endif
    if (!Load(name)) {
        Log(3, "Could not find file of %s in call Get of source file ArchetypeManager.cpp",
            name.c_str());
        // The empty archetype also has an empty name.
        return Archetype();
    }
    // Load succeeded, so the name is cached and at cannot throw.
    return archetypes.at(name);
}

#ifdef VONN_EDITOR

void ArchetypeManager::SaveAll() {
    if (!EnsureFolder()) return;
    Log(0, "%s", "Saving current copies to files");
    for (const auto& [name, archetype] : archetypes) {
        Write(name, archetype);
    }
    Log(0, "%s", "Saving complete");
}

void ArchetypeManager::Archive(const std::string& name,
                               const std::vector<rttr::variant*>& components) {
    if (RefuseUnlessFileName(name)) return;
    Log(1, "Archiving: %s", name.c_str());
    Archetype archetype;
    archetype.name = name;
    for (const rttr::variant* component : components) {
        // Null and empty values are skipped; Store lets a later value of a type replace an earlier
        // one.
        if (component == nullptr || !component->is_valid()) continue;
        Log(1, "entity = %s", component->get_type().get_name().to_string().c_str());
        archetype.Store(*component);
    }
    // The cache is updated even when the folder cannot be created, in which case no file is
    // written.
    archetypes.insert_or_assign(name, archetype);
    Log(1, "Completed Archive of : %s", name.c_str());
    if (EnsureFolder()) Write(name, archetype);
}

#endif
