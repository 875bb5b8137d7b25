#pragma once

// The editor's open dialog: a modal GUI popup listing the folders and the files that pass a filter
// in one folder, with the parent folder, a typed path, "OK" and "Cancel". It stands in for a native
// dialog; unlike one it does not block: Open requests it, and Draw, called every frame from the
// place that requested it, reports the answer.

#include <filesystem>
#include <string>
#include <vector>

class FileBrowser {
public:
    enum class Result { Pending, Chosen, Cancelled };

    // Shows the folder defaultPath. filterList holds comma-separated endings without their dot
    // ("world.AutoSave"); a file is listed when its name ends with "." and one of them. An empty
    // list shows every file.
    void Open(const std::string& filterList, const std::string& defaultPath);
    bool IsOpen() const { return open; }
    // Draws the popup while open; Chosen once with the path of an existing file, Cancelled once.
    Result Draw();
    const std::string& GetChosenPath() const { return chosenPath; }

    // The file passes one of the filter's endings.
    static bool PassesFilter(const std::string& fileName, const std::vector<std::string>& filters);
    static std::vector<std::string> SplitFilterList(const std::string& filterList);

    const std::filesystem::path& GetFolder() const { return folder; }
    const std::vector<std::string>& GetFolders() const { return folders; }
    const std::vector<std::string>& GetFiles() const { return files; }

    // Lists the folder; an unreadable folder is logged and leaves the lists empty.
    void ShowFolder(const std::filesystem::path& newFolder);
    void SetTypedPath(const std::string& path) { typedPath = path; }
    // What OK does with the typed path: a folder is shown, an existing file is chosen; anything
    // else is logged and the dialog stays.
    Result Confirm();

private:
    // True when an entry was double-clicked.
    bool DrawEntries();
    bool DrawEntry(const std::string& label, const std::string& path);
    Result Finish(Result result);

    std::filesystem::path folder;
    std::vector<std::string> filters;
    std::vector<std::string> folders;
    std::vector<std::string> files;
    std::string typedPath;
    std::string chosenPath;
    bool open = false;
    bool requestPopup = false;
};
