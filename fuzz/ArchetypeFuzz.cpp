// Archetype files, read and then instanced, so the values read also build an entity.

#include <cstddef>
#include <cstdint>

#include "engine/core/Archetype.h"
#include "engine/core/JsonFile.h"
#include "engine/core/World.h"
#include "fuzz/ScratchFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const ScratchFile file("fuzz.arch");
    Archetype archetype;
    if (LoadFromFile(file.Write(data, size), archetype) != LoadResult::Loaded) return 0;
    World* world = CreateWorld("Fuzz");
    world->CreateEntityFromArchetype(archetype);
    return 0;
}
