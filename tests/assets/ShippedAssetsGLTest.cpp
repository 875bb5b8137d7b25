#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Archetype.h"
#include "engine/core/JsonFile.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/graphics/WorldFile.h"
#include "support/GraphicsTestEnvironment.h"
#include "support/TemporaryFolder.h"

namespace {

namespace fs = std::filesystem;

// The kinds of file the game ships and this test checks. A kind must be present once its folder
// exists: worlds and archetypes are written while the game is built, so their folders appear with
// their first file, and from then on the tree may never lose them all. Skeletons, banks and the key
// layout ship from the start.
struct ShippedKind {
    const char* folder;
    const char* extension;
};
constexpr ShippedKind kWorlds{"assets/Worlds", ".world"};
constexpr ShippedKind kArchetypes{"assets/Archetype", ".arch"};
constexpr ShippedKind kShippedKinds[] = {
    kWorlds,
    kArchetypes,
    {"assets/Animation", ".json"},
    {"assets/SFX", ".bank"},
    {"assets/CustomKeys", ".txt"},
};
constexpr const char* kAlwaysShipped[] = {"assets/Animation", "assets/SFX", "assets/CustomKeys"};

std::vector<std::string> ShippedFiles(const ShippedKind& kind) {
    std::vector<std::string> files;
    if (!fs::is_directory(kind.folder)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(kind.folder)) {
        if (entry.is_regular_file() && entry.path().extension() == kind.extension) {
            files.push_back(entry.path().generic_string());
        }
    }
    return files;
}

class ShippedAssetsGLTest : public GraphicsTest {
protected:
    void SetUp() override {
        GraphicsTest::SetUp();
        TakeLogText();
    }

    // Every error and warning line of the log since the last call.
    static std::string Problems() {
        std::string problems;
        std::istringstream log(TakeLogText());
        for (std::string line; std::getline(log, line);) {
            if (line.rfind("[error]", 0) == 0 || line.rfind("[warning]", 0) == 0) {
                problems += line + "\n";
            }
        }
        return problems;
    }

    TemporaryFolder folder;
};

}  // namespace

// The checks below pass over an empty tree: this one fails when a kind they exist for is missing.
TEST(ShippedAssetsTest, TheTreeHoldsEveryKindItShips) {
    for (const char* folder : kAlwaysShipped) EXPECT_TRUE(fs::is_directory(folder)) << folder;
    for (const ShippedKind& kind : kShippedKinds) {
        if (!fs::is_directory(kind.folder)) continue;
        EXPECT_FALSE(ShippedFiles(kind).empty())
            << kind.folder << " holds no " << kind.extension << " file";
    }
}

// A malformed world shipped with the game fails here rather than in front of a player.
TEST_F(ShippedAssetsGLTest, EveryWorldLoadsAndSavesWithoutErrors) {
    for (const std::string& path : ShippedFiles(kWorlds)) {
        World world("Check");
        EXPECT_TRUE(world.LoadWorld(path)) << path;
        EXPECT_TRUE(SaveWorldFile(world, folder.File("resaved.world"))) << path;
        EXPECT_EQ(Problems(), "") << path;
    }
}

TEST_F(ShippedAssetsGLTest, EveryArchetypeLoadsAndSavesWithoutErrors) {
    for (const std::string& path : ShippedFiles(kArchetypes)) {
        Archetype archetype;
        EXPECT_EQ(LoadFromFile(path, archetype), LoadResult::Loaded) << path;
        EXPECT_TRUE(SaveToFile(folder.File("resaved.arch"), archetype)) << path;
        EXPECT_EQ(Problems(), "") << path;
    }
}
