#pragma once

#include <functional>

#include "engine/core/System.h"

// Opens and closes the pause menu with the "PauseMenu" action. Worlds that can be paused list it.
//
// A press to pause in the fade-in after a world change ends the fade and opens the menu at once.
// While anything else covers the world (a fade-out, a door's or the death's transition) the press
// waits: paused then, the cover would stand still over the menu and leave the screen black. The
// menu opens once the world shows again. A press whose world is replaced meanwhile (a door's
// fade-out to the next level) goes on into the world that replaces it, and the menu opens there
// as soon as it can be seen; a world that cannot be paused (the game-over world) drops it, and no
// later world gets it.
class PauseMenuSystem : public System {
public:
    PauseMenuSystem(EntityList& entities, World& world);

    // Takes a press carried over from the world this one replaced.
    void Init() override;
    void Update() override;
    // A world change leaves no menu flag behind that would block the next world's pause key, and
    // hands a waiting press to the world that is loading.
    void Exit() override;

    // The editor answers whether its world runs as the game; outside play mode a settings page
    // left open no longer holds the pause key. Unset (the game, or an editor that installs
    // nothing) counts as playing.
    static std::function<bool()>& EditorPlayModeQuery();

    RTTR_ENABLE(System)

private:
    bool pauseWaiting = false;
};
