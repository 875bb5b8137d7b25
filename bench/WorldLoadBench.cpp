// Loading a world file of 10,000 sprites (transforms, a renderer and a behaviour each) beside
// RapidJSON alone parsing the same file into a document: the load's whole cost against the raw
// parse it cannot avoid. Target: the load at most ten times the parse.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/JsonArchive.h"
#include "engine/core/Position.h"
#include "engine/core/Rotation.h"
#include "engine/core/Scale.h"
#include "engine/core/World.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/WorldFile.h"
#include "support/SpriteWorld.h"
#include "support/TestComponents.h"

namespace {

constexpr int EntityCount = 10000;

// The generated world file, written once per run into the temporary directory.
const std::string& WorldPath() {
    static const std::string path = [] {
        const std::string file =
            (std::filesystem::temp_directory_path() / "wyrm-bench-10k.world").string();
        World world("Bench");
        FillWithSprites(world, EntityCount);
        SaveWorldFile(world, file);
        return file;
    }();
    return path;
}

std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

void LoadWorld(benchmark::State& state) {
    const std::string& path = WorldPath();
    World world("Bench");
    for (auto _ : state) {
        benchmark::DoNotOptimize(LoadWorldFile(world, path));
    }
    state.SetItemsProcessed(state.iterations() * EntityCount);
}

// Baseline: the same file read and parsed into a RapidJSON document, nothing built from it.
void ParseWithRapidJsonBaseline(benchmark::State& state) {
    const std::string& path = WorldPath();
    for (auto _ : state) {
        const std::string text = ReadFile(path);
        rapidjson::Document document;
        document.Parse(text.c_str(), text.size());
        benchmark::DoNotOptimize(document.IsObject());
    }
    state.SetItemsProcessed(state.iterations() * EntityCount);
}

}  // namespace

BENCHMARK(LoadWorld)->Unit(benchmark::kMillisecond);
BENCHMARK(ParseWithRapidJsonBaseline)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
