/*
 * Creates and removes the editor's working folders through the std::filesystem overloads that
 * report into a std::error_code instead of throwing, so every failure becomes one logged error and
 * a false result.
 */
#include "apps/editor/EditorFolders.h"

#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"

namespace Editor {

bool EnsureFolder(const std::string& folder) {
    std::error_code error;
    if (std::filesystem::is_directory(folder, error)) return true;
    // create_directory makes one level only: "Editor/Temp/" cannot be made until "Editor/" exists,
    // so CreateEditorFolder has to succeed before CreateTempFolder can.
    std::filesystem::create_directory(folder, error);
    if (error) {
        Log(3, "Editor Error: Cannot create the folder \"%s\": %s", folder.c_str(),
            error.message().c_str());
        return false;
    }
    return true;
}

bool CreateEditorFolder() {
    return EnsureFolder(editorFolder);
}

bool CreateTempFolder() {
    return EnsureFolder(tempFolder);
}

bool RemoveTempFolder() {
    std::error_code error;
    // A folder that is already missing is no error: remove_all then removes nothing and the call
    // returns true.
    std::filesystem::remove_all(tempFolder, error);
    if (error) {
        Log(3, "Editor Error: Cannot remove the folder \"%s\": %s", tempFolder,
            error.message().c_str());
        return false;
    }
    return true;
}

}  // namespace Editor
