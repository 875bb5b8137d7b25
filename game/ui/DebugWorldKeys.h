#pragma once

// A developer's shortcut shared by the game's frame loop and the editor's game window: while Left
// Ctrl and Left Alt are held, one key loads a world at once. Main thread only.

class World;

// Both modifiers of the world keys are held now. The callers test it before HandleDebugWorldKeys.
bool AreDebugWorldModifiersHeld();

// For each world key that went down this frame, in this order - 'L' the game-over world, '1' to
// '3' the three levels, 'W' the win world, 'I' the intro - loads that world into world at once and
// runs every system's "Init"; no fade-in. A world file that cannot be read leaves the world as it
// was (the reader logs why) and its systems get "Init" again.
void HandleDebugWorldKeys(World& world);
