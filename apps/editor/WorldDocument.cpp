/*
 * Manages the world file being edited: loading it with a backup to roll back to, saving it, and
 * tracking unsaved edits in the window title with a trailing asterisk. Loads pass through
 * RequestReplaceDocument, which refuses them in play mode and defers them behind the
 * unsaved-changes question when the world is dirty. Editor-wide flags such as dirty, playMode,
 * currentWorldPath and the popup flags are read and written here. The open and intro popups share
 * one rescanned and sorted world file list. World names are checked before they become paths under
 * assets/Worlds.
 */
#include "apps/editor/WorldDocument.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <system_error>

#include "apps/editor/AutoSave.h"
#include "apps/editor/EditorFolders.h"
#include "apps/editor/EditorState.h"
#include "apps/editor/PendingAction.h"
#include "apps/editor/Selection.h"
#include "engine/core/AssetsPath.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/graphics/Window.h"
#include "engine/graphics/WorldFile.h"

namespace Editor {

namespace {

const char* const applicationTitle = "VonnEditor";

// Where the world being replaced is kept while a load runs, so a file that fails half-way can be
// undone.
std::string LoadBackupPath() {
    // A fixed name, so each load overwrites the backup of the one before it.
    return std::string(tempFolder) + "_before_load_.tempw";
}

void RemoveFile(const std::string& path) {
    std::error_code ignored;
    // The error_code overload reports a missing file or a failure instead of throwing; either is
    // ignored.
    std::filesystem::remove(path, ignored);
}

void RefuseLoad(const std::string& path, const std::string& reason) {
    Log(3, "Editor Error: \"%s\" could not be loaded; the open world stays.", path.c_str());
    // loadRefusal keeps the reason for the editor to show.
    loadRefusal = "\"" + path + "\" could not be opened: " + reason;
}

bool WriteDocument(const std::string& path) {
    if (SaveWorldFile(GetWorld(), path)) return true;
    Log(3, "Editor Error: The world could not be saved to \"%s\"; its changes are kept unsaved.",
        path.c_str());
    return false;
}

// Runs load (of the file at path) now, behind the unsaved-changes question, or not in play mode.
void RequestReplaceDocument(const std::string& path, const PendingAction& load) {
    if (playMode) {
        Log(3, "Cannot load world while in play mode!!!");
        return;
    }
    // A clean world is replaced at once; a dirty one waits on the popup, which refuses when a
    // question is already pending.
    if (!dirty) {
        load();
        return;
    }
    if (!RequestUnsavedChangesPopup(load)) {
        Log(2, "Editor: \"%s\" is not loaded: another unsaved-changes question is open.",
            path.c_str());
    }
}

void ShowPopupWithWorldList(bool& popupFlag) {
    popupFlag = true;
    // The list is rescanned every time a popup opens, and the selection reset to none.
    worldFileList = ScanWorldFiles();
    SortWorldFileList(worldFileList);
    selectedWorldIndex = -1;
}

}  // namespace

void RequestLoadWorld(const std::string& path) {
    // path is captured by value because the action may run later, once the popup is answered.
    RequestReplaceDocument(path, [path] { return LoadWorld(path); });
}

void RequestRecoverAutoSave(const std::string& path) {
    RequestReplaceDocument(path, [path] { return RecoverAutoSave(path); });
}

bool LoadWorld(const std::string& path) {
    World& world = GetWorld();
    const std::string backup = LoadBackupPath();
    // The steps short-circuit in order: the folders must exist before the backup is written into
    // them, and the open world is touched only after all three succeed.
    if (!CreateEditorFolder() || !CreateTempFolder() || !SaveWorldFile(world, backup)) {
        RefuseLoad(path, "the open world could not be kept aside in \"" + backup + "\".");
        return false;
    }
    const bool loaded = world.LoadWorld(path);
    if (!loaded) {
        RefuseLoad(path, LastWorldFileRefusal());
        // Restores the world kept aside; the result of the restore is not checked.
        world.LoadWorld(backup);
    }
    RemoveFile(backup);
    // Either way the entities were numbered afresh.
    ClearSelection();
    if (!loaded) return false;
    currentWorldPath = path;
    Window::SetTitle(DocumentTitle());
    return true;
}

bool Save() {
    if (playMode) {
        Log(1, "Cannot save world while in play mode!!!");
        return false;
    }
    // Without a path nothing is written: the Save As popup opens and Save reports false.
    if (currentWorldPath.empty()) {
        saveAsPopupOpen = true;
        return false;
    }
    if (!WriteDocument(currentWorldPath)) return false;
    // dirty clears only after a successful write; the rebuilt title drops the asterisk.
    dirty = false;
    Window::SetTitle(DocumentTitle());
    return true;
}

bool SaveAs(const std::string& path) {
    if (playMode) {
        Log(3, "Cannot save world while in play mode!!!");
        return false;
    }
    if (!WriteDocument(path)) return false;
    currentWorldPath = path;
    dirty = false;
    Window::SetTitle(DocumentTitle());
    return true;
}

void MarkDirty() {
    // The edits of play mode end with it: the world is restored from its snapshot at Stop.
    if (playMode) return;
    // Set on every edit, even when already dirty, while the title changes only on the first.
    changedSinceAutoSave = true;
    if (dirty) return;
    dirty = true;
    // Before the first load or save no title was stored; the window shows the program's name.
    const std::string& title = Window::GetTitle();
    // For example, "VonnEditor - Level1" becomes "VonnEditor - Level1*".
    Window::SetTitle((title.empty() ? std::string(applicationTitle) : title) + "*");
}

void CloseDocument() {
    currentWorldPath.clear();
    dirty = false;
    changedSinceAutoSave = false;
    lastAutoSaveTime = 0.0;
    unsavedChangesPopupOpen = saveAsPopupOpen = introPopupOpen = openPopupOpen = false;
    loadRefusal.clear();
    worldFileList.clear();
    selectedWorldIndex = -1;
    // A deferred load or recovery is dropped so it cannot run after the document closes.
    DropPendingAction();
    Window::SetTitle(applicationTitle);
}

std::string DocumentTitle() {
    return std::string(applicationTitle) + " - " + GetWorld().GetName();
}

std::vector<std::string> ScanWorldFiles() {
    std::vector<std::string> names;
    const std::string folder = GetAssetsPath() + "/Worlds";
    std::error_code error;
    std::filesystem::directory_iterator entries(folder, error);
    if (error) {
        Log(3, "Editor Error: Cannot list the worlds in \"%s\": %s", folder.c_str(),
            error.message().c_str());
        return names;
    }
    for (const auto& entry : entries) {
        const std::string name = entry.path().filename().string();
        const std::size_t dot = name.rfind('.');
        // The name must end exactly in ".world", compared case-sensitively: "a.world.bak" and
        // "a.World" are skipped.
        if (dot != std::string::npos && name.compare(dot, std::string::npos, ".world") == 0) {
            names.push_back(name);
        }
    }
    return names;
}

void SortWorldFileList(std::vector<std::string>& names) {
    const auto firstCharacter = [](const std::string& name) {
        return name.empty() ? static_cast<signed char>(0) : static_cast<signed char>(name[0]);
    };
    // Ascending by first character alone; stable, so names sharing one keep the directory's order.
    std::stable_sort(names.begin(), names.end(),
                     [&](const std::string& left, const std::string& right) {
                         return firstCharacter(left) < firstCharacter(right);
                     });
}

void ShowIntroPopup() {
    ShowPopupWithWorldList(introPopupOpen);
}

void ShowOpenPopup() {
    ShowPopupWithWorldList(openPopupOpen);
}

bool IsValidWorldName(const std::string& name) {
    return WorldNameRefusal(name).empty();
}

std::string WorldNameRefusal(const std::string& name) {
    if (name.empty()) return "Type a name for the world.";
    // Separators are refused so the name stays a single file in Worlds; ".." is refused anywhere,
    // so "a..b" fails too.
    if (name.find_first_of("/\\") != std::string::npos) {
        return "A world name cannot hold '/' or '\\': worlds are saved in assets/Worlds.";
    }
    if (name.find("..") != std::string::npos) return "A world name cannot hold \"..\".";
    return "";
}

std::string WorldPathFromName(const std::string& name) {
    // For example, "Level1" becomes the assets path followed by "/Worlds/Level1.world".
    return GetAssetsPath() + "/Worlds/" + name + ".world";
}

}  // namespace Editor
