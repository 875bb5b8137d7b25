#include "apps/game/Game.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <optional>
#include <system_error>

#include "apps/game/SpriteFrame.h"
#include "engine/core/Audio.h"
#include "engine/core/FrameTime.h"
#include "engine/core/Input.h"
#include "engine/core/InputAction.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/core/WorldLoads.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Mouse.h"
#include "engine/graphics/Window.h"
#include "game/ui/DebugWorldKeys.h"
#include "game/ui/Transition.h"

namespace Game {

namespace {

constexpr int RequestedWidth = 1920;
constexpr int RequestedHeight = 1080;
constexpr const char* IntroWorld = "assets/Worlds/Intro.world";

// Prepared and drawn every frame, never given a mesh: it draws nothing. Its texture name is its
// own, so no world's texture can replace it.
SpriteFrame& TimeoutOverlay() {
    static SpriteFrame overlay(0, 0, 0, 0, 3, 3, "assets/Art/Timeout.jpg", "__TimeoutOverlay__",
                               Graphics::Material());
    return overlay;
}

void Fail(const std::string& reason) {
    std::cerr << "Wyrmgate: " << reason << std::endl;
}

// The game cannot draw without its shaders nor play without its banks; both folders are looked
// for before a window opens, and the message says where they were looked for.
bool HasFolder(const char* folder) {
    std::error_code error;
    if (std::filesystem::is_directory(folder, error)) return true;
    Fail(std::string("the folder \"") + folder + "\" is missing from " +
         std::filesystem::current_path(error).string() +
         "; start the game from the folder that holds \"assets\" and \"Shaders\"");
    return false;
}

// GLFW's own description of what went wrong (no display, no suitable context) is the clearest
// reason a player can be given.
void ReportGlfwError(int code, const char* description) {
    std::cerr << "Wyrmgate: window system error " << code << ": " << description << std::endl;
}

// A fade-out leads the player out of a world: the keys pressed from then until the next world
// comes are meant for that world, not for the one fading away (the main menu has no pause to take
// an Escape pressed after Play). A mouse click stays where it was made.
void HandKeysToTheNextWorld(const World& world, std::uint64_t loadsBefore) {
    static std::optional<unsigned long> leavingSince;
    if (GetWorldLoadCount() != loadsBefore) {
        if (leavingSince) CountKeyPressesAgainSince(*leavingSince);
        leavingSince.reset();
        return;
    }
    const bool leaving = Transition::HidesWorld(world) && !Transition::IsFadingIn(world);
    if (!leaving) {
        leavingSince.reset();
    } else if (!leavingSince) {
        // The press that started the way out was the old world's.
        leavingSince = GetInputFrameNumber();
    }
}

}  // namespace

bool Init() {
    World* world = CreateWorld("Hello");
    if (!HasFolder("Shaders") || !HasFolder("assets/SFX")) return false;
    glfwSetErrorCallback(ReportGlfwError);
    if (!Graphics::Init(RequestedWidth, RequestedHeight, "Wyrmgates")) {
        Fail("cannot open the game window: it needs a display and OpenGL 4.5");
        return false;
    }
    if (!Audio::Init()) {
        Fail("cannot start the sound system");
        Graphics::Exit();
        return false;
    }
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    // A refused intro is reported by the load; the game goes on with the empty world, whose
    // debug world keys still reach the other worlds.
    if (world->LoadWorld(IntroWorld)) world->GetSystemManager().InitAll();
    TimeoutOverlay().Load();
    LoadKeyLayout();
    return true;
}

void Run() {
    while (!glfwWindowShouldClose(mainWindow)) RunFrame(*GetCurrentWorld());
}

void RunFrame(World& world) {
    BeginFrameTime();
    Audio::Update();
    UpdateMouse();
    if (AreDebugWorldModifiersHeld()) HandleDebugWorldKeys(world);
    if (IsActionTriggered(FullScreen)) Window::SetFullscreen(!Window::IsFullscreen());
    Window::Clear(glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
    const std::uint64_t loadsBefore = GetWorldLoadCount();
    world.Update();
    TimeoutOverlay().Draw();
    EndInputFrame();
    HandKeysToTheNextWorld(world, loadsBefore);
    Window::SwapBuffers();
    Window::PollEvents();
    UpdateFrameTime();
}

void Exit() {
    Log(0, "Debug: Exit");
    Graphics::Exit();
    Audio::Shutdown();
}

}  // namespace Game
