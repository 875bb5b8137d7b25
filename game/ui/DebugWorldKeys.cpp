/*
 * Maps six keys to world files and, for each key triggered this frame, loads that world and
 * restarts every system with InitAll.
 */
#include "game/ui/DebugWorldKeys.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <array>

#include "engine/core/Input.h"
#include "engine/core/World.h"

namespace {

struct WorldKey {
    int key;
    const char* path;
};

// The keys are checked in this order, so if several go down in the same frame each one loads in
// turn, and the last one in the table stays loaded.
constexpr std::array<WorldKey, 6> WorldKeys{{
    {GLFW_KEY_L, "assets/Worlds/GameOver.world"},
    {GLFW_KEY_1, "assets/Worlds/MurkvaleLevelOne.world"},
    {GLFW_KEY_2, "assets/Worlds/MurkvaleLevelTwo.world"},
    {GLFW_KEY_3, "assets/Worlds/MurkvaleLevelThree.world"},
    {GLFW_KEY_W, "assets/Worlds/Win.world"},
    {GLFW_KEY_I, "assets/Worlds/Intro.world"},
}};

}  // namespace

// Only the left-hand Ctrl and Alt count here; the right-hand keys do not.
bool AreDebugWorldModifiersHeld() {
    return IsKeyDown(GLFW_KEY_LEFT_CONTROL) && IsKeyDown(GLFW_KEY_LEFT_ALT);
}

void HandleDebugWorldKeys(World& world) {
    for (const WorldKey& worldKey : WorldKeys) {
        if (!IsKeyTriggered(worldKey.key)) continue;
        // A refused world leaves the running one as it was, its systems already started.
        if (world.LoadWorld(worldKey.path)) world.GetSystemManager().InitAll();
    }
}
