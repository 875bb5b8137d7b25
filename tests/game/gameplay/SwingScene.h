#pragma once

// The shipped player in a world run by a level's systems, for the tests of what a swing strikes:
// the player stands with its soles at the origin, facing right, and the tests place a shipped
// enemy around it by where the enemy's soles stand.

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <cmath>
#include <glm/vec2.hpp>

#include "engine/core/FrameTime.h"
#include "engine/core/Input.h"
#include "engine/core/Position.h"
#include "engine/core/Scale.h"
#include "engine/core/World.h"
#include "support/GraphicsTestEnvironment.h"

class SwingScene : public GraphicsTest {
protected:
    static constexpr float kStep = 1.0f / 64.0f;

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(GraphicsTest::SetUp());
        SetTimeScale(1.0f);
        for (const char* system :
             {"BehaviorSystem", "LayerSystem", "CollisionSystem", "BehaviorPostCollisionSystem",
              "CollisionResolution", "EnemyCollision", "PlayerCollision", "CollisionCleanup",
              "AnimationSystem"}) {
            world.GetSystemManager().AddSystem(system);
        }
        player = world.InstantiateArchetype("Player");
        world.SetEntityName(player, "Player");
        world.GetComponent<Position>(player)->value = {0.0f, 0.0f, 0.0f};
        Scale* scale = world.GetComponent<Scale>(player);
        scale->value.x = -std::fabs(scale->value.x);
        world.GetSystemManager().InitAll();
    }

    void TearDown() override { world.GetSystemManager().ExitAll(); }

    void Frame() {
        SetFrameTime(kStep);
        world.Update();
        EndInputFrame();
    }

    // An enemy from its archetype whose soles, soles times its scale below its position, stand at
    // the offset from the player's.
    Entity PlaceEnemy(const char* archetype, glm::vec2 offset, float soles = 0.6f) {
        const Entity enemy = world.InstantiateArchetype(archetype);
        const float below = soles * std::fabs(world.GetComponent<Scale>(enemy)->value.y);
        world.GetComponent<Position>(enemy)->value = {offset.x, offset.y + below, 0.0f};
        return enemy;
    }

    World world{"Swing"};
    Entity player;
};
