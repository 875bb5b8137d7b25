/*
 * Tests the editor clipboard: copying an entity's components, pasting them as an independent copy
 * onto another entity, and what copying an invalid or unnamed entity keeps. ClipboardFollower is
 * registered with RTTR along with its Speed property. It keeps a pointer to its entity's Position,
 * so the test can check that a pasted behaviour points into its new entity and not back at the
 * source.
 */
#include "apps/editor/Clipboard.h"
#include "apps/editor/EditorTestFixture.h"
#include "apps/editor/WorldDocument.h"
#include "engine/core/Behavior.h"
#include "engine/core/Registration.h"

namespace {

// Keeps a pointer to its entity's position, as gameplay behaviours do.
struct ClipboardFollower : Behavior {
    // Init takes the Position of the owner it runs for, so a pasted follower points at the
    // target's Position only if Init runs for the target.
    void Init() override { position = world->AddComponent<Position>(owner); }
    Position* position = nullptr;
    float speed = 2.0f;
    RTTR_ENABLE(Behavior)
};

// Speed is registered as a property and position is not; the test expects Speed to carry over and
// position to point into the new entity.
RTTR_REGISTRATION {
    rttr::registration::class_<ClipboardFollower> follower("ClipboardFollower");
    AddComponentConstructors(follower);
    follower.property("Speed", &ClipboardFollower::speed);
}

using ClipboardTest = EditorTest;

TEST_F(ClipboardTest, PasteMakesAnIndependentCopyOwnedByItsNewEntity) {
    World& world = EditorWorld();
    const Entity source = AddEntity("Player", {1, 2, 3});
    world.AddComponent<ClipboardFollower>(source)->speed = 7.0f;
    EXPECT_FALSE(Editor::HasClipboard());

    Editor::CopyEntity(source);
    EXPECT_TRUE(Editor::HasClipboard());
    EXPECT_EQ(Editor::GetClipboard().size(), world.GetComponentManager().GetComponentCount(source));
    // Later edits of the source do not reach the clipboard.
    world.GetComponent<Position>(source)->value.x = 100.0f;

    const Entity target = world.CreateEntity();
    EXPECT_TRUE(Editor::PasteEntity(target));
    EXPECT_TRUE(Editor::dirty);
    EXPECT_EQ(world.GetComponent<Position>(target)->value, glm::vec3(1, 2, 3));
    const auto* follower = world.GetComponent<ClipboardFollower>(target);
    ASSERT_NE(follower, nullptr);
    EXPECT_EQ(follower->speed, 7.0f);
    EXPECT_EQ(follower->GetOwner(), target);
    EXPECT_EQ(follower->GetWorld(), &world);
    EXPECT_EQ(follower->position, world.GetComponent<Position>(target));
    EXPECT_NE(follower->position, world.GetComponent<Position>(source));
    // Named from the source, made unique by the entity store.
    EXPECT_NE(world.GetEntityName(target), "Player");
    // A prefix test: the new name starts with "Player" but is not equal to it.
    EXPECT_EQ(world.GetEntityName(target).rfind("Player", 0), 0u);

    // Pasting again over the same entity only assigns.
    EXPECT_FALSE(Editor::PasteEntity(target));
}

// An invalid entity leaves the clipboard empty. An unnamed entity replaces the components but
// keeps the name of the last named copy.
TEST_F(ClipboardTest, InvalidAndUnnamedEntitiesKeepWhatTheyCannotGive) {
    World& world = EditorWorld();
    Editor::CopyEntity(Entity());
    EXPECT_FALSE(Editor::HasClipboard());

    Editor::CopyEntity(AddEntity("Named", {0, 0, 0}));
    const Entity unnamed = world.CreateEntity();
    world.AddComponent<Position>(unnamed);
    Editor::CopyEntity(unnamed);
    EXPECT_EQ(Editor::GetClipboard().size(),
              world.GetComponentManager().GetComponentCount(unnamed));
    EXPECT_EQ(Editor::GetClipboardName(), "Named");
}

}  // namespace
