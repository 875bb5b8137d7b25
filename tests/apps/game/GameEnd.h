#pragma once

#include "apps/game/Game.h"
#include "engine/core/World.h"
#include "game/ui/Transition.h"

// Ends a game started in the test's own process: the running world's systems get their "Exit", as
// a world change gives them, and then the game ends as the program ends it, which leaves them out.
// The state a level keeps for the whole process (the doors' counts, the layer bounds) goes back to
// its start, so the next test's game does not inherit it: a level one left with its door counted
// made the next game's exit door wait for a second pass that never came. A game ended under a
// fade-in lets go of the game time the fade held: left held, the next test's worlds stand still.
inline void EndGameInProcess() {
    if (World* world = GetCurrentWorld()) world->GetSystemManager().ExitAll();
    Game::Exit();
    Transition::ResetState();
}
