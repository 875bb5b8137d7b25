// One frame of the first level ("assets/Worlds/MurkvaleLevelOne.world") as the game runs it: the
// world update - every system, the render system drawing into its targets and compositing - into
// an offscreen output of 1280 by 720 and of 1920 by 1080. Each frame is split into the CPU time of
// the systems and the wait until GL has finished the frame (glFinish); the counters give both in
// milliseconds and the frames per second they allow. Beside it, the plain loop: the level's
// sprites drawn straight into a target of that size, one draw each, then the same glFinish.
// LevelFramePasses runs the render system's world pass and its composite of the three layers on
// their own, each followed by glFinish, to show where the frame's time goes; the rest of the frame
// is mostly the clearing of the three targets.
// Needs a display (run under Xvfb) and the repository root as working directory.

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <glm/gtc/type_ptr.hpp>
#include <memory>

#include "engine/core/LocalToWorldMatrix.h"
#include "engine/core/Position.h"
#include "engine/core/World.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/MainCamera.h"
#include "engine/graphics/RenderSystem.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/ShaderManager.h"
#include "engine/graphics/ViewMath.h"

namespace {

constexpr const char* LevelPath = "assets/Worlds/MurkvaleLevelOne.world";

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

// The level loaded into a world of its own, its camera drawing into an offscreen output of the
// given size.
struct Level {
    Level(int width, int height) {
        loaded = world.LoadWorld(LevelPath);
        if (!loaded) return;
        world.GetSystemManager().InitAll();
        const Entity cameraEntity = world.GetEntityByName("Camera");
        camera = cameraEntity.IsValid() ? world.GetComponent<Camera>(cameraEntity) : nullptr;
        if (camera == nullptr) return;
        camera->renderTexture.Resize(width, height);
        camera->renderTexture.GenerateTexture();
        world.Update();  // the render system makes its targets on its first frame
        glFinish();
    }
    ~Level() {
        world.GetSystemManager().ExitAll();
        GetMainCamera().Choose(nullptr);
    }

    World world{"Bench"};
    Camera* camera = nullptr;
    bool loaded = false;
};

void Report(benchmark::State& state, double cpu, double finish) {
    using benchmark::Counter;
    const double frames = static_cast<double>(state.iterations());
    state.counters["cpu ms"] = Counter(cpu * 1000.0 / frames);
    state.counters["finish ms"] = Counter(finish * 1000.0 / frames);
    state.counters["fps"] = Counter(frames / (cpu + finish));
}

void LevelFrame(benchmark::State& state) {
    Level level(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (!level.loaded || level.camera == nullptr) {
        state.SkipWithError("the level or its camera could not be loaded");
        return;
    }
    double cpu = 0.0;
    double finish = 0.0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        level.world.Update();
        const Clock::time_point submitted = Clock::now();
        glFinish();
        const Clock::time_point finished = Clock::now();
        cpu += Seconds(start, submitted);
        finish += Seconds(submitted, finished);
        state.SetIterationTime(Seconds(start, finished));
    }
    Report(state, cpu, finish);
}

// Milliseconds of one step, the GL work it queued included.
template <class Step>
double FinishedMilliseconds(Step step) {
    const Clock::time_point start = Clock::now();
    step();
    glFinish();
    return Seconds(start, Clock::now()) * 1000.0;
}

void LevelFramePasses(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    Level level(width, height);
    auto* renderSystem = dynamic_cast<Graphics::RenderSystem*>(
        level.world.GetSystem(rttr::type::get<Graphics::RenderSystem>()));
    Position* cameraPosition =
        level.world.GetComponent<Position>(level.world.GetEntityByName("Camera"));
    if (!level.loaded || level.camera == nullptr || renderSystem == nullptr ||
        cameraPosition == nullptr) {
        state.SkipWithError("the level, its camera or its render system could not be loaded");
        return;
    }
    double frame = 0.0;
    double worldPass = 0.0;
    double composite = 0.0;
    for (auto _ : state) {
        const double whole = FinishedMilliseconds([&] { level.world.Update(); });
        const double world = FinishedMilliseconds([&] {
            glViewport(0, 0, width, height);
            renderSystem->RenderWorld(*level.camera, *cameraPosition);
        });
        const double layers =
            FinishedMilliseconds([&] { renderSystem->Composite(level.camera->renderTexture); });
        frame += whole;
        worldPass += world;
        composite += layers;
        state.SetIterationTime(whole / 1000.0);
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["world pass ms"] = worldPass / frames;
    state.counters["composite ms"] = composite / frames;
    state.counters["rest ms"] = (frame - worldPass - composite) / frames;
}

// The level's sprites, each drawn once with its own material and matrix straight into a target
// cleared at the output's size: no systems, no culling, no composite.
void PlainLoopLevelSprites(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    Level level(width, height);
    if (!level.loaded || level.camera == nullptr) {
        state.SkipWithError("the level or its camera could not be loaded");
        return;
    }
    struct Sprite {
        Renderer* renderer;
        glm::mat4 model;
    };
    std::vector<Sprite> sprites;
    level.world.GetEntityManager().GetEntityList().ForEach<Renderer, LocalToWorldMatrix>(
        [&](Entity, Renderer* renderer, LocalToWorldMatrix* matrix) {
            sprites.push_back({renderer, matrix->matrix});
        });
    RenderTexture target;
    target.Resize(width, height);
    target.GenerateTexture();

    double cpu = 0.0;
    double finish = 0.0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        target.Clear(glm::vec4(0.0f));
        glViewport(0, 0, width, height);
        for (const Sprite& sprite : sprites) {
            const Graphics::Shader* shader = sprite.renderer->material.GetShader();
            if (shader == nullptr || !shader->HasProgram()) continue;
            glUseProgram(shader->program);
            glUniformMatrix4fv(glGetUniformLocation(shader->program, "Model"), 1, GL_FALSE,
                               glm::value_ptr(sprite.model));
            Graphics::DrawMesh(sprite.renderer->material, sprite.renderer->GetMesh(0), target);
        }
        const Clock::time_point submitted = Clock::now();
        glFinish();
        const Clock::time_point finished = Clock::now();
        cpu += Seconds(start, submitted);
        finish += Seconds(submitted, finished);
        state.SetIterationTime(Seconds(start, finished));
    }
    target.DeleteTexture();
    Report(state, cpu, finish);
}

}  // namespace

BENCHMARK(LevelFrame)
    ->Args({1280, 720})
    ->Args({1920, 1080})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(LevelFramePasses)
    ->Args({1280, 720})
    ->Args({1920, 1080})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(PlainLoopLevelSprites)
    ->Args({1280, 720})
    ->Args({1920, 1080})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (!Graphics::Init(1280, 720, "Level frame benchmark")) return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Graphics::Exit();
    return 0;
}
