#pragma once

#include <functional>

#include "engine/core/System.h"

// Opens and closes the pause menu with the "PauseMenu" action. Worlds that can be paused list it.
class PauseMenuSystem : public System {
public:
    PauseMenuSystem(EntityList& entities, World& world);

    void Update() override;
    // A world change leaves no menu flag behind that would block the next world's pause key.
    void Exit() override;

    // The editor answers whether its world runs as the game; outside play mode a settings page
    // left open no longer holds the pause key. Unset (the game, or an editor that installs
    // nothing) counts as playing.
    static std::function<bool()>& EditorPlayModeQuery();

    RTTR_ENABLE(System)
};
