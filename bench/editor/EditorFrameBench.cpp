// The editor on a world of 10,000 entities: one whole frame of the interface in edit mode (menus,
// hot-keys, the open popup with its world list, every registered window and the edit-mode world
// step), beside a frame of the GUI library alone; and an autosave of that world, beside writing
// the same number of bytes to a file. Targets: a frame under 16 ms, an autosave under a second.

#include <benchmark/benchmark.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

#include "apps/editor/AutoSave.h"
#include "apps/editor/EditorApp.h"
#include "apps/editor/EditorFolders.h"
#include "apps/editor/EditorState.h"
#include "apps/editor/WorldDocument.h"
#include "engine/core/Position.h"
#include "engine/core/Rotation.h"
#include "engine/core/Scale.h"
#include "engine/core/World.h"
#include "engine/graphics/Renderer.h"
#include "support/HeadlessGui.h"
#include "support/ScopedWorkingDirectory.h"
#include "support/TemporaryFolder.h"
#include "support/SpriteWorld.h"
#include "support/TestComponents.h"

namespace {

constexpr int EntityCount = 10000;

// The editor world filled once per run, in a working directory of its own.
struct EditorScene {
    EditorScene() : workingDirectory(folder.Path()) {
        std::filesystem::create_directories("assets/Worlds");
        Editor::CreateEditorFolder();
        World& world = Editor::GetWorld();
        FillWithSprites(world, EntityCount);
        for (int index = 0; index < 20; ++index) {
            std::ofstream("assets/Worlds/Level" + std::to_string(index) + ".world") << "{}";
        }
        Editor::ShowOpenPopup();
    }

    TemporaryFolder folder;
    ScopedWorkingDirectory workingDirectory;
    HeadlessGui gui;
};

EditorScene& Scene() {
    static EditorScene scene;
    return scene;
}

void EditorFrame(benchmark::State& state) {
    Scene();
    for (auto _ : state) {
        HeadlessGui::DrawFrame(Editor::DrawInterface);
        Editor::GetWorld().UpdateEditorSystems();
    }
}

void EditorFrameBaseline(benchmark::State& state) {
    Scene();
    for (auto _ : state) {
        HeadlessGui::DrawFrame([] {});
    }
}

void AutoSaveTenThousandEntities(benchmark::State& state) {
    Scene();
    for (auto _ : state) {
        benchmark::DoNotOptimize(Editor::WriteAutoSave("", std::time(nullptr)));
    }
    state.counters["bytes"] = static_cast<double>(
        std::filesystem::file_size(Editor::AutoSaveFileName("", std::time(nullptr))));
}

void AutoSaveTenThousandEntitiesBaseline(benchmark::State& state) {
    Scene();
    Editor::WriteAutoSave("", std::time(nullptr));
    const std::string text(
        std::filesystem::file_size(Editor::AutoSaveFileName("", std::time(nullptr))), ' ');
    for (auto _ : state) {
        std::ofstream file("baseline.txt", std::ios::binary | std::ios::trunc);
        file << text;
        file.close();
        std::filesystem::rename("baseline.txt", "baseline-done.txt");
    }
}

}  // namespace

BENCHMARK(EditorFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(EditorFrameBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(AutoSaveTenThousandEntities)->Unit(benchmark::kMillisecond);
BENCHMARK(AutoSaveTenThousandEntitiesBaseline)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
