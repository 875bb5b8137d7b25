#include "apps/editor/Popups.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <filesystem>
#include <system_error>
#include <utility>

#include "apps/editor/EditorState.h"
#include "apps/editor/FileBrowser.h"
#include "apps/editor/PendingAction.h"
#include "apps/editor/PlayMode.h"
#include "apps/editor/Shortcuts.h"
#include "apps/editor/WindowLayout.h"
#include "apps/editor/WorldDocument.h"
#include "engine/core/AssetsPath.h"
#include "engine/core/Log.h"

namespace Editor {

namespace {

const char* const introPopup = "QS Intro Popup";
const char* const unsavedPopup = "QS Not Saved Popup";
const char* const saveAsPopup = "QS Save As Popup";
const char* const openPopup = "QS Open Popup";
const char* const loadRefusedPopup = "QS Load Refused Popup";

constexpr ImGuiWindowFlags fixedModal =
    ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove;

FileBrowser& AutoSaveBrowser() {
    static FileBrowser browser;
    return browser;
}

ImVec2 DisplayCentre() {
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    return ImVec2(display.x * 0.5f, display.y * 0.5f);
}

void ClosePopup(bool& flag) {
    ImGui::CloseCurrentPopup();
    flag = false;
}

void DrawWorldCombo() {
    const bool chosen =
        selectedWorldIndex >= 0 && selectedWorldIndex < static_cast<int>(worldFileList.size());
    const char* preview = chosen ? worldFileList[selectedWorldIndex].c_str() : "Choose a file...";
    if (!ImGui::BeginCombo("Worlds", preview)) return;
    for (int index = 0; index < static_cast<int>(worldFileList.size()); ++index) {
        ImGui::PushID(index);
        const bool clicked = ImGui::Selectable(worldFileList[index].c_str(), false);
        ImGui::PopID();
        if (clicked) {
            selectedWorldIndex = index;
            break;
        }
    }
    ImGui::EndCombo();
}

// "Load World" of the intro and open popups; nothing until a world is chosen.
void DrawLoadWorldButton(bool& flag) {
    if (!ImGui::Button("Load World")) return;
    if (selectedWorldIndex < 0 || selectedWorldIndex >= static_cast<int>(worldFileList.size())) {
        return;
    }
    RequestLoadWorld(GetAssetsPath() + "/Worlds/" + worldFileList[selectedWorldIndex]);
    ClosePopup(flag);
}

void DrawAutoSaveBrowser() {
    FileBrowser& browser = AutoSaveBrowser();
    if (!browser.IsOpen()) return;
    if (browser.Draw() != FileBrowser::Result::Chosen) return;
    RequestRecoverAutoSave(browser.GetChosenPath());
    ClosePopup(introPopupOpen);
}

void DrawIntroPopup() {
    if (!introPopupOpen) return;
    ImGui::OpenPopup(introPopup);
    ImGui::SetNextWindowSize(ImVec2(512, 256));
    const ImVec2 centre = DisplayCentre();
    ImGui::SetNextWindowPos(ImVec2(centre.x - 256, centre.y - 128));
    if (!ImGui::BeginPopupModal(introPopup, nullptr, fixedModal)) return;
    ImGui::Text("Welcome To The Vonn Skaldi Editor!");
    ImGui::Separator();
    DrawWorldCombo();
    DrawLoadWorldButton(introPopupOpen);
    ImGui::SameLine();
    if (ImGui::Button("New World")) ClosePopup(introPopupOpen);
    ImGui::SameLine();
    if (ImGui::Button("Load AutoSave")) AutoSaveBrowser().Open("world.AutoSave", GetAssetsPath());
    DrawAutoSaveBrowser();
    ImGui::EndPopup();
}

void DrawUnsavedChangesPopup() {
    if (!unsavedChangesPopupOpen) return;
    ImGui::OpenPopup(unsavedPopup);
    if (!ImGui::BeginPopupModal(unsavedPopup, nullptr,
                                fixedModal | ImGuiWindowFlags_AlwaysAutoResize)) {
        return;
    }
    ImGui::Text(
        "There are unsaved changes. Are you sure you want to continue? (Discarding changes can "
        "not be undone!)");
    if (playMode) {
        ImGui::TextColored(ImVec4(1.0f, 0.6f, 0.3f, 1.0f),
                           "Play mode is on: Save Changes stops it and saves the world as it was "
                           "before Play.");
    }
    if (ImGui::Button("Save Changes")) AnswerSaveChanges();
    ImGui::SameLine();
    ImGui::PushStyleColor(ImGuiCol_ButtonHovered, ImVec4(1, 0, 0, 1));
    const bool discard = ImGui::Button("Discard Changes");
    ImGui::PopStyleColor();
    if (discard) AnswerDiscardChanges();
    ImGui::SameLine();
    if (ImGui::Button("Cancel")) AnswerCancel();
    const ImVec2 centre = DisplayCentre();
    const ImVec2 size = ImGui::GetWindowSize();
    ImGui::SetWindowPos(ImVec2(centre.x - size.x * 0.5f, centre.y - size.y * 0.5f));
    ImGui::EndPopup();
}

// What the Save As popup tells the designer beside the name field: why a name was refused or a
// save failed, and the file that Enter would replace.
struct SaveAsAnswer {
    std::string message;
    std::string replacePath;
};

SaveAsAnswer& GetSaveAsAnswer() {
    static SaveAsAnswer answer;
    return answer;
}

void TellSaveAsProblem(const std::string& message) {
    GetSaveAsAnswer().message = message;
    Log(2, "Editor: Save As: %s", message.c_str());
}

bool WriteSaveAs(const std::string& path) {
    if (!SaveAs(path)) {
        TellSaveAsProblem("The world could not be saved to \"" + path + "\" (see the log).");
        return false;
    }
    GetSaveAsName().clear();
    GetSaveAsAnswer() = SaveAsAnswer();
    saveAsPopupOpen = false;
    RunPendingAction();
    return true;
}

void DrawReplaceQuestion() {
    ImGui::Text("\"%s\" already exists. Replace it?", GetSaveAsAnswer().replacePath.c_str());
    if (ImGui::Button("Yes") && AnswerReplace(true)) ImGui::CloseCurrentPopup();
    ImGui::SameLine();
    if (ImGui::Button("No")) AnswerReplace(false);
}

void DrawSaveAsPopup() {
    if (!saveAsPopupOpen) return;
    ImGui::OpenPopup(saveAsPopup);
    ImGui::SetNextWindowSize(ImVec2(512, 256));
    KeepTitleBarReachable(saveAsPopup);
    if (!ImGui::BeginPopupModal(saveAsPopup)) return;
    ImGui::Text("Set the new name of the world: (no extension required)");
    ImGui::Text("Press Enter to confirm your selection");
    SaveAsAnswer& answer = GetSaveAsAnswer();
    // A changed name is a new question.
    if (ImGui::InputText("##SaveAsName", &GetSaveAsName())) answer = SaveAsAnswer();
    if (!answer.replacePath.empty()) {
        DrawReplaceQuestion();
    } else if (ImGui::IsKeyPressed(KeyEnter, false) && ConfirmSaveAs()) {
        ImGui::CloseCurrentPopup();
    }
    if (!answer.message.empty()) {
        ImGui::TextColored(ImVec4(1.0f, 0.4f, 0.4f, 1.0f), "%s", answer.message.c_str());
    }
    if (ImGui::Button("Cancel")) {
        ClosePopup(saveAsPopupOpen);
        answer = SaveAsAnswer();
        // A close or load that waited for this save is not run on a world left unsaved.
        DropPendingAction();
    }
    ImGui::EndPopup();
}

void DrawOpenPopup() {
    if (!openPopupOpen) return;
    ImGui::OpenPopup(openPopup);
    ImGui::SetNextWindowSize(ImVec2(256, 128));
    KeepTitleBarReachable(openPopup);
    if (!ImGui::BeginPopupModal(openPopup)) return;
    ImGui::Text("Choose the new world to load:");
    DrawWorldCombo();
    DrawLoadWorldButton(openPopupOpen);
    if (ImGui::Button("Cancel")) ClosePopup(openPopupOpen);
    ImGui::EndPopup();
}

// Stays until dismissed: the log scrolls the reason out of sight within a second.
void DrawLoadRefusedPopup() {
    if (loadRefusal.empty()) return;
    ImGui::OpenPopup(loadRefusedPopup);
    ImGui::SetNextWindowSize(ImVec2(560, 0));
    ImGui::SetNextWindowPos(DisplayCentre(), ImGuiCond_Always, ImVec2(0.5f, 0.5f));
    if (!ImGui::BeginPopupModal(loadRefusedPopup, nullptr, fixedModal)) return;
    ImGui::TextColored(ImVec4(1.0f, 0.4f, 0.4f, 1.0f), "The world was not loaded");
    ImGui::Separator();
    ImGui::TextWrapped("%s", loadRefusal.c_str());
    ImGui::TextWrapped("The world on screen is unchanged.");
    if (ImGui::Button("OK")) {
        ImGui::CloseCurrentPopup();
        loadRefusal.clear();
    }
    ImGui::EndPopup();
}

}  // namespace

std::string& GetSaveAsName() {
    static std::string name;
    return name;
}

bool ConfirmSaveAs() {
    const std::string& name = GetSaveAsName();
    const std::string refusal = WorldNameRefusal(name);
    if (!refusal.empty()) {
        TellSaveAsProblem(refusal);
        return false;
    }
    const std::string path = WorldPathFromName(name);
    std::error_code error;
    // Saving the document onto its own file is a plain save; any other file is asked about.
    if (path != currentWorldPath && std::filesystem::exists(path, error)) {
        GetSaveAsAnswer() = SaveAsAnswer{"", path};
        return false;
    }
    return WriteSaveAs(path);
}

bool AnswerReplace(bool replace) {
    const std::string path = GetSaveAsAnswer().replacePath;
    GetSaveAsAnswer() = SaveAsAnswer();
    return replace && !path.empty() && WriteSaveAs(path);
}

const std::string& GetSaveAsMessage() {
    return GetSaveAsAnswer().message;
}

const std::string& GetSaveAsReplacePath() {
    return GetSaveAsAnswer().replacePath;
}

void AnswerSaveChanges() {
    // The world being played is not the designer's: play mode ends first, and the edited world it
    // puts back is what is saved. A world that could not be put back is not saved over its file.
    if (playMode && !Stop()) return;
    const bool saved = Save();
    // Without a file Save raised Save As, which runs the waiting action once it has written one;
    // a failed save keeps the question up.
    if (!saved && !saveAsPopupOpen) return;
    ImGui::CloseCurrentPopup();
    unsavedChangesPopupOpen = false;
    if (saved) RunPendingAction();
}

void AnswerDiscardChanges() {
    ImGui::CloseCurrentPopup();
    unsavedChangesPopupOpen = false;
    const bool hadChanges = std::exchange(dirty, false);
    // A refused load leaves the edited world on screen, and its changes are still unsaved.
    if (!RunPendingAction()) dirty = hadChanges;
}

void AnswerCancel() {
    unsavedChangesPopupOpen = false;
    ImGui::CloseCurrentPopup();
    DropPendingAction();
}

void DrawPopups() {
    DrawIntroPopup();
    DrawUnsavedChangesPopup();
    DrawSaveAsPopup();
    DrawOpenPopup();
    DrawLoadRefusedPopup();
}

}  // namespace Editor
