#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Position.h"
#include "engine/core/Rotation.h"
#include "engine/core/Scale.h"
#include "engine/core/World.h"
#include "engine/graphics/Renderer.h"
#include "support/TestComponents.h"

// The entity that the large-world benchmarks fill their worlds with: a named sprite with a
// transform, a renderer and a behaviour. Header-only: the engine-core tests, which compile every
// support source, do not link the graphics.
inline Entity AddSprite(World& world, glm::vec3 position, float rotation = 0.0f) {
    const Entity entity = world.CreateEntity();
    world.SetEntityName(entity, "Sprite");
    world.AddComponent<Position>(entity)->value = position;
    world.AddComponent<Rotation>(entity)->value = rotation;
    world.AddComponent<Scale>(entity);
    world.AddComponent<Renderer>(entity);
    world.AddComponent<TestBehavior>(entity);
    return entity;
}

// Sprites on a grid a hundred wide, each turned a degree further than the one before.
inline void FillWithSprites(World& world, int count) {
    for (int index = 0; index < count; ++index) {
        AddSprite(world,
                  glm::vec3(static_cast<float>(index % 100), static_cast<float>(index / 100), 0.0f),
                  static_cast<float>(index % 360));
    }
}
