// Whole frames of the editor in a real window (run under Xvfb, on a screen of 1920 by 1080), as
// VonnEditor draws them: the GUI, both views, the interface drawn onto the window, the buffer swap,
// then glFinish so the GL work counts. Each scenario sets its frames beside baselines measured in
// the same run, which keeps the ratios honest on a loaded machine; the counters give the median of
// each, their ratios, the CPU time of a frame in the whole process (the rasteriser's threads
// included), and what the main thread asked of the kernel: its user and system time, the pages it
// faulted in and its system calls (FrameUsage).
// - Level one open in the editor's own window of 1280 by 720, its scene and game views drawing
//   it, beside the game's own frame of level one in its window of 1920 by 1080 (clear, world
//   update, swap) and the plain sprite loop drawing level one's sprites onto the window at the
//   editor's size. The window takes each program's size in turn, a block of frames at a time; the
//   frames that follow a change of size are not timed.
// - An idle editor on an empty world, beside the GUI library's frame alone: the menu bar and the
//   same windows at the same places, empty, drawn and swapped the same way, both at 1280 by 720.
// Needs a display and the repository root as working directory.

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
#include <backends/imgui_impl_glfw.h>
#include <backends/imgui_impl_opengl3.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <imgui.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "apps/editor/EditorApp.h"
#include "apps/editor/EditorFolders.h"
#include "apps/editor/EditorState.h"
#include "apps/editor/EditorWindowBlocks.h"
#include "apps/editor/WindowRegistry.h"
#include "apps/editor/WorldDocument.h"
#include "bench/FrameUsage.h"
#include "bench/PlainSpriteLoop.h"
#include "engine/core/World.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/MainCamera.h"
#include "engine/graphics/Window.h"
#include "support/ScopedWorkingDirectory.h"
#include "support/TemporaryFolder.h"

namespace {

// VonnEditor's window and Wyrmgate's.
constexpr int EditorWidth = 1280;
constexpr int EditorHeight = 720;
constexpr int GameWidth = 1920;
constexpr int GameHeight = 1080;
constexpr int SettlingFrames = 20;
// Frames timed in a block between two changes of window size, and frames let pass untimed after a
// change.
constexpr int BlockFrames = 12;
constexpr int FramesAfterResize = 4;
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
    World& GetWorld() { return world; }
    const Camera* GetCamera() {
        return world.GetComponent<Camera>(world.GetEntityByName("Camera"));
    }
    const Position* GetCameraPosition() {
        return world.GetComponent<Position>(world.GetEntityByName("Camera"));
    }

