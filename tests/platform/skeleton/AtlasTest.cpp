/*
 * Checks that spine::Atlas reads pages and regions and hands each page image to the texture
 * loader. It also checks that texture coordinates come from the size the loader reports, and that
 * the texture is released when the atlas goes. Coordinates must stay right past the int limit, and
 * broken files must give an error and no pages.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/skeleton/Atlas.h"
#include "tests/platform/skeleton/RigFixture.h"

namespace {

// Records every path loaded and every object unloaded. It gives each page the address of its
// texture member as the renderer object and reports a 128 by 64 image, so the test can see
// coordinates follow the loader's size.
struct RecordingLoader : spine::TextureLoader {
    std::vector<std::string> loaded;
    std::vector<void*> unloaded;
    int texture = 0;

    void load(spine::AtlasPage& page, const spine::String& path) override {
        loaded.push_back(path);
        page.setRendererObject(&texture);
        page.width = 128;  // the image is twice the size the atlas states
        page.height = 64;
    }
    void unload(void* object) override { unloaded.push_back(object); }
};

TEST(Atlas, ReadsPagesAndRegionsThroughTheTextureLoader) {
    RecordingLoader loader;
    {
        spine::Atlas atlas(kRigAtlas, &loader);
        ASSERT_EQ(atlas.getPages().size(), 1u);
        EXPECT_EQ(loader.loaded,
                  std::vector<std::string>{"tests/platform/skeleton/fixtures/rig.png"});
        EXPECT_EQ(atlas.getPages()[0]->getRendererObject(), &loader.texture);

        // Texture coordinates follow the loaded image's size.
        spine::AtlasRegion* turned = atlas.findRegion("turned");
        ASSERT_NE(turned, nullptr);
        EXPECT_TRUE(turned->rotate);
        EXPECT_FLOAT_EQ(turned->u, 16.0f / 128);
        EXPECT_FLOAT_EQ(turned->u2, 24.0f / 128);
        EXPECT_FLOAT_EQ(turned->v2, 16.0f / 64);
        EXPECT_EQ(atlas.findRegion("missing"), nullptr);
    }
    // The atlas left scope above, so its page's renderer object must have gone to unload exactly
    // once.
    EXPECT_EQ(loader.unloaded, std::vector<void*>{&loader.texture});
}

// Page coordinates near the int limit must not wrap round to negative texture coordinates.
TEST(Atlas, RegionsAtTheEdgeOfTheIntRangeKeepTheirTextureCoordinates) {
    // The process id keeps this file name apart from other runs at the same time.
    std::filesystem::path path = std::filesystem::temp_directory_path() /
                                 ("atlas_far_" + std::to_string(::getpid()) + ".atlas");
    // x plus width is 2147483656, past the largest int (2147483647), so u2 is expected near
    // (2147483640 + 16) / 64 computed in double.
    std::ofstream(path) << "\npage.png\nsize: 64,32\nfar\n  xy: 2147483640, 2147483640\n"
                           "  size: 16, 8\n";
    spine::Atlas atlas(path.string(), nullptr);
    // The constructor has already read the file, so it can be removed before the region lookups.
    std::filesystem::remove(path);
    spine::AtlasRegion* far = atlas.findRegion("far");
    ASSERT_NE(far, nullptr) << atlas.getError();
    EXPECT_NEAR(far->u2, (2147483640.0 + 16) / 64, 1);
    EXPECT_NEAR(far->v2, (2147483640.0 + 8) / 32, 1);
}

TEST(Atlas, UnreadableOrMalformedFilesGiveNoPages) {
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("atlas_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    struct Case {
        const char* name;
        const char* text;  // null: no file
    } cases[] = {
        {"missing", nullptr},
        {"empty", ""},
        {"bad_xy", "\npage.png\nsize: 8,8\nr\n  xy: 1, nope\n  size: 1, 1\n"},
        {"no_size", "\npage.png\nformat: RGBA8888\nr\n  xy: 0, 0\n  size: 1, 1\n"},
        {"bad_rotate", "\npage.png\nsize: 8,8\nr\n  rotate: 45\n"},
    };
    for (const Case& test : cases) {
        std::filesystem::path path = folder / (std::string(test.name) + ".atlas");
        // A null text writes no file, so the missing case reads a path that does not exist.
        if (test.text) std::ofstream(path) << test.text;
        spine::Atlas atlas(path.string(), nullptr);
        EXPECT_TRUE(atlas.getPages().empty()) << test.name;
        EXPECT_FALSE(atlas.getError().empty()) << test.name;
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
