// Whole frames of the editor in a real window of 1920 by 1080 (run under Xvfb), as VonnEditor
// draws them: the GUI, both views, the interface drawn onto the window, the buffer swap, then
// glFinish so the GL work counts. Each scenario alternates, iteration by iteration, with its
// baseline, which keeps the ratio honest on a loaded machine; the counters give the median of each
// and their ratio.
// - Level one open in the default layout, its scene and game views drawing it, beside the game's
//   own frame of level one filling the window (clear, world update, swap).
// - An idle editor on an empty world, beside the GUI library's frame alone: the menu bar and the
//   same windows at the same places, empty, drawn and swapped the same way.
// Needs a display and the repository root as working directory.

#include <backends/imgui_impl_glfw.h>
#include <backends/imgui_impl_opengl3.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <imgui.h>

#include <filesystem>
#include <string>
#include <vector>

#include "apps/editor/EditorApp.h"
#include "apps/editor/EditorFolders.h"
#include "apps/editor/EditorState.h"
#include "apps/editor/EditorWindowBlocks.h"
#include "apps/editor/WindowRegistry.h"
#include "apps/editor/WorldDocument.h"
#include "bench/FrameTiming.h"
#include "engine/core/World.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/MainCamera.h"
#include "engine/graphics/Window.h"
#include "support/ScopedWorkingDirectory.h"
#include "support/TemporaryFolder.h"

namespace {

constexpr int WindowWidth = 1920;
constexpr int WindowHeight = 1080;
constexpr int SettlingFrames = 20;
const char* const LevelOne = "assets/Worlds/MurkvaleLevelOne.world";
const glm::vec4 Black(0.0f, 0.0f, 0.0f, 1.0f);

// The editor's frame; the game view is the output of the editor world's drawing.
void EditorFrame() {
    GetMainCamera().Choose(nullptr);
    Graphics::SetViewportRenderTexture(&Editor::GetGameView());
    Editor::RunFrame();
}

// The editor on the world file (none: the empty world it starts on, as "New World" leaves it), its
// popups closed, its windows settled in their places.
void OpenInEditor(const std::string& world) {
    if (!world.empty()) Editor::LoadWorld(world);
    Editor::introPopupOpen = false;
    for (int frame = 0; frame < SettlingFrames; ++frame) EditorFrame();
}

// The game's frame loop on its own world, drawing onto the window.
class GameFrame {
public:
    GameFrame() {
        loaded = world.LoadWorld(LevelOne);
        if (loaded) world.GetSystemManager().InitAll();
        for (int frame = 0; loaded && frame < SettlingFrames; ++frame) Draw();
    }
    ~GameFrame() {
        if (loaded) world.GetSystemManager().ExitAll();
        GetMainCamera().Choose(nullptr);
    }
    bool Loaded() const { return loaded; }

    void Draw() {
        GetMainCamera().Choose(nullptr);
        Graphics::SetViewportRenderTexture(nullptr);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDisable(GL_SCISSOR_TEST);
        glViewport(0, 0, WindowWidth, WindowHeight);
        Window::Clear(Black);
        world.Update();
        Window::SwapBuffers();
        Window::PollEvents();
    }

private:
    World world{"Game"};
    bool loaded = false;
};

// The GUI library's frame of the editor's screen with nothing of the editor in it: the menu bar
// and every open window under its title, where the editor placed it, empty, over the window
// cleared as the editor clears it.
void GuiFrameAlone() {
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glClearColor(Black.r, Black.g, Black.b, Black.a);
    glClear(GL_COLOR_BUFFER_BIT);
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplGlfw_NewFrame();
    ImGui::NewFrame();
    if (ImGui::BeginMainMenuBar()) ImGui::EndMainMenuBar();
    for (const auto& [type, window] : Editor::GetWindows()) {
        ImGui::Begin(window->GetName().c_str());
        ImGui::End();
    }
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    Window::PollEvents();
    Window::SwapBuffers();
}

void Report(benchmark::State& state, const BesidePlain& medians) {
    state.counters["frame ms"] = medians.frame;
    state.counters["baseline ms"] = medians.plain;
    state.counters["ratio"] = medians.plain > 0.0 ? medians.frame / medians.plain : 0.0;
}

void LevelOneEditorFrame(benchmark::State& state) {
    GameFrame game;
    if (!game.Loaded()) {
        state.SkipWithError("level one could not be loaded");
        return;
    }
    OpenInEditor(LevelOne);
    const BesidePlain medians = TimeBesidePlain(state, EditorFrame, [&] { game.Draw(); });
    state.SetLabel("baseline: the game's level-one frame");
    Report(state, medians);
}

void IdleEditorFrame(benchmark::State& state) {
    OpenInEditor("");
    const BesidePlain medians = TimeBesidePlain(state, EditorFrame, GuiFrameAlone);
    state.SetLabel("baseline: the GUI library's frame alone");
    Report(state, medians);
}

}  // namespace

// The idle frame first: the editor starts on the empty world.
BENCHMARK(IdleEditorFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(LevelOneEditorFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

// The editor starts as VonnEditor does, in a window of 1920 by 1080, in a folder of its own that
// sees the repository's assets and shaders: its layout file, log and autosaves stay there.
int main(int argc, char** argv) {
    const std::filesystem::path repository = std::filesystem::current_path();
    TemporaryFolder folder;
    ScopedWorkingDirectory workingDirectory(folder.Path());
    std::filesystem::create_directory_symlink(repository / "assets", "assets");
    std::filesystem::create_directory_symlink(repository / "Shaders", "Shaders");
    Editor::CreateEditorFolder();
    Editor::CreateTempFolder();
    if (!Graphics::Init(WindowWidth, WindowHeight, "VonnEditor") || !Editor::InitInWindow()) {
        return 1;
    }
    // The default layout: no layout file is read or written.
    ImGui::GetIO().IniFilename = nullptr;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Editor::Exit();
    return 0;
}
