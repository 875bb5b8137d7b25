// Level one as Wyrmgate runs it, full screen at 1920 by 1080, in each state a player meets there
// (play, low health, paused, the settings page over the pause menu, the controls page, a door's
// fade half way, a world change's fade-in) (run under Xvfb on a screen of that size): the game's own frame (sound, input,
// every system of the level, the composite, the timeout overlay, the buffer swap), beside the plain
// sprite loop drawing the sprites the level shows onto the window and swapping it. The two take
// turns a block of frames at a time, which keeps their ratio honest on a loaded machine; the first
// frames of a block, which may pay for what the other side left to the driver, are not measured.
// Per frame, for each side: the wall time until the GL finished, the main thread's user and system
// time, the pages it faulted in and the system calls it made (see ThreadUsage), and the share of
// its CPU time spent in the kernel. The C library runs as the game's main sets it. Each game frame
// moves the game on by a sixtieth of a second, whatever it took, so every run plays the same
// seconds of the level: nobody is at the keys, and the level's knights come for the player as they
// would for a player who looks away, within the few seconds the scenario plays. Needs a display and
// the repository root as working directory.

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "apps/game/Game.h"
#include "bench/FrameUsage.h"
#include "bench/PlainSpriteLoop.h"
#include "engine/core/FrameTime.h"
#include "engine/core/World.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Window.h"
#include "game/gameplay/LevelWorlds.h"
#include "game/gameplay/PlayerController.h"
#include "game/ui/MenuPages.h"
#include "game/ui/Transition.h"
#include "game/ui/TransitionBehavior.h"
#include "platform/os/FreedMemory.h"

