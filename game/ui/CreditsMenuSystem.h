#pragma once

#include "engine/core/System.h"

// Scrolls the eleven credit entities up over the settings page at 3.2 units per second of real
// time (they normally run while the game is paused), until the last one passes y = 10 or Space is
// pressed; the next update removes them and reopens the settings page. Added to the world by the
// settings page's credits button.
class CreditsMenuSystem : public System {
public:
    CreditsMenuSystem(EntityList& entities, World& world);

    // Swaps the pause snapshot for the credits snapshot and music and spawns the credits; nothing
    // while they run.
    void OpenCredits();
    void Update() override;
    // A world change ends the credits: their music stops and they can be opened again.
    void Exit() override;

    static bool IsOpen();

    RTTR_ENABLE(System)

private:
    void CloseCredits();
};

// Spawns the credit entities over a cover that hides the page under them, and disables every
// other button.
void OpenCreditsPage(World& world);
// Removes them and their cover and enables the buttons again.
void CloseCreditsPage(World& world);
