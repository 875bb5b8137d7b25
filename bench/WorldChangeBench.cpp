// The world change a player waits through after the main menu's "Play": the first level's file
// loaded over the main menu, every system's "Init" and the fade-in, beside RapidJSON alone parsing
// the same file. Target: under 0.1 s.

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Audio.h"
#include "engine/core/JsonArchive.h"
#include "engine/core/World.h"
#include "engine/graphics/Graphics.h"

namespace {

constexpr const char* MainMenu = "assets/Worlds/MainMenu.world";
constexpr const char* LevelOne = "assets/Worlds/MurkvaleLevelOne.world";

void ChangeFromMainMenuToLevelOne(benchmark::State& state) {
    World world("Bench");
    for (auto _ : state) {
        state.PauseTiming();
        world.ChangeWorld(MainMenu);
        state.ResumeTiming();
        world.ChangeWorld(LevelOne);
        benchmark::DoNotOptimize(world.GetName());
    }
}

// Baseline: the level's file read and parsed into a RapidJSON document, nothing built from it.
void ParseLevelOneWithRapidJsonBaseline(benchmark::State& state) {
    for (auto _ : state) {
        std::ifstream file(LevelOne, std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        const std::string json = text.str();
        rapidjson::Document document;
        document.Parse(json.c_str(), json.size());
        benchmark::DoNotOptimize(document.IsObject());
    }
}

}  // namespace

BENCHMARK(ChangeFromMainMenuToLevelOne)->Unit(benchmark::kMillisecond);
BENCHMARK(ParseLevelOneWithRapidJsonBaseline)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (!Graphics::Init(64, 36, "World change benchmark")) return 1;
    if (!Audio::Init(AudioStudio::OutputMode::Null)) return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Audio::Shutdown();
    Graphics::Exit();
    return 0;
}