    void Draw() {
        GetMainCamera().Choose(nullptr);
        Graphics::SetViewportRenderTexture(nullptr);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDisable(GL_SCISSOR_TEST);
        glViewport(0, 0, GameWidth, GameHeight);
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

void Report(benchmark::State& state, const std::vector<FrameUsage>& frames,
            const std::vector<FrameUsage>& baselines, const ThreadUsage& usage) {
    const double frame = ReportFrameUsage(state, "frame", frames, usage);
    const double baseline = ReportFrameUsage(state, "baseline", baselines, usage);
    state.counters["ratio"] = baseline > 0.0 ? frame / baseline : 0.0;
}

// Gives the window that size and waits, up to a deadline, until its framebuffer has it.
bool ResizeWindow(int width, int height) {
    glfwSetWindowSize(mainWindow, width, height);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    const glm::vec2 size(static_cast<float>(width), static_cast<float>(height));
    while (Window::GetFramebufferSize() != size) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        glfwWaitEventsTimeout(0.01);
    }
    Window::PollEvents();
    return true;
}

// A block of frames in a window of their program's size, the first few after the change untimed.
template <class Step>
bool TimeBlock(int width, int height, const ThreadUsage& usage, Step step,
               std::vector<FrameUsage>& frames) {
    if (!ResizeWindow(width, height)) return false;
    for (int frame = 0; frame < FramesAfterResize; ++frame) FinishedMilliseconds(step);
    for (int frame = 0; frame < BlockFrames; ++frame) frames.push_back(MeasureFrame(usage, step));
    return true;
}

void LevelOneEditorFrame(benchmark::State& state) {
    if (!ResizeWindow(GameWidth, GameHeight)) {
        state.SkipWithError("the window did not take the game's size");
        return;
    }
    GameFrame game;
    if (!game.Loaded()) {
        state.SkipWithError("level one could not be loaded");
        return;
    }
    PlainSpriteLoop plain(game.GetWorld(), *game.GetCamera(), *game.GetCameraPosition(),
                          EditorWidth, EditorHeight, PlainSpriteLoop::Output::Window);
    const auto plainFrame = [&] {
        plain.Draw();
        Window::SwapBuffers();
        Window::PollEvents();
    };
    ResizeWindow(EditorWidth, EditorHeight);
    OpenInEditor(LevelOne);
    const ThreadUsage usage;
    std::vector<FrameUsage> frames;
    std::vector<FrameUsage> gameFrames;
    std::vector<FrameUsage> plainFrames;
    for (auto _ : state) {
        const std::size_t first = frames.size();
        if (!TimeBlock(EditorWidth, EditorHeight, usage, EditorFrame, frames) ||
            !TimeBlock(EditorWidth, EditorHeight, usage, plainFrame, plainFrames) ||
            !TimeBlock(
                GameWidth, GameHeight, usage, [&] { game.Draw(); }, gameFrames)) {
            state.SkipWithError("the window did not take a program's size");
            break;
        }
        double block = 0.0;
        for (std::size_t frame = first; frame < frames.size(); ++frame) {
            block += frames[frame].wallMilliseconds;
        }
        state.SetIterationTime(block / BlockFrames / 1000.0);
    }
    ResizeWindow(EditorWidth, EditorHeight);
    state.SetLabel(
        "baselines: the game's level-one frame at 1920 by 1080, the plain sprite loop "
        "at the editor's size");
    Report(state, frames, gameFrames, usage);
    const double plainWall = ReportFrameUsage(state, "plain", plainFrames, usage);
    state.counters["plain ratio"] =
        plainWall > 0.0 ? state.counters["frame ms"].value / plainWall : 0.0;
}

// Both at the editor's size: frame and baseline alternate frame by frame.
void IdleEditorFrame(benchmark::State& state) {
    OpenInEditor("");
    const ThreadUsage usage;
    std::vector<FrameUsage> frames;
    std::vector<FrameUsage> baselines;
    for (auto _ : state) {
        const FrameUsage frame = MeasureFrame(usage, EditorFrame);
        baselines.push_back(MeasureFrame(usage, GuiFrameAlone));
        frames.push_back(frame);
        state.SetIterationTime(frame.wallMilliseconds / 1000.0);
    }
    state.SetLabel("baseline: the GUI library's frame alone");
    Report(state, frames, baselines, usage);
}

}  // namespace

// The idle frame first: the editor starts on the empty world.
BENCHMARK(IdleEditorFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);
// An iteration is a block of each program's frames.
BENCHMARK(LevelOneEditorFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// The editor starts as VonnEditor does, in a window of 1280 by 720, in a folder of its own that
// sees the repository's assets and shaders: its layout file, log and autosaves stay there.
int main(int argc, char** argv) {
    const std::filesystem::path repository = std::filesystem::current_path();
    TemporaryFolder folder;
    ScopedWorkingDirectory workingDirectory(folder.Path());
    std::filesystem::create_directory_symlink(repository / "assets", "assets");
    std::filesystem::create_directory_symlink(repository / "Shaders", "Shaders");
    Editor::CreateEditorFolder();
    Editor::CreateTempFolder();
    if (!Graphics::Init(EditorWidth, EditorHeight, "VonnEditor") || !Editor::InitInWindow()) {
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
