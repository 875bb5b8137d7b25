/*
 * Checks that an archetype, once read, stays in the manager's cache after its file is deleted.
 * Only Clear drops it, and a Get after that finds no file and returns an empty archetype.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/ArchetypeManager.h"
#include "support/ScopedWorkingDirectory.h"
#include "support/TemporaryFolder.h"

// The game reads each archetype file once per loaded world.
TEST(ArchetypeManagerGameFormTest, CachedArchetypeOutlivesItsFile) {
    TemporaryFolder folder;
    ScopedWorkingDirectory workingDirectory(folder.Path());
    std::filesystem::create_directories("assets/Archetype");
    std::filesystem::copy_file(
        workingDirectory.Previous() / "tests/data/assets/Archetype/Spark.arch",
        "assets/Archetype/Spark.arch");

    ArchetypeManager manager;
    ASSERT_EQ(manager.Get("Spark").components.size(), 2u);
    // The file is gone from this point, so the next Get can only succeed from the cached copy.
    std::filesystem::remove("assets/Archetype/Spark.arch");
    EXPECT_EQ(manager.Get("Spark").components.size(), 2u);
    manager.Clear();
    EXPECT_TRUE(manager.Get("Spark").components.empty());
}
