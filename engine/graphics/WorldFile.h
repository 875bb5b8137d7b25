#pragma once

// The world file: one playable world as JSON (its name, the textures and meshes it needs, its
// systems and its entities with their components), written by the editor and read by both programs.
// Reading is installed as the World's loader, so World::LoadWorld and World::ChangeWorld read world
// files; writing is SaveWorldFile.
//
// The whole file is read and checked before the World is reset: a refused file (malformed, an
// unregistered component, a value its property cannot hold) is reported (logged, false, with the
// reason) and leaves the World and its graphics resources as they were.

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
    // format); above 3 reads as 3. Throws cereal::Exception or std::exception on malformed input,
    // before the World is touched.
    void Load(cereal::JSONInputArchive& archive);

private:
    World& world;
};

// Reads the world file at path into world; false (logged, and the reason put in reason when
// given) when it could not be read completely.
bool LoadWorldFile(World& world, const std::string& path, std::string* reason = nullptr);
// Why the last world file read (by LoadWorldFile, World::LoadWorld or World::ChangeWorld) was
// refused; empty when that read succeeded. Lets a caller of World::LoadWorld tell the user.
const std::string& LastWorldFileRefusal();
// Writes world to path; false (logged) when the file could not be written, the old file then
// staying as it was.
bool SaveWorldFile(World& world, const std::string& path);
