/*
 * Holds the editor's shared objects in function-local statics made on their first call, and wires
 * two engine hooks to editor state: the pause menu's play-mode query reads playMode, and the
 * component store's added callback raises componentsChanged.
 */
#include "apps/editor/EditorState.h"

#include "engine/core/ComponentManager.h"
#include "engine/core/World.h"
#include "engine/graphics/RenderTexture.h"
#include "game/ui/PauseMenuSystem.h"

namespace Editor {

namespace {
// One flag for all its readers: once any of them clears it, the others no longer see that change.
bool componentsChanged = false;
}  // namespace

World& GetWorld() {
    // The lambda runs on the first call only; every later call returns the same world.
    static World* const world = [] {
        World* editorWorld = CreateWorld(editorWorldName);
        // Edit mode; play mode lets the behaviours start.
        editorWorld->HoldBehaviorStartUp(true);
        return editorWorld;
    }();
    return *world;
}

RenderTexture& GetGameView() {
    static RenderTexture gameView;
    return gameView;
}

void InstallPlayModeQuery() {
    // The lambda reads playMode each time it is asked, not once when installed, so the answer
    // follows every later switch of play mode.
    PauseMenuSystem::EditorPlayModeQuery() = [] { return playMode; };
}

void InstallComponentsChangedSignal() {
    ComponentManager::ComponentAddedCallback() = [] { componentsChanged = true; };
}

bool ComponentsChanged() {
    return componentsChanged;
}

void ClearComponentsChanged() {
    componentsChanged = false;
}

}  // namespace Editor
