/*
 * Tests the folder helpers: making the Editor and Temp folders again succeeds, and removing Temp
 * takes its files with it but keeps Editor. A file standing where a folder goes makes the creators
 * return false and log instead of throwing.
 */
#include "apps/editor/EditorFolders.h"
#include "apps/editor/EditorTestFixture.h"

namespace {

using EditorFoldersTest = EditorTest;

TEST_F(EditorFoldersTest, FoldersAreMadeOnceAndTempGoesWithItsContents) {
    EXPECT_TRUE(std::filesystem::is_directory("Editor/Temp"));
    EXPECT_TRUE(Editor::CreateEditorFolder());
    WriteText("Editor/Temp/_temp_.tempw", "{}");
    // Temp holds a file here, so the removal must take the folder's contents too.
    EXPECT_TRUE(Editor::RemoveTempFolder());
    EXPECT_FALSE(std::filesystem::exists("Editor/Temp"));
    EXPECT_TRUE(std::filesystem::is_directory("Editor"));
}

TEST_F(EditorFoldersTest, FolderBlockedByAFileIsLoggedNotThrown) {
    std::filesystem::remove_all("Editor");
    WriteText("Editor", "a file where the folder goes");
    EXPECT_FALSE(Editor::CreateEditorFolder());
    EXPECT_FALSE(Editor::CreateTempFolder());
    EXPECT_TRUE(Contains(TakeLogText(), "Editor Error: Cannot create the folder \"Editor/\""));
}

}  // namespace
