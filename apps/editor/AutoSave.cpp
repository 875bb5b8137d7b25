/*
 * Implements autosave timing, naming, writing and recovery on the editor's shared state.
 * AutoSaveWhenDue checks play mode, the dirty and changedSinceAutoSave flags and the interval,
 * then calls WriteAutoSave, which saves the editor world under AutoSaveFileName's name.
 * WorldPathOfAutoSave undoes that naming by stripping the suffix and six stamp fields, and
 * RecoverAutoSave uses it to set the document path.
 */
#include "apps/editor/AutoSave.h"

#include <imgui.h>

#include <array>
#include <cstdio>
#include <filesystem>

#include "apps/editor/EditorFolders.h"
#include "apps/editor/EditorState.h"
#include "apps/editor/WorldDocument.h"
#include "engine/core/Log.h"
#include "engine/graphics/WorldFile.h"

namespace Editor {

namespace {

// strftime's names follow the C library's locale; the stamp is always English.
std::string TimeStamp(std::time_t now) {
    static const char* const days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::tm local{};
    // Uses the POSIX localtime_r, which fills local.
    localtime_r(&now, &local);
    std::array<char, 64> text{};
    std::snprintf(text.data(), text.size(), "%s_%s_%02d_%04d_%02d_%02d", days[local.tm_wday],
                  months[local.tm_mon], local.tm_mday, local.tm_year + 1900, local.tm_hour,
                  local.tm_min);
    return text.data();
}

}  // namespace

void AutoSaveWhenDue() {
    if (playMode || !dirty || !changedSinceAutoSave) return;
    const double now = ImGui::GetTime();
    // The time must be strictly past the interval: exactly 300 seconds later is not yet due.
    if (now <= lastAutoSaveTime + autoSaveInterval) return;
    // Stamped before writing, so a failed write waits another interval instead of retrying every
    // frame while changedSinceAutoSave stays set.
    lastAutoSaveTime = now;
    if (WriteAutoSave(currentWorldPath, std::time(nullptr))) changedSinceAutoSave = false;
}

std::string AutoSaveFileName(const std::string& worldPath, std::time_t now) {
    const std::string base =
        worldPath.empty() ? std::string(autoSaveFolder) + "untitled" : worldPath;
    return base + "_" + TimeStamp(now) + ".world.AutoSave";
}

bool WriteAutoSave(const std::string& worldPath, std::time_t now) {
    // The folder is made only for untitled worlds; the others are saved beside their own file.
    if (worldPath.empty() && (!CreateEditorFolder() || !EnsureFolder(autoSaveFolder))) {
        return false;
    }
    const std::string path = AutoSaveFileName(worldPath, now);
    if (SaveWorldFile(GetWorld(), path)) return true;
    Log(3, "Editor Error: The autosave \"%s\" could not be written.", path.c_str());
    return false;
}

std::string WorldPathOfAutoSave(const std::string& autoSavePath) {
    const std::string suffix = ".world.AutoSave";
    if (autoSavePath.size() <= suffix.size() ||
        autoSavePath.compare(autoSavePath.size() - suffix.size(), suffix.size(), suffix) != 0) {
        return "";
    }
    // The stamp "_Mon_Jun_03_2024_10_07" is six fields, each led by '_'.
    std::size_t stampStart = autoSavePath.size() - suffix.size();
    // Only six underscores are stripped, so a world named "my_level" keeps its own underscore.
    for (int field = 0; field < 6; ++field) {
        // Guards stampStart - 1 against wrapping below zero.
        if (stampStart == 0) return "";
        stampStart = autoSavePath.rfind('_', stampStart - 1);
        if (stampStart == std::string::npos) return "";
    }
    const std::filesystem::path worldPath = autoSavePath.substr(0, stampStart);
    const bool hadNoFile =
        worldPath.filename() == "untitled" && worldPath.parent_path().filename() == "AutoSaves";
    // generic_string gives forward slashes whatever the platform.
    return hadNoFile ? "" : worldPath.generic_string();
}

bool RecoverAutoSave(const std::string& autoSavePath) {
    if (!LoadWorld(autoSavePath)) return false;
    currentWorldPath = WorldPathOfAutoSave(autoSavePath);
    // Nothing of the recovered world is in its file yet.
    dirty = false;
    MarkDirty();
    return true;
}

}  // namespace Editor