namespace {

constexpr int Width = 1920;
constexpr int Height = 1080;
constexpr int BlockFrames = 12;
constexpr int UnmeasuredFrames = 3;
// Frames for level one to load; more follow until its fade-in has ended, up to the most.
constexpr int ArrivalFrames = 150;
constexpr int MaxArrivalFrames = 1200;
constexpr int Blocks = 20;
constexpr float MidFadeOffset = 0.5f;

World& Current() {
    return *GetCurrentWorld();
}

void GameFrame() {
    Game::RunFrame(Current());
}

template <class Step>
void MeasureBlock(const ThreadUsage& usage, Step step, std::vector<FrameUsage>& frames) {
    for (int frame = 0; frame < UnmeasuredFrames; ++frame) FinishedMilliseconds(step);
    for (int frame = 0; frame < BlockFrames; ++frame) frames.push_back(MeasureFrame(usage, step));
}

// A state of level one the player meets, set once the level has arrived (enter) and held before
// every block of frames (hold), so the game's own systems cannot end it mid-run.
using LevelState = bool (*)(World&);

bool Untouched(World&) {
    return true;
}

// Below the player's low-health mark the red vignette pulses at the screen's rim.
bool LowHealth(World& world) {
    auto* player = world.GetComponent<PlayerController>(world.GetEntityByName("Player"));
    if (player == nullptr) return false;
    player->health = 10;
    return true;
}

bool Paused(World& world) {
    MenuPages::OpenPauseMenu(world);
    return true;
}

bool SettingsPage(World& world) {
    MenuPages::OpenPauseMenu(world);
    MenuPages::OpenSettingsMenu(world);
    return true;
}

// The controls page reached as a player reaches it: the pause menu's Settings, then Controls.
bool ControlsPage(World& world) {
    MenuPages::OpenPauseMenu(world);
    MenuPages::ClosePauseMenu(world);
    MenuPages::OpenSettingsMenu(world);
    MenuPages::CloseSettingsMenu(world);
    MenuPages::OpenControlsMenu(world);
    return true;
}

// A door's wipe standing half way across the screen, over the world and the interface.
bool MidFade(World& world) {
    auto* transition = world.GetComponent<TransitionBehavior>(world.GetEntityByName("Camera"));
    if (transition == nullptr) return false;
    if (transition->IsDone() || !transition->HidesWorld()) {
        transition->StartTransition(1000.0f, MidFadeOffset, MidFadeOffset);
    }
    return true;
}

// A world change's fade-in over level one, from its hold on the sheet's setup pose to the sheet
// sliding away, started again once it has ended.
bool FadeIn(World& world) {
    if (!Transition::IsFadingIn(world)) Transition::StartFadeIn(world);
    return true;
}

void LevelOneGameFrame(benchmark::State& state, LevelState enter, LevelState hold) {
    Current().ChangeWorld(LevelWorldPath(1));
    // A state set under the fade-in would hold it, and its dark overlay over the picture.
    for (int frame = 0; frame < ArrivalFrames || Current().GetEntityByName("CrossFade").IsValid();
         ++frame) {
        if (frame == MaxArrivalFrames) {
            state.SkipWithError("level one's fade-in did not end");
            return;
        }
        GameFrame();
    }
    const Entity cameraEntity = Current().GetEntityByName("Camera");
    const auto* camera = Current().GetComponent<Camera>(cameraEntity);
    const auto* cameraPosition = Current().GetComponent<Position>(cameraEntity);
    if (Current().GetName() != "Level 1" || camera == nullptr || cameraPosition == nullptr) {
        state.SkipWithError("level one or its camera could not be loaded");
        return;
    }
    if (!enter(Current())) {
        state.SkipWithError("the scenario's state could not be set in level one");
        return;
    }
    PlainSpriteLoop plain(Current(), *camera, *cameraPosition, Width, Height,
                          PlainSpriteLoop::Output::Window);
    const auto plainFrame = [&] {
        plain.Draw();
        Window::SwapBuffers();
        Window::PollEvents();
    };
    const ThreadUsage usage;
    std::vector<FrameUsage> frames;
    std::vector<FrameUsage> plainFrames;
    for (auto _ : state) {
        const std::size_t first = frames.size();
        hold(Current());
        MeasureBlock(usage, GameFrame, frames);
        if (Current().GetName() != "Level 1") {
            state.SkipWithError("the game left level one");
            return;
        }
        MeasureBlock(usage, plainFrame, plainFrames);
        double block = 0.0;
        for (std::size_t frame = first; frame < frames.size(); ++frame) {
            block += frames[frame].wallMilliseconds;
        }
        state.SetIterationTime(block / BlockFrames / 1000.0);
    }
    const double frame = ReportFrameUsage(state, "frame", frames, usage);
    const double baseline = ReportFrameUsage(state, "plain", plainFrames, usage);
    state.counters["ratio"] = baseline > 0.0 ? frame / baseline : 0.0;
    state.counters["sprites"] = static_cast<double>(plain.SpriteCount());
    if (!usage.CountsSystemCalls()) state.SetLabel("system calls not counted: no tracefs");
}

}  // namespace

// An iteration is a block of each side's frames.
BENCHMARK_CAPTURE(LevelOneGameFrame, Play, Untouched, Untouched)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(Blocks);
BENCHMARK_CAPTURE(LevelOneGameFrame, LowHealth, LowHealth, LowHealth)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(Blocks);
BENCHMARK_CAPTURE(LevelOneGameFrame, Paused, Paused, Untouched)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(Blocks);
BENCHMARK_CAPTURE(LevelOneGameFrame, MidFade, MidFade, MidFade)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(Blocks);
BENCHMARK_CAPTURE(LevelOneGameFrame, FadeIn, FadeIn, FadeIn)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(Blocks);
BENCHMARK_CAPTURE(LevelOneGameFrame, SettingsPage, SettingsPage, Untouched)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(Blocks);
BENCHMARK_CAPTURE(LevelOneGameFrame, ControlsPage, ControlsPage, Untouched)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(Blocks);

int main(int argc, char** argv) {
    KeepFreedMemoryForReuse();
    // Two readings of the clock a frame, at its start and its end.
    SetTimeSource([reads = 0]() mutable { return reads++ / 120.0; });
    if (!Game::Init()) return 1;
    std::srand(1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (World* world = GetCurrentWorld()) world->GetSystemManager().ExitAll();
    Game::Exit();
    return 0;
}
