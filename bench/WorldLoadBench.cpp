// Loading a world file of 10,000 sprites (transforms, a renderer with shader, mesh and material,
// and a behaviour each) beside reading the same file with one sized read and parsing it into a
// RapidJSON document: the load's whole cost against the read and parse it cannot avoid. Target:
// the load at most five times the baseline. Needs a display (run under Xvfb): renderers resolve
// their shaders, meshes and textures as they are read.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "bench/GraphicsBenchmarkMain.h"
#include "engine/core/JsonArchive.h"
#include "engine/core/Position.h"
#include "engine/core/Rotation.h"
#include "engine/core/Scale.h"
#include "engine/core/World.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/TextureManager.h"
#include "engine/graphics/WorldFile.h"
#include "support/SpriteWorld.h"
#include "support/TestComponents.h"

namespace {

constexpr int EntityCount = 10000;

// Each sprite drawn as a textured square with the sprite shader, as a level's are.
void GiveSpritesTheirLook(World& world) {
    world.GetEntityManager().GetEntityList().ForEach<Renderer>([](Entity, Renderer* renderer) {
        renderer->material.SetShader("unlit");
        renderer->material.SetTexture(0, TextureManager::GetTexture("WhiteTexture"));
        renderer->SetMesh("unit_square", 0);
    });
}

// The generated world file, written once per run into the temporary directory.
const std::string& WorldPath() {
    static const std::string path = [] {
        const std::string file =
            (std::filesystem::temp_directory_path() / "wyrm-bench-10k.world").string();
        World world("Bench");
        FillWithSprites(world, EntityCount);
        GiveSpritesTheirLook(world);
        SaveWorldFile(world, file);
        return file;
    }();
    return path;
}

std::string ReadSized(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::string text(std::filesystem::file_size(path), '\0');
    file.read(text.data(), static_cast<std::streamsize>(text.size()));
    return text;
}

void LoadWorld(benchmark::State& state) {
    const std::string& path = WorldPath();
    World world("Bench");
    for (auto _ : state) {
        benchmark::DoNotOptimize(LoadWorldFile(world, path));
    }
    state.SetItemsProcessed(state.iterations() * EntityCount);
}

// Baseline: the same file read at once and parsed into a RapidJSON document, nothing built.
void ParseWithRapidJsonBaseline(benchmark::State& state) {
    const std::string& path = WorldPath();
    for (auto _ : state) {
        const std::string text = ReadSized(path);
        rapidjson::Document document;
        document.Parse(text.c_str(), text.size());
        benchmark::DoNotOptimize(document.IsObject());
    }
    state.SetItemsProcessed(state.iterations() * EntityCount);
}

}  // namespace

BENCHMARK(LoadWorld)->Unit(benchmark::kMillisecond);
BENCHMARK(ParseWithRapidJsonBaseline)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return RunBenchmarksWithGraphics(argc, argv, 64, 36, "World load benchmark");
}
