#include "apps/editor/EditorApp.h"

// GL comes from libepoxy alone, never from the system header GLFW would include.
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
#include <backends/imgui_impl_glfw.h>
#include <backends/imgui_impl_opengl3.h>
#include <epoxy/gl.h>
#include <imgui.h>

#include <iostream>

#include "apps/editor/AutoSave.h"
#include "apps/editor/Clipboard.h"
#include "apps/editor/EditorFolders.h"
#include "apps/editor/EditorState.h"
#include "apps/editor/EditorWindowBlocks.h"
#include "apps/editor/GuiInputQueue.h"
#include "apps/editor/MainMenu.h"
#include "apps/editor/PendingAction.h"
#include "apps/editor/PlayMode.h"
#include "apps/editor/Popups.h"
#include "apps/editor/Selection.h"
#include "apps/editor/Shortcuts.h"
#include "apps/editor/ViewImage.h"
#include "apps/editor/WindowBackground.h"
#include "apps/editor/WindowLayout.h"
#include "apps/editor/WindowRegistry.h"
#include "apps/editor/WorldDocument.h"
#include "engine/core/Audio.h"
#include "engine/core/FrameTime.h"
#include "engine/core/Input.h"
#include "engine/core/InputAction.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/graphics/AnimationManager.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Mouse.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/graphics/TextureManager.h"
#include "engine/graphics/Window.h"

