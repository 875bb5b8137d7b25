#include <imgui.h>
#include <imgui_stdlib.h>

#include "apps/editor/Clipboard.h"
#include "apps/editor/EditorTestFixture.h"
#include "apps/editor/GuiInputQueue.h"
#include "apps/editor/Selection.h"
#include "apps/editor/Shortcuts.h"
#include "apps/editor/WorldDocument.h"
#include "engine/core/Input.h"

namespace {

class ShortcutsTest : public EditorTest {
protected:
    // Clicks into a text field, then presses the keys while it holds the keyboard.
    void TypeInTextField(std::initializer_list<int> keys, bool ctrl) {
        ImGuiIO& io = ImGui::GetIO();
        ImVec2 field;
        const auto drawWithField = [this, &field] {
            ImGui::SetNextWindowPos(ImVec2(400, 300));
            ImGui::Begin("Typing");
            ImGui::InputText("##Field", &text);
            const ImVec2 min = ImGui::GetItemRectMin();
            const ImVec2 max = ImGui::GetItemRectMax();
            field = ImVec2((min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f);
            ImGui::End();
            Editor::DrawInterface();
        };
        // The window takes its place over its first frames before it can be clicked.
        for (bool down : {false, false, true, false, false}) {
            io.MousePos = field;
            io.MouseDown[0] = down;
            HeadlessGui::DrawFrame(drawWithField);
        }
        ASSERT_TRUE(io.WantTextInput);
        for (int key : keys) io.KeysDown[key] = true;
        io.KeyCtrl = ctrl;
        HeadlessGui::DrawFrame(drawWithField);
        for (int key : keys) io.KeysDown[key] = false;
        io.KeyCtrl = false;
        HeadlessGui::DrawFrame(drawWithField);
    }

    std::string text;
};

TEST_F(ShortcutsTest, EntityKeysActOnlyWhileNoTextFieldHasTheKeyboard) {
    World& world = EditorWorld();
    const Entity entity = AddEntity("Target", {0, 0, 0});
    Editor::SelectEntity(entity);

    TypeInTextField({Editor::KeyC}, true);
    EXPECT_FALSE(Editor::HasClipboard());
    TypeInTextField({Editor::KeyDelete}, false);
    world.Update();
    EXPECT_TRUE(world.GetEntityByName("Target").IsValid());
    EXPECT_FALSE(Editor::dirty);

    // The field is gone: the keyboard is the editor's again.
    Frame();
    PressKeys({Editor::KeyC}, true, false);
    EXPECT_TRUE(Editor::HasClipboard());
    PressKeys({Editor::KeyV}, true, false);
    const Entity pasted = Editor::GetSelectedEntity();
    EXPECT_NE(pasted, entity);
    EXPECT_NE(world.GetComponent<Position>(pasted), nullptr);
    Editor::AddToSelection(entity);

    PressKeys({Editor::KeyDelete}, false, false);
    world.Update();
    EXPECT_FALSE(world.GetEntityByName("Target").IsValid());
    EXPECT_EQ(world.GetComponent<Position>(pasted), nullptr);
    EXPECT_TRUE(Editor::GetSelection().empty());
    EXPECT_TRUE(Editor::dirty);
}

TEST_F(ShortcutsTest, DocumentKeysRaiseTheirPopups) {
    PressKeys({Editor::KeyS}, true, false);
    EXPECT_TRUE(Editor::saveAsPopupOpen);
    Editor::saveAsPopupOpen = false;
    PressKeys({Editor::KeyS}, true, true);
    EXPECT_TRUE(Editor::saveAsPopupOpen);

    WriteText("assets/Worlds/Keep.world", "{}");
    PressKeys({Editor::KeyO}, true, false);
    EXPECT_TRUE(Editor::openPopupOpen);
    EXPECT_EQ(Editor::worldFileList, std::vector<std::string>{"Keep.world"});
}

// Through the path the window's key events take: the editor answers its chords, and the game
// playing in it reads none of their keys, neither in the frame of the press nor while they are
// held; the same keys pressed alone are the game's.
TEST_F(ShortcutsTest, ChordsTheEditorTakesNeverReachTheGame) {
    constexpr int Press = 1;
    constexpr int Release = 0;
    // One editor frame after the keys' events, as its frame loop runs it.
    const auto frameAfter = [](std::initializer_list<int> keys, int action) {
        for (int key : keys) {
            HandleKeyEvent(key, action, action == Press);
            Editor::GetGuiInputQueue().Key(key, action);
        }
        Editor::GetGuiInputQueue().FeedFrame(ImGui::GetIO());
        Frame();
    };
    const auto reachesTheGame = [](int key) { return IsKeyJustPressed(key) || IsKeyDown(key); };
    // Delete first: the popups the others raise hold the keyboard for their text fields.
    const struct {
        const char* chord;
        std::initializer_list<int> keys;
        bool* answered;
    } chords[] = {
        {"Delete", {Editor::KeyDelete}, &Editor::dirty},
        {"Ctrl+S", {Editor::KeyLeftControl, Editor::KeyS}, &Editor::saveAsPopupOpen},
        {"Ctrl+Shift+S",
         {Editor::KeyRightControl, Editor::KeyLeftShift, Editor::KeyS},
         &Editor::saveAsPopupOpen},
        {"Ctrl+O", {Editor::KeyLeftControl, Editor::KeyO}, &Editor::openPopupOpen},
        {"Shift+Escape", {Editor::KeyLeftShift, Editor::KeyEscape}, nullptr},
    };
    Editor::SelectEntity(AddEntity("Doomed", {0, 0, 0}));
    for (const auto& chord : chords) {
        SCOPED_TRACE(chord.chord);
        frameAfter(chord.keys, Press);
        if (chord.answered != nullptr) {
            EXPECT_TRUE(*chord.answered) << "the editor did not answer";
        }
        for (int frame = 0; frame < 3; ++frame) {
            for (int key : chord.keys) EXPECT_FALSE(reachesTheGame(key)) << key;
            EndInputFrame();
            frameAfter({}, Press);
        }
        frameAfter(chord.keys, Release);
        EndInputFrame();
        Editor::saveAsPopupOpen = Editor::openPopupOpen = false;
    }

    for (int key : {Editor::KeyS, Editor::KeyLeftShift, Editor::KeyEscape}) {
        frameAfter({key}, Press);
        EXPECT_TRUE(IsKeyJustPressed(key)) << key << " alone did not reach the game";
        EndInputFrame();
        EXPECT_TRUE(IsKeyDown(key)) << key << " held did not reach the game";
        frameAfter({key}, Release);
        EndInputFrame();
    }
}

TEST_F(ShortcutsTest, HeldKeysActOncePerPress) {
    World& world = EditorWorld();
    Editor::SelectEntity(AddEntity("Original", {0, 0, 0}));
    PressKeys({Editor::KeyC}, true, false);

    // Held for a second, far past the key-repeat delay.
    ImGuiIO& io = ImGui::GetIO();
    io.KeyCtrl = true;
    io.KeysDown[Editor::KeyV] = true;
    for (int frame = 0; frame < 60; ++frame) Frame();
    io.KeysDown[Editor::KeyV] = false;
    io.KeyCtrl = false;
    Frame();
    EXPECT_TRUE(world.GetEntityByName("Original (1)").IsValid());
    EXPECT_FALSE(world.GetEntityByName("Original (2)").IsValid());

    PressKeys({Editor::KeyV}, true, false);
    EXPECT_TRUE(world.GetEntityByName("Original (2)").IsValid()) << "a new press pastes again";
}

}  // namespace
