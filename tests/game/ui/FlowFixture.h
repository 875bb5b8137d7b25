#pragma once

// A world for the menus, buttons and world changes, driven frame by frame: a resolved main camera
// with its interface centre, the interface mouse placed by hand, the left button and keys pressed
// by hand, the frame time set by hand, the audio layer on its null output, and world changes
// recorded (or, with realLoads, carried out with the shipped world files). Graphics are up, so the
// menu archetypes load with their images.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Audio.h"
#include "engine/core/FrameTime.h"
#include "engine/core/Input.h"
#include "engine/core/InputAction.h"
#include "engine/core/Position.h"
#include "engine/core/World.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/MainCamera.h"
#include "engine/graphics/Mouse.h"
#include "engine/graphics/UICenter.h"
#include "game/gameplay/DoorBehavior.h"
#include "game/ui/MenuPages.h"
#include "game/ui/Transition.h"
#include "platform/audio/Bus.h"
#include "platform/audio/EventDescription.h"
#include "platform/audio/System.h"
#include "support/GraphicsTestEnvironment.h"

class FlowFixture : public GraphicsTest {
protected:
    static constexpr float Frame60 = 1.0f / 60.0f;
    // GLFW's Escape key and key actions.
    static constexpr int PauseKey = 256;
    static constexpr int KeyPress = 1;
    static constexpr int KeyRelease = 0;

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(GraphicsTest::SetUp());
        ASSERT_TRUE(Audio::Init(AudioStudio::OutputMode::Null));
        SetTimeScale(1.0f);
        SetActionKey(PauseMenu, PauseKey);
        MenuPages::ResetForWorldChange();
        Transition::ResetState();
        DoorBehavior::ClearHighestLevelReached();
        savedLoader = GetWorldHooks().load;
        GetWorldHooks().load = [this](World& target, const std::string& path, std::string& reason) {
            loadedWorlds.push_back(path);
            return realLoads && savedLoader(target, path, reason);
        };
        world.GetSystemManager().AddSystem("BehaviorSystem");
        AddCamera();
    }

    void TearDown() override {
        // The systems end as a world change ends them: the menus' process-wide states (the
        // credits' open flag) go with them, as they go with a world in the game.
        world.GetSystemManager().ExitAll();
        HandleMouseButtonEvent(0, false);
        HandleKeyEvent(PauseKey, KeyRelease, false);
        EndInputFrame();
        GetMainCamera().Choose(nullptr);
        GetWorldHooks().load = savedLoader;
        Audio::Shutdown();
        // A test that paused, or ended under a fade-in that holds the game time, leaves the clock
        // running for the tests after it.
        SetTimeScale(1.0f);
        Transition::ResetState();
    }

    // The main camera as the worlds carry it; loaded worlds bring their own.
    void AddCamera() {
        camera = world.CreateEntity();
        world.SetEntityName(camera, "Camera");
        Camera* view = world.AddComponent<Camera>(camera);
        Position* position = world.AddComponent<Position>(camera);
        UICenter* centre = world.AddComponent<UICenter>(camera);
        GetMainCamera().Choose(view);
        GetMainCamera().Resolve(world, camera, position, centre, nullptr);
    }

    // The interface mouse at (x, y) of a view 10 units high centred on the origin.
    static void MouseAt(float x, float y) {
        const MouseView view{};
        MapMouse({(x / 5.0f + 1.0f) * 50.0f, (1.0f - y / 5.0f) * 50.0f}, {100.0f, 100.0f}, nullptr,
                 &view);
    }

    void Frame(float seconds = Frame60) {
        SetFrameTime(seconds);
        world.Update();
        EndInputFrame();
    }
    void Frames(int count, float seconds = Frame60) {
        for (int i = 0; i < count; ++i) Frame(seconds);
    }

    // A whole click on the point: hover for a frame, the button goes down for one frame, then up.
    void ClickAt(float x, float y) {
        MouseAt(x, y);
        Frame();
        HandleMouseButtonEvent(0, true);
        Frame();
        HandleMouseButtonEvent(0, false);
        Frame();
    }

    void PressPauseKey() {
        HandleKeyEvent(PauseKey, KeyPress, true);
        Frame();
        HandleKeyEvent(PauseKey, KeyRelease, false);
        Frame();
    }

    bool Exists(const std::string& name) const { return world.GetEntityByName(name).IsValid(); }

    // Instances of the event alive in the studio (snapshots included), once the studio's update
    // has freed the released ones.
    static int LiveInstances(const std::string& path) {
        Audio::Update();
        AudioStudio::EventDescription* description = nullptr;
        if (Audio::GetStudioSystem()->GetEvent(path, &description) != AudioStudio::Result::Ok) {
            return -1;
        }
        int count = -1;
        description->GetInstanceCount(&count);
        return count;
    }

    static float MasterVolume() {
        AudioStudio::Bus* master = nullptr;
        Audio::GetStudioSystem()->GetBus("bus:/", &master);
        float volume = -1.0f;
        master->GetVolume(&volume);
        return volume;
    }

    World world{"Flow"};
    Entity camera;
    std::vector<std::string> loadedWorlds;
    bool realLoads = false;

private:
    decltype(WorldHooks::load) savedLoader;
};
