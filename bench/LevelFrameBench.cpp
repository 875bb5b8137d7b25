// One frame of each shipped level as the game runs it - the world update, every system, the render
// system drawing and compositing - into an offscreen output of 1280 by 720 and of 1920 by 1080,
// followed by glFinish so the GL work counts. The captain's fight is in the third level.
//
// Beside each level frame, in the same iteration, the plain loop: the sprites the level frame
// shows drawn straight into a cleared target of the same size, one draw each with its own material
// and matrix, then the same glFinish. Alternating the two keeps the ratio honest on a loaded
// machine. The counters give the median of each and their ratio.
//
// Beside the first level's frame, the same level flooded with particles: thousands of looping
// emitters whose particles never die, bursts of a billion, particles as large as a float allows.
// The flood frames are measured once the world holds all the particles it may, after the level's
// own frames in the same run; the ratio is of their medians.
// Needs a display (run under Xvfb) and the repository root as working directory.

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <string>
#include <vector>

#include "bench/FrameTiming.h"
#include "bench/LoadedWorld.h"
#include "bench/PlainSpriteLoop.h"
#include "engine/core/FrameTime.h"
#include "engine/core/Position.h"
#include "engine/core/World.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/MainCamera.h"
#include "engine/graphics/ParticleSystemComponent.h"

namespace {

const char* const Levels[] = {"MurkvaleLevelOne", "MurkvaleLevelTwo", "MurkvaleLevelThree"};

std::string LevelPath(const std::string& name) {
    return "assets/Worlds/" + name + ".world";
}

void LevelFrame(benchmark::State& state) {
    const std::string name = Levels[state.range(0)];
    const int width = static_cast<int>(state.range(1));
    const int height = static_cast<int>(state.range(2));
    LoadedWorld level(LevelPath(name), width, height);
    if (!level.Ready()) {
        state.SkipWithError("the level or its camera could not be loaded");
        return;
    }
    PlainSpriteLoop plain(level.world, *level.camera, *level.cameraPosition, width, height,
                          PlainSpriteLoop::Output::Offscreen);
    const BesidePlain medians = TimeBesidePlain(
        state, [&] { level.world.Update(); }, [&] { plain.Draw(); });
    state.SetLabel(name);
    state.counters["frame ms"] = medians.frame;
    state.counters["plain ms"] = medians.plain;
    state.counters["ratio"] = medians.plain > 0.0 ? medians.frame / medians.plain : 0.0;
    state.counters["sprites"] = static_cast<double>(plain.SpriteCount());
}

// Looping emitters scattered over the view, each emitting a burst every frame of particles that
// live for ever.
struct ParticleFlood {
    const char* name;
    int emitters;
    float burst;
    double size;
};

const ParticleFlood Floods[] = {
    {"3000 emitters x 10", 3000, 10.0f, 0.3},
    {"2000 emitters x 5", 2000, 5.0f, 0.3},
    {"100 emitters x 1e9", 100, 1e9f, 0.3},
    {"1000 emitters x 100", 1000, 100.0f, 0.3},
    {"10000 emitters x 1", 10000, 1.0f, 0.3},
    {"20 emitters x 500, float-limit sizes", 20, 500.0f, 3.4e38},
    {"20 emitters x 500, screen-sized", 20, 500.0f, 40.0},
};

void AddFlood(LoadedWorld& level, const ParticleFlood& flood) {
    World& world = level.world;
    const glm::vec3 centre = level.cameraPosition->value;
    for (int i = 0; i < flood.emitters; ++i) {
        const Entity entity = world.CreateEntity();
        world.AddComponent<Position>(entity)->value =
            centre + glm::vec3(static_cast<float>(i % 31 - 15), static_cast<float>(i % 17 - 8), 1);
        auto& emitter = *world.AddComponent<ParticleSystemComponent>(entity);
        emitter.emissionCount = flood.burst;
        emitter.lifetimeMin = emitter.lifetimeMax = 1e9;
        emitter.sizeX = emitter.sizeY = flood.size;
        emitter.rangeX = emitter.rangeY = 2.0;
        emitter.startColor = emitter.endColor = Graphics::Color(1.0f, 0.8f, 0.4f, 0.5f);
        emitter.renderer.material.SetShader("unlit_particles");
    }
}

std::size_t LiveParticles(World& world) {
    std::size_t live = 0;
    world.GetEntityManager().GetEntityList().ForEach<ParticleSystemComponent>(
        [&](Entity, ParticleSystemComponent* emitter) { live += emitter->particles.size(); });
    return live;
}

void ParticleFloodFrame(benchmark::State& state) {
    const ParticleFlood& flood = Floods[state.range(0)];
    LoadedWorld level(LevelPath(Levels[0]), 1280, 720);
    if (!level.Ready()) {
        state.SkipWithError("the level or its camera could not be loaded");
        return;
    }
    SetTimeScale(1.0f);
    const double levelFrame = Median(level.FrameTimes(30));
    AddFlood(level, flood);
    // Until the world holds all it may: the frames after that cost the most.
    for (int frame = 0; frame < 40; ++frame) {
        SetFrameTime(1.0f / 60.0f);
        level.world.Update();
    }
    // The frames above only queued their GL work: unfinished, it would be billed to the first
    // frame measured.
    glFinish();
    std::vector<double> frames;
    for (auto _ : state) {
        SetFrameTime(1.0f / 60.0f);
        const double frame = FinishedMilliseconds([&] { level.world.Update(); });
        frames.push_back(frame);
        state.SetIterationTime(frame / 1000.0);
    }
    const double floodFrame = Median(frames);
    state.SetLabel(flood.name);
    state.counters["flood ms"] = floodFrame;
    state.counters["level ms"] = levelFrame;
    state.counters["ratio"] = levelFrame > 0.0 ? floodFrame / levelFrame : 0.0;
    state.counters["particles"] = static_cast<double>(LiveParticles(level.world));
}

void AllLevelsBothSizes(benchmark::internal::Benchmark* benchmark) {
    for (std::int64_t level = 0; level < static_cast<std::int64_t>(std::size(Levels)); ++level) {
        benchmark->Args({level, 1280, 720});
        benchmark->Args({level, 1920, 1080});
    }
}

}  // namespace

BENCHMARK(LevelFrame)
    ->Apply(AllLevelsBothSizes)
    ->ArgNames({"level", "width", "height"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK(ParticleFloodFrame)
    ->DenseRange(0, static_cast<int>(std::size(Floods)) - 1)
    ->ArgName("flood")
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
