// The entry of Wyrmgate. Exit code 0 when the player closes the window, 1 when the game cannot
// start (the reason is on standard error).

#include "apps/game/Game.h"
#include "platform/os/FreedMemory.h"
#include "platform/os/StickyKeysGuard.h"

#ifdef _WIN32
// Read by hybrid-graphics drivers when the process starts: run it on the discrete processor.
extern "C" {
__declspec(dllexport) unsigned long NvOptimusEnablement = 1;
__declspec(dllexport) int AmdPowerXpressRequestHighPerformance = 1;
}
#endif

int main() {
    KeepFreedMemoryForReuse();
    const StickyKeysGuard stickyKeys;
    if (!Game::Init()) return 1;
    Game::Run();
    Game::Exit();
    return 0;
}
