/*
 * Plays the intro's three splash stages. Init finds the logo entities once, Start plays the first
 * sound, and each Update fades the current stage's logo, moves on to the next stage when the
 * stage's time is up, and adds the game frame time. A key press or click goes straight to the main
 * menu world.
 */
#include "game/ui/IntroManager.h"

#include "engine/core/Audio.h"
#include "engine/core/FrameTime.h"
#include "engine/core/Input.h"
#include "engine/core/Registration.h"
#include "engine/core/World.h"
#include "engine/graphics/Renderer.h"

namespace {

constexpr const char* MainMenuWorld = "assets/Worlds/MainMenu.world";
constexpr int SpaceKey = 32;
constexpr int EscapeKey = 256;
constexpr int LeftMouseButton = 0;
constexpr int RightMouseButton = 1;

// 0 at the start and end of a stage, 1 in its middle.
float FadeAt(float elapsed, float duration) {
    const double centred = 2.0 * elapsed / duration - 1.0;
    return static_cast<float>(1.0 - centred * centred);
}

}  // namespace

void IntroManager::Init() {
    // The names are resolved only here, so a logo that is spawned or renamed later is never found.
    gameTeamLogo = world->GetEntityByName(gameTeamLogoName);
    northwickLogo = world->GetEntityByName(northwickLogoName);
    fmodLogo = world->GetEntityByName(fmodLogoName);
    elapsed = 0.0f;
    stage = 0;
}

void IntroManager::Start() {
    Audio::PlaySound("event:/SFX/Splash/Northwick Splash", true, "");
}

void IntroManager::Update() {
    // The fade is drawn before the stage check, so the frame in which elapsed passes the duration
    // still draws the old stage.
    ShowStage(FadeAt(elapsed, stageDuration));
    if (elapsed > stageDuration) AdvanceStage();
    // This is scaled game time, so a time scale of 0 freezes the intro.
    elapsed += static_cast<float>(GetDeltaTime());
    if (SkipRequested()) world->ChangeWorld(MainMenuWorld);
}

void IntroManager::ShowStage(float fade) {
    // The array order matches the stage numbers: stage 0 is northwickLogo, stage 1 gameTeamLogo,
    // stage 2 fmodLogo.
    const Entity logos[] = {northwickLogo, gameTeamLogo, fmodLogo};
    for (int index = 0; index < 3; ++index) {
        if (!logos[index].IsValid()) continue;
        Renderer* renderer = world->GetComponent<Renderer>(logos[index]);
        if (renderer == nullptr) continue;
        // Every logo that is not the current stage gets 0 in all four channels, alpha included.
        const float value = index == stage ? fade : 0.0f;
        renderer->material.SetProperty("Color", Graphics::Color(value, value, value, value));
    }
}

void IntroManager::AdvanceStage() {
    // The sound belongs to the stage that is about to start: leaving stage 0 plays the second
    // logo's sound.
    if (stage == 0) Audio::PlaySound("event:/SFX/Splash/Team Logo Spash", true, "");
    if (stage == 1) Audio::PlaySound("event:/SFX/Splash/FMOD Splash", true, "");
    if (stage == 2) {
        // Stage 2 is never incremented; the next world takes over from here.
        world->ChangeWorld(MainMenuWorld);
        return;
    }
    ++stage;
    elapsed = 0.0f;
}

bool IntroManager::SkipRequested() const {
    return IsKeyTriggered(SpaceKey) || IsKeyJustPressed(LeftMouseButton) ||
           IsKeyJustPressed(RightMouseButton) || IsKeyTriggered(EscapeKey);
}

RTTR_REGISTRATION {
    rttr::registration::class_<IntroManager> intro("IntroManager");
    AddComponentConstructors(intro);
    intro.property("Nortwick Logo Name", &IntroManager::northwickLogoName)
        .property("Game Team Logo Name", &IntroManager::gameTeamLogoName)
        .property("FMOD Logo Name", &IntroManager::fmodLogoName);
}
