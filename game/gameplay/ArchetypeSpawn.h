#pragma once

#include <string>

#include "engine/core/Entity.h"

class World;

// The entity made from the archetype of that name, or the invalid entity when the archetype has
// no file (the archetype store logs it) or holds no component. Gameplay spawns effects and bullets
// every few frames: a missing asset must not leave an empty entity behind each time.
Entity SpawnArchetype(World& world, const std::string& name);