namespace Editor {

namespace {

const glm::vec4 black(0.0f, 0.0f, 0.0f, 1.0f);

// Added by registered name, so a system whose type is not built into this program is logged and
// skipped instead of stopping start-up.
const char* const editorSystems[] = {"RenderSystem", "AnimationSystem", "CollisionSystem",
                                     "BehaviorSystem", "BehaviorPostCollisionSystem"};

// The GUI library's demo window is no editor window: the Windows menu's "Editor-Specific" items
// show it.
const char* const startupWindows[] = {"DebugWindow",       "PropertiesWindow", "EntityViewer",
                                      "GameWindow",        "SystemsWindow",    "SceneWindow",
                                      "CustomInputWindow", "AssetsWindow"};

void AddEditorSystems() {
    SystemManager& systems = GetWorld().GetSystemManager();
    for (const char* name : editorSystems) systems.AddSystem(name);
}

void OpenStartupWindows() {
    for (const char* name : startupWindows) OpenWindow(name);
}

}  // namespace

bool Init() {
    CreateEditorFolder();
    CreateTempFolder();
    std::cout << "start init\n"
              << "Ah shit, here we go again\n";
    return Graphics::Init(1280, 720, "VonnEditor") && InitInWindow();
}

bool InitInWindow() {
    InstallComponentsChangedSignal();
    InstallPlayModeQuery();
    AddEditorSystems();
    BuildWindowList();
    OpenLog();
    InitGui();
    if (!Audio::Init()) return false;
    CreateGameView();
    SetTimeRunning(false);
    OpenStartupWindows();
    ShowIntroPopup();
    Graphics::SetViewportRenderTexture(&GetGameView());
    AnimationManager::LoadAllAnimations();
    LoadKeyLayout();
    return true;
}

void InitGui() {
    ImGui::SetCurrentContext(ImGui::CreateContext());
    ApplyEditorStyle();
    Log(0, "Retrieve: GL Version: %s", reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    // The back-end's own callbacks would hand the GUI each key as it comes, and a slow frame would
    // lose the presses it cannot show: the editor's queue feeds them frame by frame instead.
    ImGui_ImplGlfw_InitForOpenGL(mainWindow, false);
    GetGuiInputQueue().Clear();
    InstallGuiInputCallbacks(mainWindow);
    ImGui_ImplOpenGL3_Init("#version 430");
    TextureManager::LoadTexture("Test", "assets/Art/Team_Mascot.jpeg", GL_REPEAT, GL_LINEAR, false);
}

void ApplyEditorStyle() {
    ImGuiStyle& style = ImGui::GetStyle();
    for (const ImGuiCol_ background : {ImGuiCol_WindowBg, ImGuiCol_PopupBg, ImGuiCol_MenuBarBg}) {
        style.Colors[background].w = 1.0f;
    }
    // The GUI dims behind a modal popup when it renders the frame, after every window has popped
    // its colours: only the style's own colour reaches the veil.
    style.Colors[ImGuiCol_ModalWindowDimBg] = ImVec4(0.0f, 0.0f, 0.0f, 0.5f);
}

void CreateGameView() {
    RenderTexture& gameView = GetGameView();
    gameView.Resize(100, 100);
    gameView.GenerateTexture();
}

void Run() {
    while (!glfwWindowShouldClose(mainWindow)) RunFrame();
}

void RunFrame() {
    BeginFrameTime();
    UpdateMouse();
    Audio::Update();
    Update();
    // Here rather than in the game view: presses made while that window is closed must not wait
    // for it and all count at once when it opens.
    EndInputFrame();
    GetGameView().Clear(black);
    Window::PollEvents();
    Window::SwapBuffers();
    HoldCloseForUnsavedChanges();
    UpdateFrameTime();
}

void HoldCloseForUnsavedChanges() {
    if (!glfwWindowShouldClose(mainWindow) || !dirty) return;
    glfwSetWindowShouldClose(mainWindow, GLFW_FALSE);
    RequestUnsavedChangesPopup([] {
        Window::RequestClose();
        return true;
    });
}

void Update() {
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplGlfw_NewFrame();
    GetGuiInputQueue().FeedFrame(ImGui::GetIO());
    ImGui::NewFrame();
    DrawInterface();
    ImGui::Render();
    // The GUI back-end draws into whatever framebuffer is bound: the windows' drawing (the scene
    // and game views, previews) renders into targets of its own, and the interface belongs on the
    // window whatever they left bound.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    ClearUncoveredWindow();
    FillBackgrounds(ShownViewAreas());
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

// Where the windows leave the display uncovered it shows black. Nothing else draws onto the
// window, so the clear can wait for the GUI to know where its windows are; under their opaque
// backgrounds it would only be drawn over. Only the colour: the interface tests no depth, and on
// a software renderer the depth clear of the whole window costs as much again.
void ClearUncoveredWindow() {
    const float height = ImGui::GetIO().DisplaySize.y;
    glEnable(GL_SCISSOR_TEST);
    glClearColor(black.r, black.g, black.b, black.a);
    for (const ImVec4& rect : UncoveredRects()) {
        glScissor(static_cast<GLint>(rect.x), static_cast<GLint>(height - rect.w),
                  static_cast<GLsizei>(rect.z - rect.x), static_cast<GLsizei>(rect.w - rect.y));
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glDisable(GL_SCISSOR_TEST);
}

void DrawInterface() {
    KeepPointerOnWindowUnderIt();
    DrawMenuBar();
    HandleShortcuts();
    if (demoWindowOpen) ImGui::ShowDemoWindow(&demoWindowOpen);
    if (metricsWindowOpen) ImGui::ShowMetricsWindow(&metricsWindowOpen);
    // A copy: a window's drawing may open another window from the registry.
    const WindowRegistry windows = GetWindows();
    for (const auto& [name, window] : windows) window->DrawWindow();
    DrawPopups();
    RemoveClosedWindows();
    // Last, so an autosave holds every edit of this frame.
    AutoSaveWhenDue();
}

void Exit() {
    ExitInWindow();
    Graphics::Exit();
    RemoveTempFolder();
}

void ExitInWindow() {
    Log(0, "Editor: Exit");
    // The GUI library saves its layout only every few seconds; what the user moved last is kept.
    if (const char* layoutFile = ImGui::GetIO().IniFilename)
        ImGui::SaveIniSettingsToDisk(layoutFile);
    CloseSession();
    ExitGui();
    Graphics::SetViewportRenderTexture(nullptr);
    Audio::Shutdown();
}

void CloseSession() {
    Stop();
    CloseAllWindows();
    GetWorld().ResetForLoad(editorWorldName);
    ResetSelection();
    ClearClipboard();
    CloseDocument();
    ClearComponentsChanged();
    demoWindowOpen = metricsWindowOpen = false;
}

void ExitGui() {
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplGlfw_Shutdown();
    ImGui::DestroyContext();
}

}  // namespace Editor
