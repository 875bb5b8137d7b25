/*
 * Once the signal is installed, a new component marks components changed until cleared, while
 * adding one the entity already has does not; the editor world is named "Editor".
 */
#include "apps/editor/EditorState.h"
#include "apps/editor/EditorTestFixture.h"

namespace {

using EditorStateTest = EditorTest;

TEST_F(EditorStateTest, ComponentStoreSignalsEveryNewComponent) {
    Editor::InstallComponentsChangedSignal();
    EXPECT_FALSE(Editor::ComponentsChanged());
    const Entity entity = AddEntity("Signalled", {0, 0, 0});
    EXPECT_TRUE(Editor::ComponentsChanged());
    Editor::ClearComponentsChanged();
    EditorWorld().AddComponent<Position>(entity);
    EXPECT_FALSE(Editor::ComponentsChanged()) << "an existing component is no change";
    EXPECT_EQ(EditorWorld().GetName(), "Editor");
}

}  // namespace
