/*
 * Drives the "Entity Info Window" with simulated clicks and key presses in a headless GUI. It then
 * checks the effects on the editor world, the selection, the dirty flag, the clipboard and the
 * archetype files. The fixture opens the window and works out screen points from the window's
 * position and the style metrics: two create buttons, the filter field, then one row per entity.
 * Click spreads each press over three frames, and SetFilter, ListedNames and ChooseRowAction are
 * all built on Click. If the viewer's drawing changes, Row and MenuItem must be kept in step with
 * it.
 */
#include <imgui_internal.h>

#include <filesystem>
#include <vector>

#include "apps/editor/Clipboard.h"
#include "apps/editor/EditorTestFixture.h"
#include "apps/editor/EntityViewer.h"
#include "apps/editor/Selection.h"
#include "apps/editor/WindowRegistry.h"
#include "apps/editor/WorldDocument.h"
#include "engine/core/LocalToWorldMatrix.h"
#include "engine/core/Scale.h"
#include "engine/graphics/Renderer.h"

namespace {

// These are the key indices used in io.KeysDown. The constructor maps the GUI's Backspace and
// Delete keys to them, so setting these entries edits the focused text field.
constexpr int backspaceKey = 259;
constexpr int deleteKey = 261;

// The entity list alone in the editor's interface, clicked where its widgets lie: two buttons,
// the filter line, then one row per listed entity.
class EntityViewerTest : public EditorTest {
protected:
    // Two frames after opening, so the window exists and has a position before ContentStart looks
    // it up by title.
    EntityViewerTest() {
        ImGui::GetIO().KeyMap[ImGuiKey_Backspace] = backspaceKey;
        ImGui::GetIO().KeyMap[ImGuiKey_Delete] = deleteKey;
        Editor::OpenWindow("EntityViewer");
        Frame();
        Frame();
    }

    // The content's top-left corner: the window position plus the window padding, below a title
    // bar one frame height tall.
    static ImVec2 ContentStart() {
        const ImGuiWindow* window = ImGui::FindWindowByName("Entity Info Window");
        const ImGuiStyle& style = ImGui::GetStyle();
        return ImVec2(window->Pos.x + style.WindowPadding.x,
                      window->Pos.y + ImGui::GetFrameHeight() + style.WindowPadding.y);
    }
    // The centre height of the line-th line of frame-high widgets.
    static float WidgetLine(int line) {
        return ContentStart().y +
               line * (ImGui::GetFrameHeight() + ImGui::GetStyle().ItemSpacing.y) +
               ImGui::GetFrameHeight() / 2.0f;
    }
    // Points 20 pixels in from the content's left edge, so the click lands inside the widget
    // rather than on its border.
    static ImVec2 Button(int line) { return ImVec2(ContentStart().x + 20.0f, WidgetLine(line)); }
    static ImVec2 FilterField() { return Button(2); }
    static ImVec2 Row(int index) {
        const float rows = WidgetLine(3) - ImGui::GetFrameHeight() / 2.0f;
        const float step = ImGui::GetTextLineHeightWithSpacing();
        return ImVec2(ContentStart().x + 20.0f, rows + index * step + step / 2.0f - 2.0f);
    }
    // The index-th item of a menu opened at the mouse position at.
    static ImVec2 MenuItem(ImVec2 at, int index) {
        const float step = ImGui::GetTextLineHeightWithSpacing();
        // For example, item 2 lies at at.y + padding + 2·step + 6. The 6 pixels put the point
        // inside the item's line rather than on its upper edge.
        return ImVec2(at.x + 25.0f, at.y + ImGui::GetStyle().WindowPadding.y + index * step + 6.0f);
    }

    // The first frame only moves the mouse, so the widget is hovered. The second presses the
    // button with the modifiers held, and the third releases it. The modifiers are cleared
    // afterwards so they cannot affect later clicks.
    static void Click(ImVec2 at, int button = 0, bool ctrl = false, bool shift = false) {
        ImGuiIO& io = ImGui::GetIO();
        io.MousePos = at;
        Frame();
        io.KeyCtrl = ctrl;
        io.KeyShift = shift;
        io.MouseDown[button] = true;
        Frame();
        io.MouseDown[button] = false;
        Frame();
        io.KeyCtrl = io.KeyShift = false;
    }

    static void SetFilter(const std::string& text) {
        ImGuiIO& io = ImGui::GetIO();
        Click(FilterField());
        // The click put the text cursor somewhere in the old text: both sides of it go.
        for (int press = 0; press < 24; ++press) {
            for (int key : {backspaceKey, deleteKey}) {
                io.KeysDown[key] = true;
                Frame();
                io.KeysDown[key] = false;
                Frame();
            }
        }
        // The queued characters reach the field on the next frame.
        io.AddInputCharactersUTF8(text.c_str());
        Frame();
        // Leaves the field through a click on empty space below the list.
        Click(Row(20));
    }

