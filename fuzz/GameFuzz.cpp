// The running game on hostile but valid worlds: each input is a world file, loaded into the game's
// world (every game system, the game build's form) and run for a few hundred frames of a fixed
// frame time and a fixed random seed under scripted input (movement, the three attacks, dash,
// pause). The seeds are the shipped worlds; the structure-aware mutator (GameWorldMutator) keeps
// inputs valid worlds, which byte mutation alone rarely reaches. Graphics start once in the
// repository folder ("Shaders", "assets"), under Xvfb where there is no display; sound runs on the
// null output.

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Audio.h"
#include "engine/core/FrameTime.h"
#include "engine/core/Input.h"
#include "engine/core/InputAction.h"
#include "engine/core/World.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Window.h"
#include "fuzz/GameWorldMutator.h"
#include "fuzz/ScratchFile.h"

namespace {

constexpr int kFrames = 240;
constexpr float kFrameTime = 1.0f / 60.0f;
// The game's windowed size is half the size asked for.
constexpr int kWindowWidth = 160;
constexpr int kWindowHeight = 90;

struct ScriptedKey {
    int key;
    int firstFrame;
    int lastFrame;  // held through this frame
};

// Walk a square, attack and dash along the way, pause and resume once.
constexpr ScriptedKey kScript[] = {
    {GLFW_KEY_D, 0, 49},
    {GLFW_KEY_S, 50, 99},
    {GLFW_KEY_A, 100, 149},
    {GLFW_KEY_W, 150, 199},
    {GLFW_KEY_D, 200, 239},
    {GLFW_KEY_O, 10, 11},
    {GLFW_KEY_I, 40, 41},
    {GLFW_KEY_P, 70, 71},
    {GLFW_KEY_O, 130, 131},
    {GLFW_KEY_LEFT_SHIFT, 60, 61},
    {GLFW_KEY_LEFT_SHIFT, 170, 171},
    {GLFW_KEY_ESCAPE, 110, 110},
    {GLFW_KEY_ESCAPE, 116, 116},
};

void ApplyScript(int frame) {
    for (const ScriptedKey& step : kScript) {
        if (frame == step.firstFrame) HandleKeyEvent(step.key, GLFW_PRESS, true);
        if (frame == step.lastFrame + 1) HandleKeyEvent(step.key, GLFW_RELEASE, false);
    }
}

void ReleaseEveryKey() {
    for (const ScriptedKey& step : kScript) HandleKeyEvent(step.key, GLFW_RELEASE, false);
    EndInputFrame();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (::chdir(WYRM_SOURCE_DIR) != 0 ||
        !Graphics::Init(kWindowWidth * 2, kWindowHeight * 2, "Game fuzz")) {
        std::fprintf(stderr, "The game fuzz target needs a display and %s/Shaders\n",
                     WYRM_SOURCE_DIR);
        std::exit(1);
    }
    // The game opens full screen; every frame rendered at the display's size would spend most of
    // a run in the software rasteriser. The small window still draws every layer of every frame.
    Window::SetFullscreen(false);
    Window::PollEvents();
    if (!Audio::Init(AudioStudio::OutputMode::Null)) {
        std::fprintf(stderr, "The game fuzz target needs %s/assets/SFX\n", WYRM_SOURCE_DIR);
        std::exit(1);
    }
    LoadKeyLayout();
    CreateWorld("Fuzz");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const ScratchFile file("game.world");
    World& world = *GetCurrentWorld();
    // The same input plays the same game: every random draw, the load's included, comes from rand,
    // and no sound of an earlier input still holds an instance (a "Level 2" or "Level 3" world
    // keeps the sounds that play when it loads).
    std::srand(1);
    Audio::ClearAll();
    // The running world stays when the input is refused: nothing new to run.
    if (!world.LoadWorld(file.Write(data, size))) return 0;
    world.GetSystemManager().InitAll();
    if (const auto& startFadeIn = GetWorldHooks().startFadeIn) startFadeIn(world);
    SetTimeScale(1.0f);
    for (int frame = 0; frame < kFrames; ++frame) {
        ApplyScript(frame);
        SetFrameTime(kFrameTime);
        Audio::Update();
        world.Update();
        EndInputFrame();
    }
    ReleaseEveryKey();
    return 0;
}

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size,
                                               std::size_t maxSize, unsigned int seed) {
    return GameWorldMutator(seed).Mutate(data, size, maxSize);
}
