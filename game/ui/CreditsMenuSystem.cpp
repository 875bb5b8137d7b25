/*
 * Runs the credits page: OpenCredits swaps the pause snapshot for the credits snapshot and music,
 * spawns the cover and the eleven credit cards, and stacks them downwards. Each Update then moves
 * every card up by the unscaled frame time, so the scrolling goes on while the time scale is 0.
 * When Space is pressed or the last card passes EndHeight, Update only raises a flag, and the next
 * Update closes the page. Closing brings the pause snapshot back if one was stopped and reopens
 * the settings page. All of this state lives in one program-wide CreditsState, not in the system
 * object.
 */
#include "game/ui/CreditsMenuSystem.h"

#include <array>

#include "engine/core/Audio.h"
#include "engine/core/FrameTime.h"
#include "engine/core/Input.h"
#include "engine/core/Registration.h"
#include "engine/core/World.h"
#include "engine/graphics/UITransform.h"
#include "game/ui/MenuPages.h"

namespace {

// The order here is the order on screen: index 0 is the top card, and the last entry decides when
// the credits end.
constexpr std::array<const char*, 11> CreditNames = {
    "Credits1", "Credits2", "Credits3",  "Credits4",  "Credits5", "Credits6",
    "Credits7", "Credits8", "Credits09", "Credits10", "Credits11"};
// Hides the page the credits were opened from: their cards are text on clear ground.
constexpr const char* CoverName = "CreditsCover";
// The vertical gap between neighbouring cards at opening: card i starts at y = -11.5 * i.
constexpr float CreditSpacing = 11.5f;
constexpr float ScrollSpeed = 3.2f;
constexpr float EndHeight = 10.0f;
constexpr int SpaceKey = 32;
constexpr const char* CreditsSnapshot = "snapshot:/Credits_State";
constexpr const char* PauseSnapshot = "snapshot:/Pause_State";
constexpr const char* CreditsMusic = "event:/Music/Credits/Credits";

// The state is a function-local static, so every CreditsMenuSystem instance and the static IsOpen
// read and write the same flags.
struct CreditsState {
    bool open = false;
    bool closeRequested = false;
    // Opened from the pause menu: its snapshot comes back when they close. From the main menu no
    // snapshot was on, and none must stay on after them.
    bool pauseSnapshotStopped = false;
};

CreditsState& State() {
    static CreditsState state;
    return state;
}

// A card whose name finds no entity or no UITransform gives a null entry, which each caller skips.
std::array<UITransform*, CreditNames.size()> FindCredits(World& world) {
    std::array<UITransform*, CreditNames.size()> transforms{};
    for (std::size_t i = 0; i < CreditNames.size(); ++i) {
        transforms[i] = world.GetComponent<UITransform>(world.GetEntityByName(CreditNames[i]));
    }
    return transforms;
}

// The music is held under its own path so that it cannot play twice and can be stopped with the
// credits; a unique key would leave it playing under the pause menu and stack on every reopening.
void StopCreditsAudio() {
    Audio::StopSound(CreditsSnapshot);
    Audio::StopSound(CreditsMusic);
}

}  // namespace

CreditsMenuSystem::CreditsMenuSystem(EntityList& entities, World& world)
    : System(entities, world, SystemOrder::Interface) {}

bool CreditsMenuSystem::IsOpen() {
    return State().open;
}

void OpenCreditsPage(World& world) {
    MenuPages::SpawnArchetype(world, CoverName);
    for (const char* name : CreditNames) MenuPages::SpawnArchetype(world, name);
    MenuPages::SetButtonsInteractable(world, false);
}

void CloseCreditsPage(World& world) {
    for (const char* name : CreditNames) world.DestroyEntity(world.GetEntityByName(name));
    world.DestroyEntity(world.GetEntityByName(CoverName));
    MenuPages::SetButtonsInteractable(world, true);
}

void CreditsMenuSystem::OpenCredits() {
    CreditsState& state = State();
    if (state.open) return;
    // StopSound's result records whether the pause snapshot was playing, which here means the
    // credits were opened from the pause menu.
    state.pauseSnapshotStopped = Audio::StopSound(PauseSnapshot);
    Audio::PlaySound(CreditsSnapshot, false, "");
    Audio::PlaySound(CreditsMusic, false, "");
    // open is set before spawning, so a second OpenCredits in the same frame returns at the guard
    // above.
    state.open = true;
    OpenCreditsPage(*world);
    const auto transforms = FindCredits(*world);
    for (std::size_t i = 0; i < transforms.size(); ++i) {
        if (transforms[i] == nullptr) continue;
        // For example, the last card (i = 10) starts at y = -115. It has to climb 125 units to
        // pass EndHeight, which at 3.2 units a second takes about 39 seconds.
        const float y = -CreditSpacing * static_cast<float>(i);
        transforms[i]->SetPosition({transforms[i]->GetPosition().x, y});
    }
}

void CreditsMenuSystem::CloseCredits() {
    CreditsState& state = State();
    StopCreditsAudio();
    if (state.pauseSnapshotStopped) Audio::PlaySound(PauseSnapshot, false, "");
    CloseCreditsPage(*world);
    state.open = false;
    // The duplicated backdrops are removed by name before the settings page spawns its own.
    MenuPages::DestroyEntitiesByName(*world, {"Backdrop (1)", "Backdrop (2)"});
    MenuPages::OpenSettingsMenu(*world);
    state.closeRequested = false;
}

void CreditsMenuSystem::Update() {
    CreditsState& state = State();
    // The close that was requested in an earlier frame happens here, at the start of the next
    // update.
    if (state.closeRequested) CloseCredits();
    if (!state.open) return;
    const auto transforms = FindCredits(*world);
    // The first card stands for the whole page: without it nothing moves this frame.
    if (transforms.front() == nullptr) return;
    // Unscaled time keeps the scroll moving while the pause menu holds the time scale at 0.
    const float step = static_cast<float>(GetUnscaledDeltaTime()) * ScrollSpeed;
    for (UITransform* transform : transforms) {
        if (transform == nullptr) continue;
        const glm::vec2 position = transform->GetPosition();
        transform->SetPosition({position.x, position.y + step});
    }
    const bool lastPassed =
        transforms.back() != nullptr && transforms.back()->GetPosition().y > EndHeight;
    // Only a flag is set here; the actual close waits for the next update.
    if (IsKeyTriggered(SpaceKey) || lastPassed) state.closeRequested = true;
}

void CreditsMenuSystem::Exit() {
    // The audio is stopped only if the credits were open; the page's entities go with the world.
    if (State().open) StopCreditsAudio();
    State() = CreditsState{};
}

RTTR_REGISTRATION {
    REGISTER_SYSTEM(CreditsMenuSystem, "CreditsMenuSystem", RunInEditor());
}
