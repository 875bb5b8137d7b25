#pragma once

// The asset browser, the window titled "Assets": the image files (".png", ".jpg", ".jpeg") and the
// archetype files (".arch") found anywhere under "assets", under one text filter. Rows are drag
// sources for the scene view: a texture row sends its path ("Texture_QS"), an archetype row its
// name ("Archetype_QS"). An archetype row's menu deletes its file. The folder is walked when the
// window is first drawn and again after "Reload Assets" or a deletion, not in between.

#include <imgui.h>

#include <deque>
#include <string>

#include "apps/editor/EditorWindowBlocks.h"

class AssetsWindow : public EditorWindowBlocks {
public:
    struct ArchetypeFile {
        std::string name;
        std::string path;
    };

    struct Listing {
        std::deque<std::string> textures;
        std::deque<ArchetypeFile> archetypes;
    };

    AssetsWindow();

    void Draw() override;

    // Walks folder recursively in the order the file system yields it. A folder or entry that
    // cannot be read is logged and skipped: the listing holds whatever could be read.
    static Listing Scan(const std::string& folder);
    // Removes the archetype's file; a file already gone is not an error. Other failures are
    // logged and answered with false.
    static bool DeleteArchetypeFile(const ArchetypeFile& archetype);

    RTTR_ENABLE(EditorWindowBlocks)

private:
    void DrawTextures();
    void DrawArchetypes();
    void DrawArchetypeRow(const ArchetypeFile& archetype);

    bool rescan = true;
    Listing listing;
    ImGuiTextFilter filter;
};
