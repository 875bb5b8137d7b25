/*
 * Play writes the world to a snapshot file, then reloads that file with behaviour start-up
 * released. Stop reloads the same file with start-up held, so the file has to survive between the
 * two calls. The playMode, paused and stepPending flags shared with the game window are set only
 * here, together with the clock.
 */
#include "apps/editor/PlayMode.h"

#include "apps/editor/EditorFolders.h"
#include "apps/editor/EditorState.h"
#include "engine/core/Audio.h"
#include "engine/core/FrameTime.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/graphics/WorldFile.h"

namespace Editor {

std::string SnapshotPath() {
    // The folder is joined without a separator, so tempFolder must already end in one.
    return std::string(tempFolder) + "_temp_.tempw";
}

bool Play() {
    // When already playing, no new snapshot is written; one would replace the edit-mode world with
    // the played one.
    if (playMode) return true;
    if (!SaveSnapshot()) {
        Log(3,
            "Editor Error: Play mode not started: the world could not be saved to \"%s\" to "
            "restore it afterwards.",
            SnapshotPath().c_str());
        return false;
    }
    // The world starts as the game starts a world it loads: read with its behaviours started,
    // then every system's "Init". Edit mode held that start-up back.
    GetWorld().HoldBehaviorStartUp(false);
    if (!LoadSnapshot()) {
        // Start-up is held again, so a failed read leaves edit mode as it was.
        GetWorld().HoldBehaviorStartUp(true);
        Log(3, "Editor Error: Play mode not started: \"%s\" could not be read back.",
            SnapshotPath().c_str());
        return false;
    }
    // Flags and the clock change only after the load succeeded, and InitAll comes last so that
    // systems start on the loaded world.
    playMode = true;
    SetTimeRunning(true);
    SetTimeScale(1.0f);
    GetWorld().GetSystemManager().InitAll();
    return true;
}

bool Stop() {
    if (!playMode) return true;
    playMode = false;
    paused = false;
    GetWorld().HoldBehaviorStartUp(true);
    const bool restored = LoadSnapshot();
    if (!restored) {
        Log(3,
            "Editor Error: The world could not be restored from \"%s\"; it keeps its played "
            "state.",
            SnapshotPath().c_str());
    }
    // The clock, systems and audio are stopped even when the restore failed.
    SetTimeRunning(false);
    SetTimeScale(0.0f);
    GetWorld().GetSystemManager().ExitAll();
    Audio::ClearAll();
    return restored;
}

void Pause() {
    Audio::PlayPauseSnapshot();
    SetTimeRunning(false);
    paused = true;
}

void Resume() {
    Audio::StopPauseSnapshot();
    SetTimeRunning(true);
    paused = false;
}

void Step() {
    // A second Step before EndStep is ignored. Setting paused keeps the world still after its one
    // update.
    if (stepPending) return;
    stepPending = true;
    paused = true;
    SetTimeRunning(true);
}

void EndStep() {
    stepPending = false;
    SetTimeRunning(false);
}

bool SaveSnapshot() {
    // The calls short-circuit in order, so no file is written when either folder cannot be made.
    return CreateEditorFolder() && CreateTempFolder() && SaveWorldFile(GetWorld(), SnapshotPath());
}

bool LoadSnapshot() {
    return GetWorld().LoadWorld(SnapshotPath());
}

}  // namespace Editor
