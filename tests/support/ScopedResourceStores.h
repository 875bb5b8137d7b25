#pragma once

// Gives the process-wide mesh and world-texture stores back as they were, less what went since:
// what a test (or a world it loads) stored goes when the object goes, so a later test that saves a
// world writes only what it stored itself.

#include <set>
#include <string>
#include <unordered_set>

#include "engine/graphics/MeshManager.h"
#include "engine/graphics/TextureManager.h"

class ScopedResourceStores {
public:
    ScopedResourceStores() : meshes(MeshNames()), textures(WorldTextureNames()) {}
    ~ScopedResourceStores() {
        std::unordered_set<std::string> added;
        for (const std::string& name : MeshNames()) {
            if (meshes.count(name) == 0) added.insert(name);
        }
        MeshManager::ForgetMeshes(added);
        for (const std::string& name : WorldTextureNames()) {
            if (textures.count(name) == 0) TextureManager::DeleteWorldTexture(name);
        }
    }
    ScopedResourceStores(const ScopedResourceStores&) = delete;
    ScopedResourceStores& operator=(const ScopedResourceStores&) = delete;

    static std::set<std::string> MeshNames() {
        std::set<std::string> names;
        for (const auto& entry : MeshManager::GetMeshes()) names.insert(entry.first);
        return names;
    }
    static std::set<std::string> WorldTextureNames() {
        std::set<std::string> names;
        for (const auto& entry : TextureManager::GetWorldTextures()) names.insert(entry.first);
        return names;
    }

private:
    std::set<std::string> meshes;
    std::set<std::string> textures;
};
