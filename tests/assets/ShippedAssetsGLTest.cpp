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

std::vector<std::string> ShippedFiles(const std::string& extension) {
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator("assets")) {
        if (entry.is_regular_file() && entry.path().extension() == extension) {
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

// A malformed world shipped with the game fails here rather than in front of a player.
TEST_F(ShippedAssetsGLTest, EveryWorldLoadsAndSavesWithoutErrors) {
    for (const std::string& path : ShippedFiles(".world")) {
        World world("Check");
        EXPECT_TRUE(world.LoadWorld(path)) << path;
        EXPECT_TRUE(SaveWorldFile(world, folder.File("resaved.world"))) << path;
        EXPECT_EQ(Problems(), "") << path;
    }
}

TEST_F(ShippedAssetsGLTest, EveryArchetypeLoadsAndSavesWithoutErrors) {
    for (const std::string& path : ShippedFiles(".arch")) {
        Archetype archetype;
        EXPECT_EQ(LoadFromFile(path, archetype), LoadResult::Loaded) << path;
        EXPECT_TRUE(SaveToFile(folder.File("resaved.arch"), archetype)) << path;
        EXPECT_EQ(Problems(), "") << path;
    }
}
