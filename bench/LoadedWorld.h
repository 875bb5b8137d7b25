#pragma once

// A world file loaded into a world of its own and run as the game runs it, its camera ("Camera")
// drawing onto the window, or into an offscreen output when a size is given. The render system
// makes its targets on the first frame: two frames run before any is measured.

#include <epoxy/gl.h>

#include <string>
#include <vector>

#include "bench/FrameTiming.h"
#include "engine/core/Position.h"
#include "engine/core/World.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/MainCamera.h"

struct LoadedWorld {
    explicit LoadedWorld(const std::string& path, int outputWidth = 0, int outputHeight = 0) {
        loaded = world.LoadWorld(path);
        if (!loaded) return;
        world.GetSystemManager().InitAll();
        const Entity cameraEntity = world.GetEntityByName("Camera");
        if (!cameraEntity.IsValid()) return;
        camera = world.GetComponent<Camera>(cameraEntity);
        cameraPosition = world.GetComponent<Position>(cameraEntity);
        if (!Ready()) return;
        if (outputWidth > 0 && outputHeight > 0) {
            camera->renderTexture.Resize(outputWidth, outputHeight);
            camera->renderTexture.GenerateTexture();
        }
        world.Update();
        world.Update();
        glFinish();
    }
    ~LoadedWorld() {
        world.GetSystemManager().ExitAll();
        GetMainCamera().Choose(nullptr);
    }
    LoadedWorld(const LoadedWorld&) = delete;
    LoadedWorld& operator=(const LoadedWorld&) = delete;

    bool Ready() const { return loaded && camera != nullptr && cameraPosition != nullptr; }

    // The times of that many frames in a row, each with the GL work it queued.
    std::vector<double> FrameTimes(int frames) {
        std::vector<double> times;
        for (int frame = 0; frame < frames; ++frame) {
            times.push_back(FinishedMilliseconds([&] { world.Update(); }));
        }
        return times;
    }

    World world{"Bench"};
    Camera* camera = nullptr;
    Position* cameraPosition = nullptr;
    bool loaded = false;
};
