#include <gtest/gtest.h>
#include <stb_image.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Archetype.h"
#include "engine/core/Collider.h"
#include "engine/core/JsonFile.h"
#include "engine/core/Log.h"
#include "engine/core/Position.h"
#include "engine/core/World.h"
#include "engine/graphics/LayerComponent.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/TextureManager.h"
#include "engine/graphics/UICenter.h"
#include "engine/graphics/WorldFile.h"
#include "game/gameplay/Hazard.h"
#include "support/GraphicsTestEnvironment.h"
#include "support/TemporaryFolder.h"
#include "support/TextFiles.h"

namespace {

namespace fs = std::filesystem;

// The kinds of file the game ships and this test checks; each must be present.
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
// The worlds the game loads by name: the intro, menus, levels and end worlds.
constexpr const char* kNamedWorlds[] = {"assets/Worlds/Intro.world",
                                        "assets/Worlds/MainMenu.world",
                                        "assets/Worlds/MurkvaleLevelOne.world",
                                        "assets/Worlds/MurkvaleLevelTwo.world",
                                        "assets/Worlds/MurkvaleLevelThree.world",
                                        "assets/Worlds/GameOver.world",
                                        "assets/Worlds/Win.world"};

// What a level is built from in the editor's assets window: every kind of entity the shipped
// levels are made of.
constexpr const char* kLevelArchetypes[] = {"Camera", "Floor",    "Wall", "WallUpright", "Doorway",
                                            "Door",   "ExitDoor", "Lava", "Pitfall"};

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

// The first line at which the two texts part, as "line N: <a> | <b>"; empty when they are equal.
std::string FirstDifference(const std::string& a, const std::string& b) {
    std::istringstream first(a);
    std::istringstream second(b);
    std::string lineA;
    std::string lineB;
    for (int number = 1;; ++number) {
        const bool moreA = static_cast<bool>(std::getline(first, lineA));
        const bool moreB = static_cast<bool>(std::getline(second, lineB));
        if (!moreA && !moreB) return a == b ? "" : "the texts end differently";
        if (moreA != moreB || lineA != lineB) {
            return "line " + std::to_string(number) + ": " + (moreA ? lineA : "<end>") + " | " +
                   (moreB ? lineB : "<end>");
        }
    }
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
    for (const ShippedKind& kind : kShippedKinds) {
        EXPECT_FALSE(ShippedFiles(kind).empty())
            << kind.folder << " holds no " << kind.extension << " file";
    }
    for (const char* world : kNamedWorlds) EXPECT_TRUE(fs::is_regular_file(world)) << world;
    for (const char* archetype : kLevelArchetypes) {
        EXPECT_TRUE(fs::is_regular_file(std::string("assets/Archetype/") + archetype + ".arch"))
            << archetype;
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

// Archiving in the editor writes every cached archetype back: a shipped file that the editor's
// writer words otherwise (a float's last digit, say) shows as changed though nobody touched it.
TEST_F(ShippedAssetsGLTest, EveryArchetypeLoadsAndSavesToTheSameBytes) {
    for (const std::string& path : ShippedFiles(kArchetypes)) {
        Archetype archetype;
        EXPECT_EQ(LoadFromFile(path, archetype), LoadResult::Loaded) << path;
        EXPECT_TRUE(SaveToFile(folder.File("resaved.arch"), archetype)) << path;
        EXPECT_EQ(Problems(), "") << path;
        EXPECT_EQ(FirstDifference(ReadText(path), ReadText(folder.File("resaved.arch"))), "")
            << path;
    }
}

// Sorted sprites take depths down to -kDepthRange at the top of a level: a floor or a hazard on it
// at a higher z hid every character that walked near the top of the room.
TEST_F(ShippedAssetsGLTest, FloorsAndHazardsLieBehindEverySortedSprite) {
    for (const std::string& path : ShippedFiles(kWorlds)) {
        World world("Check");
        ASSERT_TRUE(world.LoadWorld(path)) << path;
        world.GetEntityManager().GetEntityList().ForEach<Position>(
            [&](Entity entity, Position* position) {
                const bool underfoot = world.GetEntityName(entity) == "Floor" ||
                                       world.GetComponent<Hazard>(entity) != nullptr;
                if (!underfoot) return;
                EXPECT_LT(position->value.z, -LayerComponent::kDepthRange)
                    << path << ": " << world.GetEntityName(entity);
            });
    }
}

// A level built from nothing but the level archetypes, in a world that lists no texture or mesh:
// each piece draws with its own mesh and image, the solid and triggering ones have their size, the
// ground lies behind every sorted sprite, and the camera carries the interface centre the health
// bar needs.
TEST_F(ShippedAssetsGLTest, LevelArchetypesBuildALevelInAWorldThatListsNothing) {
    World world("Built");
    const std::uint32_t errorTexture = TextureManager::GetTexture("ErrorTexture")->GetID();
    for (const char* name : kLevelArchetypes) {
        const Entity entity = world.InstantiateArchetype(name);
        ASSERT_TRUE(entity.IsValid()) << name;
        const Renderer* renderer = world.GetComponent<Renderer>(entity);
        if (renderer != nullptr) {
            ASSERT_EQ(renderer->GetMeshCount(), 1u) << name;
            EXPECT_GT(renderer->meshes.front().GetIndexCount(), 0u) << name;
            EXPECT_NE(renderer->material.GetTexture(0).GetID(), errorTexture) << name;
            EXPECT_LT(world.GetComponent<Position>(entity)->value.z, -LayerComponent::kDepthRange)
                << name;
        }
        if (const Collider* collider = world.GetComponent<Collider>(entity)) {
            EXPECT_GT(collider->size.x * collider->size.y, 0.0f) << name;
        }
    }
    EXPECT_NE(world.GetComponent<UICenter>(world.GetEntityByName("Camera")), nullptr);
    EXPECT_EQ(Problems(), "");
}

// A hazard hurts out to the edge of its drawn disc: each hazard picture's half-opaque pixels reach,
// across and down through its middle, as far as the game takes the disc to reach.
TEST(ShippedAssetsTest, HazardPicturesShowTheDiscThatHurts) {
    for (const char* path : {"assets/Art/Hazards/Lava.png", "assets/Art/Hazards/Pit.png"}) {
        int width = 0;
        int height = 0;
        int channels = 0;
        unsigned char* pixels = stbi_load(path, &width, &height, &channels, 4);
        ASSERT_NE(pixels, nullptr) << path;
        const auto opaque = [&](int x, int y) { return pixels[(y * width + x) * 4 + 3] >= 128; };
        int across = 0;
        int down = 0;
        for (int at = 0; at < width; ++at) across += opaque(at, height / 2) ? 1 : 0;
        for (int at = 0; at < height; ++at) down += opaque(width / 2, at) ? 1 : 0;
        stbi_image_free(pixels);
        const float drawn = 2.0f * Hazard::kDrawnRadius * static_cast<float>(width);
        EXPECT_NEAR(static_cast<float>(across), drawn, 1.0f) << path;
        EXPECT_NEAR(static_cast<float>(down), drawn, 1.0f) << path;
    }
}
