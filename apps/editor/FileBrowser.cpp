/*
 * Runs a modal open-file popup across frames. Open resets the state, lists the start folder and
 * sets requestPopup; the next Draw opens the popup and then, every frame, shows the folder, its
 * entries, the typed path and the buttons. OK, Enter and a double click all go through Confirm,
 * which either lists a typed folder or records chosenPath. Finish closes the popup only for a
 * result that is not Pending. typedPath is shared by the list, whose clicks write into it, and by
 * the text field.
 */
#include "apps/editor/FileBrowser.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <sstream>
#include <system_error>

#include "apps/editor/Shortcuts.h"
#include "apps/editor/WindowLayout.h"
#include "engine/core/Log.h"

namespace {
// The text after "##" belongs to the id only: the popup's title bar shows "Open File".
const char* const popupName = "Open File##FileBrowser";
}  // namespace

void FileBrowser::Open(const std::string& filterList, const std::string& defaultPath) {
    // Parsed before ShowFolder, which applies them to the listing.
    filters = SplitFilterList(filterList);
    chosenPath.clear();
    open = true;
    // OpenPopup is deferred to Draw so that it runs at the same id-stack level as BeginPopupModal.
    requestPopup = true;
    // An empty default lists the current working directory.
    ShowFolder(std::filesystem::path(defaultPath.empty() ? "." : defaultPath));
}

std::vector<std::string> FileBrowser::SplitFilterList(const std::string& filterList) {
    std::vector<std::string> result;
    std::stringstream stream(filterList);
    std::string item;
    // Empty items are skipped and spaces are kept: "png,,jpg," gives {"png", "jpg"}, while "png,
    // jpg" gives {"png", " jpg"}.
    while (std::getline(stream, item, ',')) {
        if (!item.empty()) result.push_back(item);
    }
    return result;
}

bool FileBrowser::PassesFilter(const std::string& fileName,
                               const std::vector<std::string>& filters) {
    if (filters.empty()) return true;
    return std::any_of(filters.begin(), filters.end(), [&](const std::string& ending) {
        // With "png" the suffix is ".png"; the strict size test requires a name before the dot, so
        // "a.png" passes and ".png" does not. The test is case-sensitive: "A.PNG" fails.
        const std::string suffix = "." + ending;
        return fileName.size() > suffix.size() &&
               fileName.compare(fileName.size() - suffix.size(), suffix.size(), suffix) == 0;
    });
}

void FileBrowser::ShowFolder(const std::filesystem::path& newFolder) {
    folders.clear();
    files.clear();
    // Normalising collapses the paths made by the parent entry: "Editor/Temp/.." becomes
    // "Editor/".
    folder = newFolder.lexically_normal();
    // The field is reset to the folder, so it shows where the list stands.
    typedPath = folder.generic_string();
    std::error_code error;
    std::filesystem::directory_iterator entries(folder, error);
    if (error) {
        Log(3, "Editor Error: Cannot list the folder \"%s\": %s", typedPath.c_str(),
            error.message().c_str());
        return;
    }
    for (const auto& entry : entries) {
        const std::string name = entry.path().filename().string();
        std::error_code kindError;
        // An entry whose kind cannot be read counts as a file and must pass the filter. Because
        // is_directory follows symbolic links, a link to a folder is listed as a folder.
        if (entry.is_directory(kindError)) {
            folders.push_back(name);
        } else if (PassesFilter(name, filters)) {
            files.push_back(name);
        }
    }
    // std::string ordering compares bytes, so "Zeta" sorts before "alpha".
    std::sort(folders.begin(), folders.end());
    std::sort(files.begin(), files.end());
}

FileBrowser::Result FileBrowser::Confirm() {
    std::error_code error;
    const std::filesystem::path path(typedPath);
    // A typed folder is listed, and the dialog stays pending.
    if (std::filesystem::is_directory(path, error)) {
        ShowFolder(path);
        return Result::Pending;
    }
    // A path whose status cannot be read is no regular file either, so it is logged like a missing
    // one.
    if (!std::filesystem::is_regular_file(path, error)) {
        Log(3, "Editor Error: \"%s\" is no file that can be opened.", typedPath.c_str());
        return Result::Pending;
    }
    // The chosen path is normalised and written with forward slashes.
    chosenPath = path.lexically_normal().generic_string();
    return Result::Chosen;
}

FileBrowser::Result FileBrowser::Finish(Result result) {
    // CloseCurrentPopup must run between BeginPopupModal and EndPopup, which is why Draw calls
    // this before EndPopup.
    if (result == Result::Pending) return result;
    open = false;
    ImGui::CloseCurrentPopup();
    return result;
}

FileBrowser::Result FileBrowser::Draw() {
    if (!open) return Result::Pending;
    if (requestPopup) {
        ImGui::OpenPopup(popupName);
        requestPopup = false;
    }
    // The size is set only as the popup appears, so a size the user gives it lasts while it stays
    // open.
    ImGui::SetNextWindowSize(ImVec2(520, 360), ImGuiCond_Appearing);
    Editor::KeepTitleBarReachable(popupName);
    // Passing no open flag leaves the modal without a title-bar close button; Cancel is the only
    // way out without a file.
    if (!ImGui::BeginPopupModal(popupName, nullptr)) return Result::Pending;
    Result result = Result::Pending;
    ImGui::TextUnformatted(folder.generic_string().c_str());
    const bool doubleClicked = DrawEntries();
    // Enter opens the selected entry whether or not the path field has the keyboard.
    const bool enterOnList =
        !ImGui::IsAnyItemActive() && ImGui::IsKeyPressed(Editor::KeyEnter, false);
    ImGui::SetNextItemWidth(-1.0f);
    const bool entered =
        ImGui::InputText("##Path", &typedPath, ImGuiInputTextFlags_EnterReturnsTrue);
    // Several triggers in one frame still call Confirm only once.
    if (ImGui::Button("OK") || entered || doubleClicked || enterOnList) result = Confirm();
    ImGui::SameLine();
    if (ImGui::Button("Cancel")) result = Result::Cancelled;
    result = Finish(result);
    ImGui::EndPopup();
    return result;
}

bool FileBrowser::DrawEntries() {
    // A negative height leaves two rows free below the list, one for the path field and one for
    // the buttons.
    const float listHeight = -ImGui::GetFrameHeightWithSpacing() * 2.0f;
    ImGui::BeginChild("##Entries", ImVec2(0.0f, listHeight), true);
    // A click selects an entry into the typed path; a double click opens it, as OK would.
    bool opened = DrawEntry("[..]", (folder / "..").generic_string());
    for (const std::string& name : folders) {
        opened |= DrawEntry("[" + name + "]", (folder / name).generic_string());
    }
    for (const std::string& name : files) {
        opened |= DrawEntry(name, (folder / name).generic_string());
    }
    ImGui::EndChild();
    return opened;
}

bool FileBrowser::DrawEntry(const std::string& label, const std::string& path) {
    // The full path is the id, so each entry in the list has an id of its own.
    ImGui::PushID(path.c_str());
    const bool clicked =
        ImGui::Selectable(label.c_str(), typedPath == path, ImGuiSelectableFlags_AllowDoubleClick);
    ImGui::PopID();
    if (!clicked) return false;
    typedPath = path;
    // The second click of a double click also reports clicked, so typedPath already holds the
    // entry when Confirm reads it.
    return ImGui::IsMouseDoubleClicked(ImGuiMouseButton_Left);
}
