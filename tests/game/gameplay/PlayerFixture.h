#pragma once

// A world with a "Player" entity driven frame by frame through the behaviour system, with the keys
// of the input actions pressed and released by hand, the frame time set by hand and world changes
// recorded instead of loaded. The input clock is the frames' own: a frame ends its length after
// the last, and a key pressed or let go between frames is timed at the last frame's end unless a
// test times it itself (At). Shared by the player controller and player attack tests.

// Key codes only: GL comes from libepoxy alone, never from the header GLFW would include.
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Collider.h"
#include "engine/core/FrameTime.h"
#include "engine/core/Input.h"
#include "engine/core/InputAction.h"
#include "engine/core/Position.h"
#include "engine/core/World.h"
#include "engine/graphics/Animation.h"
#include "engine/graphics/LayerSystem.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/Velocity.h"
#include "support/PlayerFeet.h"

class PlayerFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        SetInputClock([] { return ClockTime(); });
        EndInputFrame();
        SetTimeScale(1.0f);
        GetLevelYRange() = LevelYRange();
        for (int action = 0; action < TotalKeys; ++action) SetActionKey(action, KeyOf(action));
        savedLoader = GetWorldHooks().load;
        GetWorldHooks().load = [this](World&, const std::string& path, std::string&) {
            loadedWorlds.push_back(path);
            return false;
        };
        world.GetSystemManager().AddSystem("BehaviorSystem");
        player = world.CreateEntity();
        world.SetEntityName(player, "Player");
        world.AddComponent<Animation>(player)->SetAnimationName("Player");
        controller = world.AddComponent<PlayerController>(player);
        controller->health = 100;
    }

    void TearDown() override {
        for (int action = 0; action < TotalKeys; ++action) Release(action);
        EndInputFrame();
        SetInputClock(nullptr);
        GetWorldHooks().load = savedLoader;
    }

    // The collision step a level runs, and the player's feet box as shipped.
    Collider* AddCollisionStepAndFeet() { return AddCollisionStepAndPlayerFeet(world, player); }

    static int KeyOf(int action) { return GLFW_KEY_A + action; }
    static void Hold(int action) { HandleKeyEvent(KeyOf(action), GLFW_PRESS, true); }
    static void Release(int action) { HandleKeyEvent(KeyOf(action), GLFW_RELEASE, false); }

    // One frame of the given scaled length: the behaviours, the timed destructions and removals,
    // then the frame's end for the input tables.
    void Frame(float seconds = kFrame) {
        frameEnd += seconds;
        ClockTime() = frameEnd;
        SetFrameTime(seconds);
        world.Update();
        EndInputFrame();
    }
    // Times the input events that follow at that many seconds after the last frame's end.
    void At(double seconds) { ClockTime() = frameEnd + seconds; }
    void Frames(int count, float seconds = kFrame) {
        for (int i = 0; i < count; ++i) Frame(seconds);
    }

    // Holds the action for one frame and lets it go afterwards.
    void Press(int action) {
        Hold(action);
        Frame();
        Release(action);
    }

    Entity Named(const std::string& name, float x = 0.0f, float y = 0.0f) {
        const Entity entity = world.CreateEntity();
        world.SetEntityName(entity, name);
        world.AddComponent<Position>(entity)->value = {x, y, 0.0f};
        return entity;
    }

    glm::vec3 PlayerVelocity() { return world.GetComponent<Velocity>(player)->value; }
    std::string PlayerAnimation() { return world.GetComponent<Animation>(player)->GetStateName(); }

    World world{"Test"};
    Entity player;
    PlayerController* controller = nullptr;
    std::vector<std::string> loadedWorlds;

private:
    static double& ClockTime() {
        static double now = 0.0;
        return now;
    }

    decltype(WorldHooks::load) savedLoader;
    // When the last frame ended, on the input clock.
    double frameEnd = ClockTime();
};
