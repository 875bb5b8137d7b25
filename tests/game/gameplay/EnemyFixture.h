#pragma once

// A world for the enemy tests: the behaviour system and the enemy collision system (the kill
// counter), a "Player" entity with a Position and a god-mode switch, frames of a binary-exact
// length, and the shipped archetypes (companions, particles, projectile) read from assets.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Collider.h"
#include "engine/core/FrameTime.h"
#include "engine/core/Input.h"
#include "engine/core/Position.h"
#include "engine/core/World.h"
#include "game/gameplay/PlayerGodModeIndicator.h"
#include "game/gameplay/PlayerHitboxInfo.h"
#include "game/gameplay/Velocity.h"
#include "support/PlayerFeet.h"
#include "support/TestSystems.h"

class EnemyFixture : public ::testing::Test {
protected:
    static constexpr float kStep = 1.0f / 64.0f;

    void SetUp() override {
        // The enemies' random draws (first chase targets, hurt poses) as in a fresh process,
        // whatever ran before.
        std::srand(1);
        SetTimeScale(1.0f);
        SetFrameTime(kStep);
        world.GetSystemManager().AddSystem("BehaviorSystem");
        world.GetSystemManager().AddSystem("EnemyCollision");
        player = world.CreateEntity();
        world.SetEntityName(player, "Player");
        world.AddComponent<Position>(player);
        world.AddComponent<PlayerGodModeIndicator>(player);
    }
    void TearDown() override {
        LateSystem::actions = {};
        Journal().clear();
        SetTimeScale(1.0f);
    }

    // The collision systems of a level, and the player's feet box as its archetype has it. The
    // player walks: it is no wall to the enemies, though its box stops them.
    void AddCollisionsAndPlayerFeet() {
        AddCollisionStepAndPlayerFeet(world, player);
        world.AddComponent<Velocity>(player);
    }

    void PlacePlayer(glm::vec3 at) { world.GetComponent<Position>(player)->value = at; }

    void Frame(float seconds = kStep) {
        SetFrameTime(seconds);
        world.Update();
        EndInputFrame();
    }
    void Frames(int count, float seconds = kStep) {
        for (int i = 0; i < count; ++i) Frame(seconds);
    }

    // An attack entity of that name carrying the attack data, as the player's attack makes it;
    // made once per name, since the entity store would give a second one a suffixed name.
    Entity Hitbox(const std::string& name, float damage, float impact = 0.0f,
                  float knockback = 0.0f, float stun = 0.0f) {
        Entity hitbox = world.GetEntityByName(name);
        if (!hitbox.IsValid()) {
            hitbox = world.CreateEntity();
            world.SetEntityName(hitbox, name);
        }
        PlayerAttackData& data = world.AddComponent<PlayerHitboxInfo>(hitbox)->data;
        data.damage = damage;
        data.impact = impact;
        data.knockback = knockback;
        data.stunTime = stun;
        return hitbox;
    }

    // One swing, stepped by the step length while it lasts: how long it lasted and the times into
    // it (at the end of each step) of the steps in whose collisions an "EnemyAttack" hitbox took
    // part.
    struct SwingSteps {
        float lasted = 0.0f;
        std::vector<float> hitboxes;
    };
    SwingSteps StepSwing(const std::function<bool()>& swinging, float step) {
        if (world.GetSystemManager().GetSystem(rttr::type::get<LateSystem>()) == nullptr) {
            world.GetSystemManager().AddSystem("LateSystem");
        }
        SwingSteps swing;
        LateSystem::actions.onUpdate = [&swing](World& stepped) {
            if (stepped.GetEntityByName("EnemyAttack").IsValid()) {
                swing.hitboxes.push_back(swing.lasted);
            }
        };
        for (int count = 0; count < 1000 && swinging(); ++count) {
            swing.lasted += step;
            Frame(step);
        }
        LateSystem::actions = {};
        return swing;
    }

    int CountNamed(const std::string& prefix) const {
        int count = 0;
        for (Entity entity : world.GetEntityManager().GetEntityList().GetEntities()) {
            if (world.GetEntityName(entity).rfind(prefix, 0) == 0) ++count;
        }
        return count;
    }

    World world{"Enemies"};
    Entity player;
};
