/*
 * Checks the camera test system and the placeholder types one frame at a time. Each test builds
 * its own World, adds systems by their registered names, and gives entities Camera, Position or
 * placeholder components. It presses keys through HandleKeyEvent, sets the frame time and calls
 * Update once. Then it releases the keys and ends the input frame, so no key stays held into the
 * next world.
 */
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/FrameTime.h"
#include "engine/core/Input.h"
#include "engine/core/Position.h"
#include "engine/core/World.h"
#include "engine/graphics/Camera.h"
#include "game/gameplay/CubeOffset.h"
#include "game/gameplay/MeleeEnemy.h"

namespace {

// The keys held through one frame, and the position and orthographic size both cameras must have
// after it.
struct KeyCase {
    std::vector<int> keys;
    glm::vec3 position;
    float size;
};

// Two cameras moved by the camera test system with 0.5-second frames: s = 5.
TEST(CameraTestMovementSystem, FirstHeldKeyWinsForEveryCamera) {
    // Where two keys are held, only the first listed acts: W over S moves up 5, and A over Q moves
    // left with the size left at 10. Q alone widens the size from 10 to 15; E alone narrows it to
    // 5.
    const KeyCase cases[] = {
        {{GLFW_KEY_W, GLFW_KEY_S}, {0, 5, 0}, 10},
        {{GLFW_KEY_S}, {0, -5, 0}, 10},
        {{GLFW_KEY_D}, {5, 0, 0}, 10},
        {{GLFW_KEY_A, GLFW_KEY_Q}, {-5, 0, 0}, 10},
        {{GLFW_KEY_Q}, {0, 0, 0}, 15},
        {{GLFW_KEY_E}, {0, 0, 0}, 5},
        {{}, {0, 0, 0}, 10},
    };
    SetTimeScale(1.0f);
    for (const KeyCase& test : cases) {
        // A fresh world for each case, so no movement or zoom carries into the next case's checks.
        World world("Cameras");
        world.GetSystemManager().AddSystem("CameraTestMovementSystem");
        std::vector<Entity> cameras{world.CreateEntity(), world.CreateEntity()};
        for (Entity camera : cameras) {
            world.AddComponent<Camera>(camera);
            world.AddComponent<Position>(camera);
        }
        for (int key : test.keys) HandleKeyEvent(key, GLFW_PRESS, true);
        SetFrameTime(0.5f);
        world.Update();
        for (int key : test.keys) HandleKeyEvent(key, GLFW_RELEASE, false);
        EndInputFrame();
        for (Entity camera : cameras) {
            EXPECT_EQ(world.GetComponent<Position>(camera)->value, test.position);
            EXPECT_EQ(world.GetComponent<Camera>(camera)->orthographicSize, test.size);
        }
    }
}

TEST(CameraTestMovementSystem, ZoomNeverGoesBelowOneEvenPaused) {
    World world("Cameras");
    world.GetSystemManager().AddSystem("CameraTestMovementSystem");
    const Entity camera = world.CreateEntity();
    world.AddComponent<Camera>(camera)->orthographicSize = 0.5f;
    world.AddComponent<Position>(camera);
    // A zero time scale stops the move, yet the 0.5 size is still raised to the floor of 1.
    SetTimeScale(0.0f);
    SetFrameTime(0.5f);
    HandleKeyEvent(GLFW_KEY_W, GLFW_PRESS, true);
    world.Update();
    HandleKeyEvent(GLFW_KEY_W, GLFW_RELEASE, false);
    EndInputFrame();
    // The time scale is shared by all tests, so it is set back to 1 for the ones after this.
    SetTimeScale(1.0f);
    EXPECT_EQ(world.GetComponent<Camera>(camera)->orthographicSize, 1.0f);
    EXPECT_EQ(world.GetComponent<Position>(camera)->value, glm::vec3(0.0f));
}

// The registered names that exist only so files naming them load: a world listing them runs as
// one without them.
TEST(PlaceholderTypes, LoadByNameAndChangeNothing) {
    World world("Placeholders");
    for (const char* system : {"MeleeEnemySystem", "CubeMovementSystem"}) {
        world.GetSystemManager().AddSystem(system);
        EXPECT_NE(world.GetSystem(rttr::type::get_by_name(system)), nullptr) << system;
    }
    world.GetSystemManager().InitAll();
    const Entity entity = world.CreateEntity();
    world.AddComponent<MeleeEnemy>(entity);
    world.AddComponent<CubeOffset>(entity)->value = 2.5f;
    world.AddComponent<Position>(entity)->value = {1.0f, 2.0f, 3.0f};
    // Init runs again with the entity in place, so any change it made would fail the checks below.
    world.GetSystemManager().InitAll();
    world.Update();
    EXPECT_EQ(world.GetComponent<Position>(entity)->value, glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(world.GetComponent<CubeOffset>(entity)->value, 2.5f);
    // rttr can also create each placeholder type from its registered name alone.
    EXPECT_TRUE(rttr::type::get_by_name("MeleeEnemy").create().is_valid());
    EXPECT_TRUE(rttr::type::get_by_name("CubeOffset").create().is_valid());
}

}  // namespace
