#pragma once

// Play mode: the edited world runs as the game and is put back from a snapshot file afterwards.
// The game window calls these and reads the flags of EditorState.h.

#include <string>

namespace Editor {

// "Editor/Temp/_temp_.tempw".
std::string SnapshotPath();

// Writes the snapshot and reads it back with the behaviours started, as the game loads a world,
// then starts the clock and every system's "Init". A snapshot that cannot be written or read
// refuses the start (logged): a world that could not be restored is never played.
bool Play();
// Reloads the snapshot (behaviour start-up held again, as in all of edit mode) and stops the
// clock. Nothing outside play mode, where there is nothing to
// restore and the edited world would be replaced by an old snapshot. False (logged) when the
// snapshot could not be read back: the world then keeps its played state.
bool Stop();
void Pause();
void Resume();
// One step of the running world: the game window updates once and calls EndStep.
void Step();
void EndStep();

bool SaveSnapshot();
bool LoadSnapshot();

}  // namespace Editor
