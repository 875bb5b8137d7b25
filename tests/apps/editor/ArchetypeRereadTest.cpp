#include "apps/editor/EditorTestFixture.h"
#include "engine/core/ArchetypeManager.h"

namespace {

using ArchetypeRereadTest = EditorTest;

// Replaces the first occurrence of from in the file with to.
void EditFile(const std::string& path, const std::string& from, const std::string& to) {
    std::string text = ReadText(path);
    const std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
    WriteText(path, text);
}

TEST_F(ArchetypeRereadTest, AnArchetypeChangedOnDiskIsReadAgain) {
    World& world = EditorWorld();
    const Entity source = AddEntity("Source", {1.5f, 0, 0});
    world.GetArchetypeManager().Archive("Box", world.GetComponentManager().GetComponents(source));
    const Entity first = world.InstantiateArchetype("Box");
    ASSERT_NE(world.GetComponent<Position>(first), nullptr);
    EXPECT_EQ(world.GetComponent<Position>(first)->value.x, 1.5f);

    // Changed by hand (or by a script) while the editor runs.
    EditFile(ArchetypeManager::PathOf("Box"), "1.5", "7.25");
    const Entity second = world.InstantiateArchetype("Box");
    ASSERT_NE(world.GetComponent<Position>(second), nullptr);
    EXPECT_EQ(world.GetComponent<Position>(second)->value.x, 7.25f);
}

}  // namespace
