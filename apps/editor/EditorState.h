#pragma once

// The values every part of the editor shares: the world it edits and runs, the target the game is
// drawn into, the switches of the GUI library's own windows and the play-mode flags. Main thread
// only.

class RenderTexture;
class World;

namespace Editor {

inline constexpr const char* editorWorldName = "Editor";

// The one world the editor edits and plays; created on first use under editorWorldName and never
// replaced, only reloaded (and emptied when a session closes), so pointers to it stay valid for the
// whole run. Its behaviours start only in play mode (World::HoldBehaviorStartUp): what edit mode
// shows and saves is what the designer set.
World& GetWorld();

// The screen of the game inside the editor. Lives until the program ends; graphics shutdown
// releases its GL objects.
RenderTexture& GetGameView();

// While set, the frame draws the GUI library's demo or metrics window with the flag as its close
// flag.
inline bool demoWindowOpen = false;
inline bool metricsWindowOpen = false;

// The edited world is running as the game.
inline bool playMode = false;
// Play mode stands still.
inline bool paused = false;
// One step of play mode is pending.
inline bool stepPending = false;

// Lets the game's pause menu ask whether the editor world runs as the game.
void InstallPlayModeQuery();

// Raised by the component store after every component it creates, so the windows that show
// components know to rebuild what they show; read and cleared by them.
void InstallComponentsChangedSignal();
bool ComponentsChanged();
void ClearComponentsChanged();

}  // namespace Editor
