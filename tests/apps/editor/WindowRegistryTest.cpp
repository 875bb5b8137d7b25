/*
 * Registers three test window classes with RTTR and drives the editor's window registry with them:
 * one is made by the default shared-pointer constructor, one by a raw-pointer constructor the
 * registry takes over, and one has no constructor at all. The tests cover opening by reflection
 * name, the duplicate warning, drawing every frame until a window clears its open flag, the errors
 * for names that make no window, the window list's order, and the titles the menu offers. The draw
 * counter is a static member, so it lives for the whole test process.
 */
#include <algorithm>

#include "apps/editor/EditorTestFixture.h"
#include "apps/editor/EditorWindowBlocks.h"
#include "apps/editor/EditorWindowClasses.h"
#include "apps/editor/WindowRegistry.h"
#include "engine/core/Registration.h"

namespace {

// Made by the reflection's default shared-pointer constructor.
class TestToolWindow : public EditorWindowBlocks {
public:
    // The base formats the title from the pattern and the argument, which gives "Test Tool 7", the
    // name the first test checks.
    TestToolWindow() : EditorWindowBlocks("Test Tool %d", 7) {}
    // Counts each Draw call; the count is static so a test reads it without holding the instance.
    void Draw() override { ++draws; }
    // Clearing open is all a window does to close; the registry drops it on the next frame.
    void Close() { open = false; }
    static inline int draws = 0;
    RTTR_ENABLE(EditorWindowBlocks)
};

// Made as a raw pointer the registry takes over.
class ZoneWindow : public EditorWindowBlocks {
public:
    ZoneWindow() : EditorWindowBlocks("Zone") {}
    RTTR_ENABLE(EditorWindowBlocks)
};

// Registered without a constructor.
class AbstractToolWindow : public EditorWindowBlocks {
public:
    AbstractToolWindow() : EditorWindowBlocks("Abstract") {}
    RTTR_ENABLE(EditorWindowBlocks)
};

// Runs at static initialisation, so all three names are known to reflection before any test opens
// them; AbstractToolWindow gets no constructor, so reflection cannot make an instance of it.
RTTR_REGISTRATION {
    rttr::registration::class_<TestToolWindow>("TestToolWindow").constructor<>();
    rttr::registration::class_<ZoneWindow>("ZoneWindow")
        .constructor<>()(rttr::policy::ctor::as_raw_ptr);
    rttr::registration::class_<AbstractToolWindow>("AbstractToolWindow");
}

using WindowRegistryTest = EditorTest;

TEST_F(WindowRegistryTest, WindowsAreMadeByReflectionNameAndDrawnUntilClosed) {
    Editor::OpenWindow("TestToolWindow");
    Editor::OpenWindow("ZoneWindow");
    ASSERT_TRUE(Editor::IsWindowOpen("TestToolWindow"));
    ASSERT_TRUE(Editor::IsWindowOpen("ZoneWindow"));
    EXPECT_EQ(Editor::GetWindows().at("TestToolWindow")->GetName(), "Test Tool 7");
    EXPECT_TRUE(Contains(TakeLogText(), "creating window Test Tool 7"));

    // Opening a name already open only logs a warning; the size staying 2 shows nothing was
    // replaced or added.
    Editor::OpenWindow("TestToolWindow");
    EXPECT_TRUE(Contains(TakeLogText(), "[warning] Window \"TestToolWindow\" already exists!"));
    EXPECT_EQ(Editor::GetWindows().size(), 2u);

    Frame();
    Frame();
    // Each frame draws each open window once, so two frames give 2.
    EXPECT_EQ(TestToolWindow::draws, 2);
    // The registry holds base pointers; the cast holds because this entry was made from
    // TestToolWindow.
    static_cast<TestToolWindow&>(*Editor::GetWindows().at("TestToolWindow")).Close();
    // The closed window is dropped during this frame while ZoneWindow stays open.
    Frame();
    EXPECT_FALSE(Editor::IsWindowOpen("TestToolWindow"));
    EXPECT_TRUE(Editor::IsWindowOpen("ZoneWindow"));

    Editor::CloseAllWindows();
    EXPECT_TRUE(Editor::GetWindows().empty());
}

TEST_F(WindowRegistryTest, NamesThatMakeNoWindowAreRefusedWithTheirError) {
    struct Case {
        const char* name;
        const char* error;
    };
    // Three ways to fail: a name reflection does not know, a known type that is not a window
    // (Position is a component), and a window class without a constructor; the first two share one
    // message.
    const Case cases[] = {
        {"NoSuchWindow", "Editor Error: Window NoSuchWindow is invalid !!!"},
        {"Position", "Editor Error: Window Position is invalid !!!"},
        {"AbstractToolWindow",
         "Editor Error: Window \"AbstractToolWindow\" cannot be created! Unable to create an "
         "instance."},
    };
    for (const Case& entry : cases) {
        Editor::OpenWindow(entry.name);
        EXPECT_TRUE(Contains(TakeLogText(), entry.error)) << entry.name;
    }
    // No refused open leaves an entry behind.
    EXPECT_TRUE(Editor::GetWindows().empty());
}

TEST_F(WindowRegistryTest, WindowListHoldsEveryWindowClassByDescendingFirstCharacter) {
    Editor::BuildWindowList();
    const std::vector<std::string>& names = Editor::GetWindowList();
    const auto listed = [&names](const std::string& name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    };
    // The editor's own windows sit between the test windows named for the two ends.
    ASSERT_EQ(names.size(), EditorWindowClasses().size() + 3);
    // No first character outranks Z, so the descending order puts ZoneWindow first; names sharing
    // a first character may come in any order, which is why the loop below compares only front().
    EXPECT_EQ(names.front(), "ZoneWindow");
    EXPECT_TRUE(listed("AbstractToolWindow"));
    EXPECT_TRUE(listed("TestToolWindow"));
    for (const EditorWindowClass& window : EditorWindowClasses()) {
        EXPECT_TRUE(listed(window.className)) << window.className;
    }
    for (std::size_t i = 1; i < names.size(); ++i)
        EXPECT_GE(names[i - 1].front(), names[i].front()) << names[i - 1] << " before " << names[i];
}

// The Windows menu offers a window by the title it shows; a class that names none is offered by
// its reflection name.
TEST_F(WindowRegistryTest, EveryEditorWindowClassNamesTheTitleItsWindowShows) {
    for (const EditorWindowClass& window : EditorWindowClasses()) {
        EXPECT_EQ(Editor::GetWindowTitle(window.className), window.title) << window.className;
    }
    // TestToolWindow names no menu title, so the lookup falls back to its reflection name rather
    // than "Test Tool 7".
    EXPECT_EQ(Editor::GetWindowTitle("TestToolWindow"), "TestToolWindow");
}

}  // namespace
