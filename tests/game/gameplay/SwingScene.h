#pragma once

// The shipped player in a world run by a level's systems, for the tests of what a swing strikes:
// the player stands with its soles at the origin, facing right, and the tests place a shipped
// enemy around it by where the enemy's soles stand, and swing at it or let it swing.

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <glm/vec2.hpp>

#include "engine/core/FrameTime.h"
#include "engine/core/Input.h"
#include "engine/core/InputAction.h"
#include "engine/core/Position.h"
#include "engine/core/Scale.h"
#include "engine/core/World.h"
#include "game/gameplay/CaptainBehavior.h"
#include "game/gameplay/EnemyBehavior.h"
#include "game/gameplay/PlayerController.h"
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
        for (int index = 0; index < 3; ++index) SetActionKey(kAttacks[index], kAttackKeys[index]);
    }

    void TearDown() override {
        for (int key : kAttackKeys) HandleKeyEvent(key, GLFW_RELEASE, false);
        EndInputFrame();
        world.GetSystemManager().ExitAll();
    }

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

    // Whether the attack (0 light, 1 heavy, 2 slam), pressed with the player facing the enemy (or
    // turned away from it), strikes an enemy of the archetype that stays at its post with its
    // soles at the offset from the player's.
    bool Strikes(const char* archetype, int attack, glm::vec2 offset, bool facingIt = true) {
        const Entity enemy = PlaceEnemy(archetype, offset);
        int* health = HoldAtPost(enemy);
        *health = 1000;
        const bool faceLeft = (offset.x < 0.0f) == facingIt;
        Scale* scale = world.GetComponent<Scale>(player);
        scale->value.x = faceLeft ? std::fabs(scale->value.x) : -std::fabs(scale->value.x);
        Frame();
        PressAttack(attack);
        for (int frame = 0; frame < 64 && *health == 1000; ++frame) Frame();
        const bool struck = *health < 1000;
        world.DestroyEntity(enemy);
        // The swing runs out before the next one is pressed: a press during it would be lost.
        const PlayerController* controller = world.GetComponent<PlayerController>(player);
        for (int frame = 0; frame < 128 && controller->GetState() != PlayerState::Idle; ++frame) {
            Frame();
        }
        Frame();
        return struck;
    }

    // One frame with the attack's key (0 light, 1 heavy, 2 slam) pressed, then let go.
    void PressAttack(int attack) {
        HandleKeyEvent(kAttackKeys[attack], GLFW_PRESS, true);
        Frame();
        HandleKeyEvent(kAttackKeys[attack], GLFW_RELEASE, false);
    }

    // Whether one melee swing of an enemy of the archetype, its soles at the offset from the
    // player's, hurts the player, who stands still. The enemy turns to the player before it
    // swings. The player is back at the origin afterwards.
    bool Hurts(const char* archetype, glm::vec2 offset) {
        PlayerController* controller = world.GetComponent<PlayerController>(player);
        const Entity enemy = PlaceEnemy(archetype, offset);
        const auto swinging = StartSwing(enemy);
        const int before = controller->health;
        for (int frame = 0; frame < 128 && swinging(); ++frame) Frame();
        const bool hurt = controller->health < before;
        world.DestroyEntity(enemy);
        // The player gets over the hurt and its mercy before the next swing.
        for (int frame = 0;
             frame < 256 && (controller->GetState() != PlayerState::Idle || controller->IsSpared());
             ++frame) {
            Frame();
        }
        controller->health = before;
        // The hurt threw the player back: the next swing finds it where this one did.
        world.GetComponent<Position>(player)->value = {0.0f, 0.0f, 0.0f};
        return hurt;
    }

    World world{"Swing"};
    Entity player;

private:
    static constexpr int kAttackKeys[] = {GLFW_KEY_J, GLFW_KEY_K, GLFW_KEY_L};
    static constexpr int kAttacks[] = {Attack1, Attack2, Attack3};

protected:
    // Keeps the enemy where it stands, out of the fight of its own; its health.
    int* HoldAtPost(Entity enemy) {
        if (auto* knight = world.GetComponent<EnemyBehavior>(enemy)) {
            knight->aggroRange = 0.0f;
            return &knight->health;
        }
        auto* captain = world.GetComponent<CaptainBehavior>(enemy);
        captain->aggroRange = 0.0f;
        captain->rangedAttackFrequency = 1000.0f;
        return &captain->health;
    }

    // Puts the enemy in its melee swing once it faces the player; whether it still swings.
    std::function<bool()> StartSwing(Entity enemy) {
        HoldAtPost(enemy);
        Frame();
        if (auto* knight = world.GetComponent<EnemyBehavior>(enemy)) {
            knight->SetState(EnemyBehavior::Attack);
            return [knight] { return knight->GetState() == EnemyBehavior::Attack; };
        }
        auto* captain = world.GetComponent<CaptainBehavior>(enemy);
        captain->SetState(CaptainBehavior::MeleeAttack);
        return [captain] { return captain->GetState() == CaptainBehavior::MeleeAttack; };
    }
};
