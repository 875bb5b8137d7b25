/*
 * Spawns an entity from a named archetype, or returns the invalid entity when the archetype has no
 * components.
 */
#include "game/gameplay/ArchetypeSpawn.h"

#include "engine/core/World.h"

Entity SpawnArchetype(World& world, const std::string& name) {
    const Archetype archetype = world.GetArchetype(name);
    if (archetype.components.empty()) return Entity();
    return world.CreateEntityFromArchetype(archetype);
}