    // The names of the listed rows, found by selecting each in turn.
    static std::vector<std::string> ListedNames() {
        std::vector<std::string> names;
        // Rows are read until a click selects nothing, which means the click fell below the last
        // row. At most 12 rows are read.
        for (int index = 0; index < 12; ++index) {
            Editor::ClearSelection();
            Click(Row(index));
            if (Editor::GetSelection().empty()) break;
            names.push_back(EntityViewer::ShownName(EditorWorld(), Editor::GetSelectedEntity()));
        }
        // Callers always get an empty selection back.
        Editor::ClearSelection();
        return names;
    }

    // Right-clicks the row and chooses the menu item: 0 Delete, 1 Copy, 2 Paste, 3 Archive.
    static void ChooseRowAction(int row, int item) {
        // A right-click opens the row's context menu at the mouse position. The left-click then
        // picks the item at the offset MenuItem computes from that same point.
        Click(Row(row), 1);
        Click(MenuItem(Row(row), item));
    }
};

TEST_F(EntityViewerTest, RowsShowNamesOrNoNameWithTheIdAndFollowTheFilter) {
    World& world = EditorWorld();
    AddEntity("Player", {0, 0, 0});
    world.CreateEntity();
    AddEntity("Knight", {0, 0, 0});
    AddEntity("Knight", {0, 0, 0});
    AddEntity("NoName 1", {0, 0, 0});
    // Entity 1 is the unnamed entity, shown as "NoName 1". The entity actually named "NoName 1"
    // keeps that name, so two rows read the same.
    EXPECT_EQ(EntityViewer::ShownName(world, Entity(1)), "NoName 1");

    struct Case {
        const char* filter;
        std::vector<std::string> names;
    };
    // An empty filter lists everything in id order, and the second "Knight" is shown as "Knight
    // (1)". "-" excludes matches, and a comma-separated filter lists what matches any of its
    // parts.
    const Case cases[] = {
        {"", {"Player", "NoName 1", "Knight", "Knight (1)", "NoName 1"}},
        {"Kni", {"Knight", "Knight (1)"}},
        {"-Knight", {"Player", "NoName 1", "NoName 1"}},
        {"Player,(1)", {"Player", "Knight (1)"}},
        {"Nobody", {}},
    };
    for (const Case& test : cases) {
        SetFilter(test.filter);
        EXPECT_EQ(ListedNames(), test.names) << '"' << test.filter << '"';
    }
}

TEST_F(EntityViewerTest, ClicksSelectAndControlShiftClicksAddToTheSelection) {
    const Entity first = AddEntity("First", {0, 0, 0});
    const Entity second = AddEntity("Second", {0, 0, 0});
    Click(Row(1));
    EXPECT_EQ(Editor::GetSelection(), std::vector<Entity>{second});
    // Ctrl+Shift+click appends the clicked entity, keeping the earlier one first.
    Click(Row(0), 0, true, true);
    EXPECT_EQ(Editor::GetSelection(), (std::vector<Entity>{second, first}));
    // Ctrl alone replaces the selection with the clicked entity.
    Click(Row(0), 0, true, false);
    EXPECT_EQ(Editor::GetSelection(), std::vector<Entity>{first});
    EXPECT_FALSE(Editor::dirty) << "selecting is no edit";
}

TEST_F(EntityViewerTest, CreateButtonsMakeASelectedEntityAndMarkTheDocument) {
    World& world = EditorWorld();
    Click(Button(0));
    const Entity plain = Editor::GetSelectedEntity();
    ASSERT_TRUE(plain.IsValid());
    EXPECT_NE(world.GetComponent<Position>(plain), nullptr);
    EXPECT_EQ(world.GetComponent<Scale>(plain), nullptr);
    EXPECT_TRUE(Editor::dirty);

    // Resetting the flag makes the next check measure the square button alone.
    Editor::dirty = false;
    Click(Button(1));
    const Entity square = Editor::GetSelectedEntity();
    ASSERT_NE(square, plain);
    EXPECT_EQ(world.GetComponent<Position>(square)->value, glm::vec3(0));
    EXPECT_EQ(world.GetComponent<Scale>(square)->value, glm::vec3(1));
    EXPECT_NE(world.GetComponent<LocalToWorldMatrix>(square), nullptr);
    EXPECT_EQ(world.GetComponent<Renderer>(square)->GetMeshCount(), 1u);
    EXPECT_TRUE(Editor::dirty) << "a new entity is an unsaved change";
    // Both new entities are unnamed, so they are listed as NoName followed by their ids, 0 and 1.
    EXPECT_EQ(ListedNames(), (std::vector<std::string>{"NoName 0", "NoName 1"}));
}

// Delete on a row outside the selection removes that entity alone; on a selected row it removes
// the whole selection, which is emptied.
TEST_F(EntityViewerTest, DeleteRemovesThePointedEntityOrTheWholeSelectionItBelongsTo) {
    World& world = EditorWorld();
    const Entity a = AddEntity("A", {0, 0, 0});
    const Entity b = AddEntity("B", {0, 0, 0});
    const Entity c = AddEntity("C", {0, 0, 0});
    Editor::SelectEntity(a);
    Editor::AddToSelection(b);

    // Row 2 is C, which is outside the selection {A, B}. Only C goes, and the selection is left as
    // it was.
    ChooseRowAction(2, 0);
    // The removal is checked after an editor-systems update.
    world.UpdateEditorSystems();
    EXPECT_TRUE(Editor::dirty);
    EXPECT_EQ(world.GetEntityName(c), "");
    EXPECT_EQ(world.GetEntityByName("A"), a);
    EXPECT_EQ(Editor::GetSelection(), (std::vector<Entity>{a, b}));

    // With C gone, row 1 is B, which is selected, so Delete removes both A and B.
    ChooseRowAction(1, 0);
    world.UpdateEditorSystems();
    EXPECT_FALSE(world.GetEntityByName("A").IsValid());
    EXPECT_FALSE(world.GetEntityByName("B").IsValid());
    EXPECT_TRUE(Editor::GetSelection().empty());
}

TEST_F(EntityViewerTest, CopyAndPasteOnRowsAndIntoANewEntityOverEmptySpace) {
    World& world = EditorWorld();
    const Entity source = AddEntity("Crate", {4, 5, 0});
    world.AddComponent<Scale>(source)->value = glm::vec3(2);
    const Entity target = AddEntity("Target", {0, 0, 0});

    // Copy on the Crate row, then Paste on the Target row, which takes Crate's Position and Scale.
    ChooseRowAction(0, 1);
    ASSERT_TRUE(Editor::HasClipboard());
    ChooseRowAction(1, 2);
    EXPECT_EQ(world.GetComponent<Position>(target)->value, glm::vec3(4, 5, 0));
    EXPECT_EQ(world.GetComponent<Scale>(target)->value, glm::vec3(2));
    EXPECT_TRUE(Editor::dirty);

    // Below the rows: the window's own menu pastes into a new, selected entity.
    const ImVec2 empty = Row(6);
    // Right-clicking below the last row opens the window's own menu. Its item 0 pastes into a new
    // entity and selects it.
    Click(empty, 1);
    Click(MenuItem(empty, 0));
    const Entity pasted = Editor::GetSelectedEntity();
    ASSERT_TRUE(pasted.IsValid());
    EXPECT_NE(pasted, source);
    EXPECT_NE(pasted, target);
    EXPECT_EQ(world.GetComponent<Position>(pasted)->value, glm::vec3(4, 5, 0));
    // rfind with a start position of 0 is a prefix test: the pasted entity's name must begin with
    // "Crate".
    EXPECT_EQ(world.GetEntityName(pasted).rfind("Crate", 0), 0u);
}

// Archive stores the entity under its shown name as the engine's archiving does: a name that
// could leave the archetype folder is refused and writes nothing.
TEST_F(EntityViewerTest, ArchiveWritesTheEntityAsAnArchetypeUnlessItsNameLeavesTheFolder) {
    // The archetype folder has to exist before anything can be written into it.
    std::filesystem::create_directories("assets/Archetype");
    World& world = EditorWorld();
    world.AddComponent<Scale>(AddEntity("Barrel", {1, 2, 0}))->value = glm::vec3(3);
    AddEntity("../Escape", {0, 0, 0});

    ChooseRowAction(0, 3);
    ASSERT_TRUE(std::filesystem::exists("assets/Archetype/Barrel.arch"));
    Archetype barrel = world.GetArchetype("Barrel");
    ASSERT_NE(barrel.Find(rttr::type::get<Scale>()), nullptr);
    EXPECT_EQ(barrel.Find(rttr::type::get<Scale>())->get_value<Scale>().value, glm::vec3(3));

    // Draining the log first means only the refused attempt's message is searched.
    TakeLogText();
    ChooseRowAction(1, 3);
    EXPECT_NE(TakeLogText().find("cannot name a file"), std::string::npos);
    // Neither the resolved path nor the unresolved one may exist.
    EXPECT_FALSE(std::filesystem::exists("assets/Escape.arch"));
    EXPECT_FALSE(std::filesystem::exists("assets/Archetype/../Escape.arch"));
}

}  // namespace
