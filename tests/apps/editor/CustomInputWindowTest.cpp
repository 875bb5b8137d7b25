/*
 * Tests the custom input window: picking an action from its combo, waiting for a key to bind,
 * saving the layout and resetting a key. It also checks which codes count as keys and how a
 * malformed layout file is kept. Each test starts with every action bound to 65 plus its index,
 * saved to the layout file, and drives the window through a GuiDriver that draws only that window.
 * Key events go through HandleKeyEvent, with a frame between press and release.
 */
#include <GLFW/glfw3.h>

#include "apps/editor/CustomInputWindow.h"
#include "apps/editor/EditorTestFixture.h"
#include "apps/editor/GuiDriver.h"
#include "engine/core/Input.h"
#include "engine/core/InputAction.h"

namespace {

// The custom input window over the key layout of a fresh asset folder.
class CustomInputWindowTest : public EditorTest {
protected:
    // 65 + action starts at GLFW_KEY_A and gives each action its own code, so any changed binding
    // stands out.
    CustomInputWindowTest() : driver([this] { window.DrawWindow(); }) {
        std::filesystem::create_directories("assets/CustomKeys");
        for (int action = 0; action < TotalKeys; ++action) SetActionKey(action, 65 + action);
        SaveKeyLayout();
        driver.Frame();
    }

    static ImGuiWindow* Window() { return ImGui::FindWindowByName("Custom Inputs"); }
    bool Press(const char* button) {
        return driver.Click(GuiDriver::Id("Custom Inputs", {}, button), Window());
    }
    void PickAction(int action) {
        ASSERT_TRUE(Press("Action"));
        ImGuiWindow* popup = GuiDriver::TopPopup();
        ASSERT_NE(popup, nullptr);
        // The combo scopes each entry by its index.
        const ImGuiID scope = GuiDriver::Scoped(popup->ID, action);
        // The entry is hashed from the action's name under that index scope.
        ASSERT_TRUE(driver.Click(ImHashStr(GetActionNames()[action].c_str(), 0, scope), popup));
    }
    // The frame between press and release lets the waiting window see the key while it is down.
    void KeyPress(int key) {
        HandleKeyEvent(key, GLFW_PRESS, true);
        driver.Frame();
        HandleKeyEvent(key, GLFW_RELEASE, false);
    }

    CustomInputWindow window;
    GuiDriver driver;
};

TEST_F(CustomInputWindowTest, RebindsTheChosenActionAndSavesTheLayout) {
    PickAction(Dash);
    EXPECT_EQ(CustomInputWindow::SelectedAction(), Dash);
    ASSERT_TRUE(Press("New key"));
    // A code that is no key is refused; the window waits on for a real key.
    KeyPress(GLFW_MOUSE_BUTTON_4);
    EXPECT_EQ(GetActionKey(Dash), 65 + Dash);
    KeyPress(GLFW_KEY_K);
    for (int action = 0; action < TotalKeys; ++action) {
        EXPECT_EQ(GetActionKey(action), action == Dash ? GLFW_KEY_K : 65 + action);
    }
    // The wait is over: later keys leave the binding alone.
    KeyPress(GLFW_KEY_J);
    EXPECT_EQ(GetActionKey(Dash), GLFW_KEY_K);

    ASSERT_TRUE(Press("Save current inputs"));
    const std::string layout = ReadText(GetKeyLayoutPath());
    EXPECT_TRUE(Contains(layout, std::to_string(GLFW_KEY_K))) << layout;

    // Reset Key leaves the chosen action unbound, -1.
    ASSERT_TRUE(Press("Reset Key"));
    EXPECT_EQ(GetActionKey(Dash), -1);
    // Only "Save current inputs" writes the file.
    EXPECT_EQ(ReadText(GetKeyLayoutPath()), layout);
}

TEST_F(CustomInputWindowTest, OnlyKeyboardKeysCanBeBound) {
    struct Case {
        int key;
        bool bindable;
    };
    // Codes below GLFW_KEY_SPACE, including GLFW_KEY_UNKNOWN and mouse button codes, are refused.
    // Codes from GLFW_KEY_SPACE through GLFW_KEY_MENU, the last key GLFW defines, are accepted.
    for (const Case& check :
         {Case{GLFW_KEY_UNKNOWN, false}, Case{0, false}, Case{GLFW_MOUSE_BUTTON_LEFT, false},
          Case{GLFW_KEY_SPACE, true}, Case{GLFW_KEY_A, true}, Case{GLFW_KEY_MENU, true},
          Case{GLFW_KEY_MENU + 1, false}}) {
        EXPECT_EQ(CustomInputWindow::IsBindableKey(check.key), check.bindable) << check.key;
    }
}

// Loading the bad file copies it to ".bak". The later save writes a fresh layout and leaves that
// backup as it was.
TEST_F(CustomInputWindowTest, AMalformedLayoutIsKeptAsABackupBeforeItIsRewritten) {
    WriteText(GetKeyLayoutPath(), "not a layout");
    LoadKeyLayout();
    EXPECT_EQ(ReadText(GetKeyLayoutPath() + ".bak"), "not a layout");
    SetActionKey(MoveLeft, GLFW_KEY_A);
    ASSERT_TRUE(Press("Save current inputs"));
    EXPECT_TRUE(Contains(ReadText(GetKeyLayoutPath()), std::to_string(GLFW_KEY_A)));
    EXPECT_EQ(ReadText(GetKeyLayoutPath() + ".bak"), "not a layout");
}

}  // namespace
