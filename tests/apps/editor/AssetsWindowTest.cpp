/*
 * Tests the assets window: the static Scan over a folder tree, the rows it draws and drags, the
 * filter, and deleting an archetype. The GUI tests drive a headless ImGui by setting the mouse
 * position and buttons and running whole frames. They find rows by working out screen positions
 * from the window's position and the style, so they depend on the layout Line describes. The
 * Sorted helpers turn the scan's deques into sorted vectors, so the expectations do not depend on
 * the order the directory is walked.
 */
#include <imgui_internal.h>

#include <algorithm>
#include <filesystem>
#include <utility>
#include <vector>

#include "apps/editor/AssetsWindow.h"
#include "apps/editor/EditorTestFixture.h"
#include "apps/editor/WindowRegistry.h"

namespace {

namespace fs = std::filesystem;

// Copies the list into a vector and sorts it, since the scan lists files in directory-iteration
// order, which the filesystem does not fix.
std::vector<std::string> Sorted(const std::deque<std::string>& list) {
    std::vector<std::string> sorted(list.begin(), list.end());
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

// Flattens each archetype to a (name, path) pair, so std::sort orders by name and then by path,
// and EXPECT_EQ can compare the result with a literal list.
std::vector<std::pair<std::string, std::string>> Sorted(
    const std::deque<AssetsWindow::ArchetypeFile>& list) {
    std::vector<std::pair<std::string, std::string>> sorted;
    for (const auto& archetype : list) sorted.emplace_back(archetype.name, archetype.path);
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

class AssetsWindowTest : public EditorTest {
protected:
    // Makes the parent folders first, so a file can be placed at any depth of the tree.
    static void Touch(const std::string& path) {
        fs::create_directories(fs::path(path).parent_path());
        WriteText(path, "{}");
    }

    // The window alone in the editor's interface: two frame-high lines (filter, reload), then
    // text-high lines: the "Textures" node, its rows, the "Archetypes" node, its rows.
    static ImVec2 Line(int textLine) {
        const ImGuiWindow* window = ImGui::FindWindowByName("Assets");
        const ImGuiStyle& style = ImGui::GetStyle();
        const float frameLine = ImGui::GetFrameHeight() + style.ItemSpacing.y;
        const float top = window->Pos.y + ImGui::GetFrameHeight() + style.WindowPadding.y;
        // The 40 pixels take x past a tree node's arrow and indent, so the point falls on the
        // row's label.
        return ImVec2(window->Pos.x + style.WindowPadding.x + 40.0f,
                      top + 2 * frameLine + textLine * ImGui::GetTextLineHeightWithSpacing() +
                          ImGui::GetTextLineHeight() / 2.0f);
    }

    // The mouse moves in its own frame so the item under it is hovered before the press; the press
    // and release frames then make a full click.
    static void Click(ImVec2 at, int button = 0) {
        ImGuiIO& io = ImGui::GetIO();
        io.MousePos = at;
        Frame();
        io.MouseDown[button] = true;
        Frame();
        io.MouseDown[button] = false;
        Frame();
    }

    // Drags from the line a little way and tells the payload's type and text ("" when no drag
    // started there), then lets go over nothing.
    static std::pair<std::string, std::string> DragFrom(int textLine) {
        ImGuiIO& io = ImGui::GetIO();
        io.MousePos = Line(textLine);
        Frame();
        io.MouseDown[0] = true;
        Frame();
        // After the press, a 30-pixel move is past ImGui's drag threshold, so a drag source can
        // start; two frames after the move let it submit its payload before it is read.
        io.MousePos.x += 30.0f;
        Frame();
        Frame();
        std::pair<std::string, std::string> sent;
        if (const ImGuiPayload* payload = ImGui::GetDragDropPayload()) {
            // The payload bytes are read as a C string, so the source's text must carry its
            // terminating zero.
            sent = {payload->DataType, static_cast<const char*>(payload->Data)};
        }
        // Letting go over no target ends the drag, so the next DragFrom starts clean.
        io.MouseDown[0] = false;
        Frame();
        return sent;
    }

    // Two frames, so the window exists and is laid out before any test reads its position.
    static void OpenWindow() {
        Editor::OpenWindow("AssetsWindow");
        Frame();
        Frame();
    }
};

// Images match by extension with case kept, so Loud.PNG and readme.txt are left out.
// Door.arch.arch is named "Door", Knight.arch.bak is left out, and Prop.arch is found outside the
// Archetype folder.
TEST_F(AssetsWindowTest, ScanListsImagesByPathAndArchetypesByNameFromEveryFolder) {
    for (const char* file :
         {"assets/Art/Crate.png", "assets/Art/Loud.PNG", "assets/Art/Tiles/Floor.jpeg",
          "assets/Art/Tiles/Wall.jpg", "assets/Art/readme.txt", "assets/Archetype/Knight.arch",
          "assets/Archetype/Knight.arch.bak", "assets/Archetype/Door.arch.arch",
          "assets/Other/Prop.arch"}) {
        Touch(file);
    }
    const AssetsWindow::Listing listing = AssetsWindow::Scan("assets");
    EXPECT_EQ(Sorted(listing.textures),
              (std::vector<std::string>{"assets/Art/Crate.png", "assets/Art/Tiles/Floor.jpeg",
                                        "assets/Art/Tiles/Wall.jpg"}));
    EXPECT_EQ(Sorted(listing.archetypes), (std::vector<std::pair<std::string, std::string>>{
                                              {"Door", "assets/Archetype/Door.arch.arch"},
                                              {"Knight", "assets/Archetype/Knight.arch"},
                                              {"Prop", "assets/Other/Prop.arch"}}));
}

// What cannot be read is logged and the rest is still listed.
TEST_F(AssetsWindowTest, ScanLogsWhatItCannotReadAndKeepsTheRest) {
    // Drains the log, so the following find sees only what this scan wrote.
    TakeLogText();
    EXPECT_TRUE(AssetsWindow::Scan("missing").textures.empty());
    EXPECT_NE(TakeLogText().find("Assets: cannot read \"missing\""), std::string::npos);

    Touch("assets/Art/Crate.png");
    // A link to a file that does not exist: the scan must log it by name and still list Crate.png.
    fs::create_symlink("assets/Art/Gone.png", "assets/Art/Broken.png");
    Touch("assets/Archetype/Knight.arch");
    const AssetsWindow::Listing listing = AssetsWindow::Scan("assets");
    EXPECT_EQ(Sorted(listing.textures), std::vector<std::string>{"assets/Art/Crate.png"});
    EXPECT_EQ(listing.archetypes.size(), 1u);
    EXPECT_NE(TakeLogText().find("Broken.png"), std::string::npos);
}

TEST_F(AssetsWindowTest, RowsDragTheirPathOrNameUnderTheFilter) {
    Touch("assets/Art/Crate.png");
    Touch("assets/Archetype/Crate.arch");
    Touch("assets/Archetype/Knight.arch");
    OpenWindow();
    Click(Line(0));
    // Textures: one row; the "Archetypes" node follows it.
    Click(Line(2));
    EXPECT_EQ(DragFrom(1),
              (std::pair<std::string, std::string>{"Texture_QS", "assets/Art/Crate.png"}));
    const auto second = DragFrom(4);
    EXPECT_EQ(second.first, "Archetype_QS");
    EXPECT_TRUE(second.second == "Knight" || second.second == "Crate") << second.second;

    // The filter keeps the entries of both lists that hold its term.
    Click(ImVec2(Line(0).x, Line(0).y - 2 * (ImGui::GetFrameHeight() + 4.0f)));
    // The click above lands two frame lines over the first text line (frame height plus 4 for the
    // item spacing), which is the filter box. With this text only the Crate texture and the Crate
    // archetype stay in view, as the drags below check.
    ImGui::GetIO().AddInputCharactersUTF8("-Knight");
    Frame();
    Click(Line(12));
    EXPECT_EQ(DragFrom(1).second, "assets/Art/Crate.png");
    EXPECT_EQ(DragFrom(3), (std::pair<std::string, std::string>{"Archetype_QS", "Crate"}));
    EXPECT_EQ(DragFrom(4).first, "");
}

TEST_F(AssetsWindowTest, DeleteRemovesTheArchetypeFileAndTheRowAtTheNextFrame) {
    Touch("assets/Archetype/Knight.arch");
    OpenWindow();
    Click(Line(0));
    Click(Line(1));
    ASSERT_EQ(DragFrom(2).second, "Knight");

    // Button 1 is a right-click on the row. The next click lands on the menu item placed one
    // padding and half a text height below it.
    Click(Line(2), 1);
    Click(ImVec2(Line(2).x + 10.0f,
                 Line(2).y + ImGui::GetStyle().WindowPadding.y + ImGui::GetTextLineHeight() / 2));
    // The file goes at once, but the row is still drawn from this frame's listing until the next
    // frame.
    EXPECT_FALSE(fs::exists("assets/Archetype/Knight.arch"));
    Frame();
    EXPECT_EQ(DragFrom(2).first, "");
    // Deleting a file that is gone already is no error.
    EXPECT_TRUE(AssetsWindow::DeleteArchetypeFile({"Knight", "assets/Archetype/Knight.arch"}));
}

}  // namespace
