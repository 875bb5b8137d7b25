// Level one as the game runs it, nobody at the keys, each frame a sixtieth of a second of game
// time: once the level's first frames have made what it draws, a frame asks the kernel for no
// memory. Every page a frame touches is one an earlier frame had, so a hundred frames fault none
// in, in any thread of the process (the rasteriser's included).
//
// The game's main first settles how the C library keeps freed memory, for the whole process and
// for good: the game runs in a process of its own, started for the purpose, so that this test
// program's other tests keep the C library as they found it.

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "GameEnd.h"
#include "apps/game/Game.h"
#include "engine/core/FrameTime.h"
#include "engine/core/World.h"
#include "game/gameplay/LevelWorlds.h"
#include "game/ui/Transition.h"
#include "platform/os/FreedMemory.h"
#include "support/GraphicsTestEnvironment.h"

namespace {

long ProcessPageFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt + usage.ru_majflt;
}

void Frames(int count) {
    for (int frame = 0; frame < count; ++frame) Game::RunFrame(*GetCurrentWorld());
}

// The game from its main to a hundred steady frames of level one; ends the process with the pages
// those frames faulted in (at most 100), or 101 when the game cannot reach the level.
[[noreturn]] void PlayLevelOneAndExitWithFaults() {
    KeepFreedMemoryForReuse();
    SetTimeSource([reads = 0]() mutable { return reads++ / 120.0; });
    GraphicsTestEnvironment::GiveWayToOwnWindow();
    if (!Game::Init()) std::_Exit(101);
    GetCurrentWorld()->ChangeWorld(LevelWorldPath(1));
    // No fade-in, whose sheet uncovers more of the world to draw every frame as it slides away; the
    // world stands still as long as under its hold all the same. Then the frames that first draw,
    // play and spawn what the level shows, a second of the level's time, before its knights reach
    // the player.
    Transition::EndFadeIn(*GetCurrentWorld());
    SetGameTimeHeld(true);
    Frames(60);
    SetGameTimeHeld(false);
    Frames(60);
    if (GetCurrentWorld()->GetName() != "Level 1") std::_Exit(101);
    const long before = ProcessPageFaults();
    Frames(100);
    const long faults = ProcessPageFaults() - before;
    std::fprintf(stderr, "a hundred frames of level one faulted %ld pages\n", faults);
    std::_Exit(static_cast<int>(std::min(faults, 100L)));
}

TEST(SteadyFrameGLTest, AHundredFramesOfLevelOneFaultNoPage) {
    const std::string style = GTEST_FLAG_GET(death_test_style);
    // A new run of this program, not a copy of this process with its GL threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(PlayLevelOneAndExitWithFaults(), ::testing::ExitedWithCode(0), "faulted 0 pages");
    GTEST_FLAG_SET(death_test_style, style);
}

}  // namespace
