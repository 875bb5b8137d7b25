#include "game/ui/PauseMenuSystem.h"

#include <cstdint>
#include <optional>

#include "engine/core/InputAction.h"
#include "engine/core/Registration.h"
#include "engine/core/World.h"
#include "engine/core/WorldLoads.h"
#include "game/ui/MenuPages.h"
#include "game/ui/Transition.h"

namespace {

// The load a waiting press was handed to: only the systems that load brings may take it, so a
// press dropped by a world without this system reaches no world after it.
std::optional<std::uint64_t>& CarriedPressLoad() {
    static std::optional<std::uint64_t> load;
    return load;
}

}  // namespace

PauseMenuSystem::PauseMenuSystem(EntityList& entities, World& world)
    : System(entities, world, SystemOrder::Interface) {}

std::function<bool()>& PauseMenuSystem::EditorPlayModeQuery() {
    static std::function<bool()> query;
    return query;
}

void PauseMenuSystem::Update() {
    if (IsActionTriggered(InputAction::PauseMenu)) pauseWaiting = true;
    if (!pauseWaiting) return;
    // The fade-in holds the world still until it ends: a player who asks for the menu in the dark
    // gets it at once, over the world the fade would have shown.
    if (Transition::IsFadingIn(*world)) Transition::EndFadeIn(*world);
    MenuPages::Flags& flags = MenuPages::GetFlags();
    if (!flags.menuOpen && !flags.pauseExitConfirmationOpen && Transition::CoversWorld(*world)) return;
    pauseWaiting = false;
#ifdef VONN_EDITOR
    const std::function<bool()>& playing = EditorPlayModeQuery();
    if (playing && !playing()) flags.settingsOpen = false;
#endif
    if (flags.settingsOpen) return;
    // The question hides no pause menu to close: leaving it for live play would leave it on
    // screen.
    if (flags.pauseExitConfirmationOpen) {
        MenuPages::BackFromPauseExitConfirmation(*world);
        return;
    }
    if (!flags.menuOpen) {
        MenuPages::OpenPauseMenu(*world);
        return;
    }
    MenuPages::LeavePause(*world);
}

void PauseMenuSystem::Init() {
    std::optional<std::uint64_t>& carried = CarriedPressLoad();
    if (carried == GetWorldLoadCount()) pauseWaiting = true;
    carried.reset();
}

void PauseMenuSystem::Exit() {
    MenuPages::ResetForWorldChange();
    // Only a load has a next world to hand the press to.
    if (pauseWaiting && world->IsLoading()) CarriedPressLoad() = GetWorldLoadCount();
    pauseWaiting = false;
}

RTTR_REGISTRATION {
    REGISTER_SYSTEM(PauseMenuSystem, "PauseMenuSystem", RunInEditor());
}
