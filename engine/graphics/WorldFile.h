#pragma once

// The world file: one playable world as JSON (its name, the textures and meshes it needs, its
// systems and its entities with their components), written by the editor and read by both programs.
// Reading is installed as the World's loader, so World::LoadWorld and World::ChangeWorld read world
// files; writing is SaveWorldFile.
//
// A read that fails part-way is reported (logged, false) and leaves the World as far as it got:
// reset, with whatever was created before the error.

#include <string>

#include "engine/core/JsonArchive.h"

class World;

// Reads and writes the world object of a file, through LoadFromFile and SaveToFile.
class WorldFile {
public:
    explicit WorldFile(World& world) : world(world) {}

    // Version 3: "value0" the version, "World Name", "value1" the texture count and one group of
    // name/path, "filter" and "wrapping" members per texture, "value2" the mesh count and one
    // member per stored mesh, "Systems", "Entities".
    void Save(cereal::JSONOutputArchive& archive) const;
    // Reads any version: below 3, the entities follow the systems as a run of members (the old
    // format); above 3 reads as 3. Throws cereal::Exception or std::exception on malformed input.
    void Load(cereal::JSONInputArchive& archive);

private:
    void LoadTextures(cereal::JSONInputArchive& archive, std::uint64_t count) const;
    void LoadMeshes(cereal::JSONInputArchive& archive) const;
    void LoadSystems(cereal::JSONInputArchive& archive) const;
    void LoadEntities(cereal::JSONInputArchive& archive) const;
    void LoadOldFormat(cereal::JSONInputArchive& archive, float version) const;

    World& world;
};

// Reads the world file at path into world; false (logged) when it could not be read completely.
bool LoadWorldFile(World& world, const std::string& path);
// Writes world to path; false (logged) when the file could not be written, the old file then
// staying as it was.
bool SaveWorldFile(World& world, const std::string& path);
