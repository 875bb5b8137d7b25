/*
 * Builds and draws the asset browser. Scan walks the folder through ScanFolder and AddFile into a
 * Listing of texture paths and archetype name/path pairs. Draw rebuilds that listing only while
 * the rescan flag is set, then draws two tree nodes. Their rows must pass the shared text filter
 * and become drag sources through SendPayload. A row's context menu deletes its file and sets
 * rescan, so the next Draw walks the folder again.
 */
#include "apps/editor/AssetsWindow.h"

#include <filesystem>
#include <rttr/registration>
#include <system_error>

#include "engine/core/AssetsPath.h"
#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace {

const char* const title = "Assets";

// Payload type names; a drop target must accept these exact strings.
const char* const texturePayload = "Texture_QS";
const char* const archetypePayload = "Archetype_QS";
const char* const archetypeExtension = ".arch";

bool IsImageExtension(const std::string& extension) {
    // The comparison is case-sensitive: "photo.PNG" is not listed.
    return extension == ".jpg" || extension == ".png" || extension == ".jpeg";
}

void AddFile(const fs::path& path, AssetsWindow::Listing& listing) {
    const std::string extension = path.extension().string();
    if (IsImageExtension(extension)) {
        listing.textures.push_back(path.string());
    } else if (extension == archetypeExtension) {
        // The name runs up to the first ".arch": "tree.arch" gives find = 4 and the name "tree".
        const std::string fileName = path.filename().string();
        listing.archetypes.push_back(
            {fileName.substr(0, fileName.find(archetypeExtension)), path.string()});
    }
}

void LogWalkError(const std::string& what, const std::error_code& error) {
    Log(3, "Assets: cannot read \"%s\": %s", what.c_str(), error.message().c_str());
}

// Depth first, entries in the order the file system yields them. Links to folders are not
// entered, so a link cannot lead the walk round in a circle. A folder that cannot be read is
// logged and skipped; the walk goes on with the rest.
void ScanFolder(const fs::path& folder, AssetsWindow::Listing& listing) {
    std::error_code error;
    fs::directory_iterator entry(folder, error);
    // increment(error) reports failures through error instead of throwing, and any error ends this
    // folder's loop.
    for (; !error && entry != fs::directory_iterator(); entry.increment(error)) {
        std::error_code statusError;
        if (entry->is_directory(statusError) && !entry->is_symlink()) {
            ScanFolder(entry->path(), listing);
        } else if (entry->is_regular_file(statusError)) {
            AddFile(entry->path(), listing);
        }
        // A failed status check is logged with the entry's path, and the walk moves on to the next
        // entry.
        if (statusError) LogWalkError(entry->path().string(), statusError);
    }
    // The entries read before the failure stay in the listing.
    if (error) LogWalkError(folder.string(), error);
}

void SendPayload(const char* type, const std::string& text, const char* tooltip) {
    if (!ImGui::BeginDragDropSource()) return;
    // The size includes the terminating null, which PayloadText stops at.
    ImGui::SetDragDropPayload(type, text.c_str(), text.size() + 1);
    ImGui::TextUnformatted(tooltip);
    ImGui::EndDragDropSource();
}

}  // namespace

// "%s" keeps the title from being read as a format string.
AssetsWindow::AssetsWindow() : EditorWindowBlocks("%s", title) {}

AssetsWindow::Listing AssetsWindow::Scan(const std::string& folder) {
    Listing listing;
    ScanFolder(folder, listing);
    return listing;
}

bool AssetsWindow::DeleteArchetypeFile(const ArchetypeFile& archetype) {
    std::error_code error;
    fs::remove(archetype.path, error);
    if (!error) return true;
    Log(3, "Assets: cannot delete \"%s\": %s", archetype.path.c_str(), error.message().c_str());
    return false;
}

void AssetsWindow::Draw() {
    filter.Draw("Filter (inc,-exc)");
    // rescan starts true, so the first Draw walks the folder.
    if (rescan) {
        listing = Scan(GetAssetsPath());
        rescan = false;
    }
    // Only sets the flag: this frame still draws the old listing.
    if (ImGui::Button("Reload Assets")) rescan = true;
    DrawTextures();
    DrawArchetypes();
}

void AssetsWindow::DrawTextures() {
    if (!ImGui::TreeNode("Textures")) return;
    ImGui::Indent();
    for (const std::string& texture : listing.textures) {
        // Textures are filtered by their full path, archetypes by their name alone.
        if (!filter.PassFilter(texture.c_str())) continue;
        ImGui::Selectable(texture.c_str());
        SendPayload(texturePayload, texture, "Texture");
    }
    ImGui::Unindent();
    ImGui::TreePop();
}

void AssetsWindow::DrawArchetypes() {
    if (!ImGui::TreeNode("Archetypes")) return;
    ImGui::Indent();
    for (const ArchetypeFile& archetype : listing.archetypes) {
        if (filter.PassFilter(archetype.name.c_str())) DrawArchetypeRow(archetype);
    }
    ImGui::Unindent();
    ImGui::TreePop();
}

void AssetsWindow::DrawArchetypeRow(const ArchetypeFile& archetype) {
    // Two folders may hold archetypes of one name: the path keeps their rows apart.
    ImGui::PushID(archetype.path.c_str());
    ImGui::Selectable(archetype.name.c_str());
    // The popup ID is built from the name inside the path's ID scope, so same-named rows get
    // separate menus.
    const std::string menu = "Dropdown" + archetype.name;
    if (ImGui::IsItemHovered() && ImGui::IsMouseClicked(ImGuiMouseButton_Right)) {
        ImGui::OpenPopup(menu.c_str());
    }
    SendPayload(archetypePayload, archetype.name, ("Archetype: " + archetype.name).c_str());
    if (ImGui::BeginPopup(menu.c_str())) {
        if (ImGui::Selectable("Delete")) {
            // The result is ignored: a file that could not be deleted appears again after the
            // rescan.
            DeleteArchetypeFile(archetype);
            rescan = true;
        }
        ImGui::EndPopup();
    }
    ImGui::PopID();
}

RTTR_REGISTRATION {
    rttr::registration::class_<AssetsWindow>("AssetsWindow")(Editor::WindowTitleMetadata(title))
        .constructor<>();
}
