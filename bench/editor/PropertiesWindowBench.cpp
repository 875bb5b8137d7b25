// The properties window with 100 entities selected, each holding five components (and the matrix
// the position requires), every component header open: one GUI frame of the window, one in which
// it rebuilds its lists, beside a frame of the GUI library drawing the same window empty. Target: a
// frame under 16 ms.

#include <benchmark/benchmark.h>
#include <imgui_internal.h>

#include <filesystem>

#include "apps/editor/EditorFolders.h"
#include "apps/editor/EditorState.h"
#include "apps/editor/PropertiesWindow.h"
#include "apps/editor/Selection.h"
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

constexpr int EntityCount = 100;

// The selected entities and the window showing them, made once per run.
struct SelectedScene {
    SelectedScene() : workingDirectory(folder.Path()) {
        Editor::CreateEditorFolder();
        Editor::InstallComponentsChangedSignal();
        World& world = Editor::GetWorld();
        for (int index = 0; index < EntityCount; ++index) {
            Editor::AddToSelection(AddSprite(world, glm::vec3(static_cast<float>(index))));
        }
        HeadlessGui::DrawFrame([this] { window.DrawWindow(); });
        OpenEveryHeader();
    }

    // The GUI keeps a header's open state under its id in the window's storage.
    void OpenEveryHeader() {
        ImGuiWindow* shown = ImGui::FindWindowByName("Properties");
        const int entityId = static_cast<int>(Editor::GetSelectedEntity().GetID());
        const ImGuiID scope = ImHashData(&entityId, sizeof(entityId), shown->ID);
        for (const std::string& name : window.GetShownComponents()) {
            shown->StateStorage.SetInt(ImHashStr(name.c_str(), 0, scope), 1);
        }
    }

    TemporaryFolder folder;
    ScopedWorkingDirectory workingDirectory;
    HeadlessGui gui;
    PropertiesWindow window;
};

SelectedScene& Scene() {
    static SelectedScene scene;
    return scene;
}

void PropertiesWindowFrame(benchmark::State& state) {
    SelectedScene& scene = Scene();
    for (auto _ : state) {
        HeadlessGui::DrawFrame([&] { scene.window.DrawWindow(); });
    }
    state.counters["vertices"] = static_cast<double>(ImGui::GetDrawData()->TotalVtxCount);
    state.counters["components shown"] =
        static_cast<double>(scene.window.GetShownComponents().size());
}

// A frame after a component was added somewhere: the window intersects the component lists of all
// 100 selected entities again.
void PropertiesWindowRebuildFrame(benchmark::State& state) {
    SelectedScene& scene = Scene();
    for (auto _ : state) {
        ComponentManager::ComponentAddedCallback()();
        HeadlessGui::DrawFrame([&] { scene.window.DrawWindow(); });
    }
}

void PropertiesWindowFrameBaseline(benchmark::State& state) {
    Scene();
    for (auto _ : state) {
        HeadlessGui::DrawFrame([] {
            ImGui::Begin("Properties");
            ImGui::End();
        });
    }
}

}  // namespace

BENCHMARK(PropertiesWindowFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(PropertiesWindowRebuildFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(PropertiesWindowFrameBaseline)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
