/*
 * Tests the systems window against the editor world. A GuiDriver redraws the window each frame,
 * and simulated clicks add systems through its popup and delete them through each system's context
 * menu. The fixture resets the test systems and draws a first frame. Running then reads the system
 * types back as the world's system manager lists them, so each check compares the window's effect
 * with what the world holds. Other tests call the static add and remove calls directly to check
 * when the document is marked dirty and when a system added during play is initialised.
 */
#include <algorithm>

#include "apps/editor/EditorTestFixture.h"
#include "apps/editor/GuiDriver.h"
#include "apps/editor/PlayMode.h"
#include "apps/editor/SystemsWindow.h"
#include "apps/editor/WorldDocument.h"
#include "support/TestSystems.h"

namespace {

constexpr const char* Title = "Current Systems";

// The systems window over the editor world, driven by simulated mouse input.
class SystemsWindowTest : public EditorTest {
protected:
    // The driver's callback draws window, which is declared before driver and so is built first;
    // the first frame lays the window out so that later clicks can find it.
    SystemsWindowTest() : driver([this] { window.DrawWindow(); }) {
        ResetTestSystems();
        driver.Frame();
    }

    static std::vector<std::string> Running() {
        std::vector<std::string> names;
        for (const rttr::type& type : EditorWorld().GetSystemManager().GetSystemTypes()) {
            names.push_back(type.get_name().to_string());
        }
        return names;
    }

    void AddThroughPopup(const std::string& typeName) {
        ASSERT_TRUE(
            driver.Click(GuiDriver::Id(Title, {}, "Add System"), ImGui::FindWindowByName(Title)));
        ImGuiWindow* popup = GuiDriver::TopPopup();
        ASSERT_NE(popup, nullptr);
        // The item's id is the type name hashed with the popup's own ID as the seed, the id ImGui
        // gives an item with that label inside the popup.
        ASSERT_TRUE(driver.Click(ImHashStr(typeName.c_str(), 0, popup->ID), popup)) << typeName;
    }

    static bool IsPopupOpen(ImGuiID id) {
        const auto& stack = ImGui::GetCurrentContext()->OpenPopupStack;
        return std::any_of(stack.begin(), stack.end(),
                           [id](const ImGuiPopupData& popup) { return popup.PopupId == id; });
    }

    // Right-clicks down the window until the system's context menu opens.
    bool OpenContextMenu(const std::string& typeName) const {
        // The context popup's id is the type name followed by "properties", under the window's id.
        const ImGuiID id = GuiDriver::Id(Title, {}, typeName + "properties");
        const ImRect area = ImGui::FindWindowByName(Title)->Rect();
        ImGuiIO& io = ImGui::GetIO();
        // Moves down the window 4 pixels at a time, 12 pixels in from its left edge. Each row
        // spends one frame hovering, one pressing the right button and one releasing it. Returns
        // false if no row opens the menu.
        for (float y = area.Min.y + 1.0f; y < area.Max.y; y += 4.0f) {
            io.MousePos = ImVec2(area.Min.x + 12.0f, y);
            driver.Frame();
            io.MouseDown[1] = true;
            driver.Frame();
            io.MouseDown[1] = false;
            driver.Frame();
            if (IsPopupOpen(id)) return true;
        }
        return false;
    }

    SystemsWindow window;
    GuiDriver driver;
};

TEST_F(SystemsWindowTest, AddsInRunOrderAndDeletesThroughTheContextMenu) {
    AddThroughPopup("LateSystem");
    AddThroughPopup("EarlySystem");
    EXPECT_EQ(Running(), (std::vector<std::string>{"EarlySystem", "LateSystem"}));
    EXPECT_TRUE(Editor::dirty);
    EXPECT_EQ(GuiDriver::TopPopup(), nullptr) << "a choice closes the popup";
    // Edit mode: "Init" waits for play.
    EXPECT_TRUE(Journal().empty());

    driver.Frame();
    ASSERT_TRUE(OpenContextMenu("LateSystem"));
    ImGuiWindow* menu = GuiDriver::TopPopup();
    ASSERT_TRUE(driver.Click(ImHashStr("Delete", 0, menu->ID), menu));
    EXPECT_EQ(Running(), (std::vector<std::string>{"EarlySystem"}));
    EXPECT_EQ(Journal(), (std::vector<std::string>{"LateSystem.Exit"}));
}

TEST_F(SystemsWindowTest, OnlyARealChangeMarksTheWorld) {
    struct Case {
        const char* step;
        bool (*act)();
        bool changed;
    };
    const Case cases[] = {
        {"add", [] { return SystemsWindow::AddSystem("LateSystem"); }, true},
        {"add again", [] { return SystemsWindow::AddSystem("LateSystem"); }, false},
        {"add an unknown name", [] { return SystemsWindow::AddSystem("NoSuchSystem"); }, false},
        {"remove", [] { return SystemsWindow::RemoveSystem("LateSystem"); }, true},
        {"remove again", [] { return SystemsWindow::RemoveSystem("LateSystem"); }, false},
    };
    for (const Case& check : cases) {
        // Cleared before each step so that only that step's effect is seen; for example, "add
        // again" must return false and leave dirty false.
        Editor::dirty = false;
        EXPECT_EQ(check.act(), check.changed) << check.step;
        EXPECT_EQ(Editor::dirty, check.changed) << check.step;
    }
    EXPECT_TRUE(Running().empty());
}

TEST_F(SystemsWindowTest, ASystemAddedInPlayModeIsInitialisedBeforeItsFirstUpdate) {
    ASSERT_TRUE(Editor::Play());
    ASSERT_TRUE(SystemsWindow::AddSystem("LateSystem"));
    EditorWorld().Update();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"LateSystem.Init", "LateSystem.Update"}));
    Editor::Stop();
}

TEST_F(SystemsWindowTest, TheListFollowsTheWorldEveryFrame) {
    // Added straight to the manager, bypassing the window; one frame later the window already
    // lists it, so its menu opens.
    EditorWorld().GetSystemManager().AddSystem("OtherLateSystem");
    driver.Frame();
    ASSERT_TRUE(OpenContextMenu("OtherLateSystem"));
}

}  // namespace
