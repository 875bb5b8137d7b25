// The scene view's pick under the cursor and one editor frame with the entity list open, on a
// world of 10,000 entities, each beside a plain loop doing the same work. Targets: a pick under
// 1 ms, a frame under 16 ms (the list lays out only the rows in view).

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <glm/vec3.hpp>
#include <vector>

#include "apps/editor/EditorApp.h"
#include "apps/editor/EditorFolders.h"
#include "apps/editor/EditorState.h"
#include "apps/editor/ScenePick.h"
#include "apps/editor/WindowRegistry.h"
#include "engine/core/Position.h"
#include "engine/core/Scale.h"
#include "engine/core/World.h"
#include "support/HeadlessGui.h"
#include "support/ScopedWorkingDirectory.h"
#include "support/TemporaryFolder.h"

namespace {

constexpr int EntityCount = 10000;
constexpr int GridWidth = 100;

struct Box {
    glm::vec3 position;
    glm::vec3 scale;
};

glm::vec3 GridPoint(int index) {
    return glm::vec3(static_cast<float>(index % GridWidth), static_cast<float>(index / GridWidth),
                     0.0f);
}

// The editor world filled once per run, in a working directory of its own, with the entity list
// open.
struct SceneFixture {
    SceneFixture() : workingDirectory(folder.Path()) {
        std::filesystem::create_directories("assets/Worlds");
        Editor::CreateEditorFolder();
        World& world = Editor::GetWorld();
        for (int index = 0; index < EntityCount; ++index) {
            const Entity entity = world.CreateEntity();
            world.SetEntityName(entity, "Tile");
            world.AddComponent<Position>(entity)->value = GridPoint(index);
            world.AddComponent<Scale>(entity)->value = glm::vec3(1.5f);
            boxes.push_back({GridPoint(index), glm::vec3(1.5f)});
        }
        Editor::OpenWindow("EntityViewer");
    }

    TemporaryFolder folder;
    ScopedWorkingDirectory workingDirectory;
    HeadlessGui gui;
    std::vector<Box> boxes;
};

SceneFixture& Scene() {
    static SceneFixture scene;
    return scene;
}

// Under the cursor: a point in the middle of the grid, inside four overlapping tiles.
const glm::vec2 cursor(50.4f, 50.3f);

void PickUnderCursor(benchmark::State& state) {
    Scene();
    const World& world = Editor::GetWorld();
    for (auto _ : state) benchmark::DoNotOptimize(Editor::PickEntity(world, cursor));
}

void PickUnderCursorBaseline(benchmark::State& state) {
    const std::vector<Box>& boxes = Scene().boxes;
    for (auto _ : state) {
        int nearest = -1;
        float nearestDistance = 1e30f;
        for (int index = 0; index < static_cast<int>(boxes.size()); ++index) {
            const Box& box = boxes[static_cast<std::size_t>(index)];
            const float dx = cursor.x - box.position.x;
            const float dy = cursor.y - box.position.y;
            if (std::fabs(dx) >= std::fabs(box.scale.x) / 2.0f ||
                std::fabs(dy) >= std::fabs(box.scale.y) / 2.0f) {
                continue;
            }
            if (dx * dx + dy * dy < nearestDistance) {
                nearestDistance = dx * dx + dy * dy;
                nearest = index;
            }
        }
        benchmark::DoNotOptimize(nearest);
    }
}

void FrameWithEntityList(benchmark::State& state) {
    Scene();
    for (auto _ : state) HeadlessGui::DrawFrame(Editor::DrawInterface);
}

void FrameWithEntityListBaseline(benchmark::State& state) {
    Scene();
    for (auto _ : state) HeadlessGui::DrawFrame([] {});
}

}  // namespace

BENCHMARK(PickUnderCursor)->Unit(benchmark::kMicrosecond);
BENCHMARK(PickUnderCursorBaseline)->Unit(benchmark::kMicrosecond);
BENCHMARK(FrameWithEntityList)->Unit(benchmark::kMillisecond);
BENCHMARK(FrameWithEntityListBaseline)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
