/*
 * Exercises the texture store with a GL context. It covers the built-in textures, PNGs written
 * into a temporary folder and loaded by each loader, how names, paths and failures are recorded,
 * which store survives ClearTextures, and the disposable texture kept outside the store. It also
 * covers how a material's copied texture behaves once its record is forgotten, deleted or loaded
 * again. SetUp empties the world store before each test, so world counts start at zero. Pixels
 * read back from GL are compared byte for byte with what WritePng wrote.
 */
#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <functional>

#include "engine/core/Log.h"
#include "engine/graphics/DisposableTexture.h"
#include "engine/graphics/EditorIcon.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/TextureManager.h"
#include "support/GraphicsTestEnvironment.h"
#include "support/TemporaryFolder.h"

namespace {

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

class TextureGLTest : public GraphicsTest {
protected:
    void SetUp() override {
        GraphicsTest::SetUp();
        // Without this, a name stored by an earlier test would make Load hand back the old record,
        // since a stored name keeps its record.
        TextureManager::ClearTextures();
    }

    // A width x height PNG whose pixel (x, y), counted from the top-left, is (x, y, 7, 255).
    std::string WritePng(const std::string& name, int width, int height) {
        std::vector<unsigned char> pixels;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                // Each coordinate is stored in a byte, so only sizes up to 256 keep every pixel
                // distinct. For 3x2, the bytes run (0,0,7,255), (1,0,7,255), (2,0,7,255), then the
                // y = 1 row.
                pixels.insert(pixels.end(), {static_cast<unsigned char>(x),
                                             static_cast<unsigned char>(y), 7, 255});
            }
        }
        const std::string path = folder.File(name);
        // The stride is width * 4 because the four channels are packed with no row padding.
        EXPECT_TRUE(stbi_write_png(path.c_str(), width, height, 4, pixels.data(), width * 4));
        return path;
    }

    static std::vector<unsigned char> TexturePixels(const Texture& texture) {
        // Sized for 8-bit RGBA whatever channel count the texture reports, because the read below
        // always asks for RGBA.
        std::vector<unsigned char> pixels(4u * texture.GetWidth() * texture.GetHeight());
        glBindTexture(GL_TEXTURE_2D, texture.GetID());
        // Rows are read back tightly packed to match the vector's size.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        glBindTexture(GL_TEXTURE_2D, 0);
        return pixels;
    }

    TemporaryFolder folder;
};

TEST_F(TextureGLTest, BuiltinTextures) {
    struct Case {
        const char* name;
        int size;
        std::vector<unsigned char> pixels;
    };
    // Each expected vector holds size * size RGBA pixels, in the order GL returns them.
    const Case cases[] = {
        {"WhiteTexture", 1, {255, 255, 255, 255}},
        {"ErrorTexture", 2, {255, 0, 255, 255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 0, 255, 255}},
    };
    for (const Case& c : cases) {
        const Texture* texture = TextureManager::GetTexture(c.name);
        EXPECT_EQ(texture->GetName(), c.name);
        EXPECT_EQ(texture->GetPath(), "");
        EXPECT_NE(texture->GetID(), 0u);
        EXPECT_EQ(texture->GetWidth(), c.size);
        EXPECT_EQ(texture->GetHeight(), c.size);
        EXPECT_EQ(texture->GetChannels(), 1);
        EXPECT_EQ(texture->GetWrap(), 10497);
        EXPECT_EQ(texture->GetFilter(), 9728);
        EXPECT_EQ(TexturePixels(*texture), c.pixels) << c.name;
    }
}

TEST_F(TextureGLTest, PngLoadsFlippedWithItsSizeAndPixels) {
    const std::string path = WritePng("sprite.png", 3, 2);
    Texture* texture = TextureManager::Load("sprite", path, GL_CLAMP_TO_EDGE, GL_NEAREST, false);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture, TextureManager::GetTexture("sprite"));
    EXPECT_EQ(texture->GetWidth(), 3);
    EXPECT_EQ(texture->GetHeight(), 2);
    EXPECT_EQ(texture->GetChannels(), 4);
    EXPECT_EQ(texture->GetWrap(), GL_CLAMP_TO_EDGE);
    // GL's first row is the picture's bottom row (y = 1).
    const std::vector<unsigned char> expected = {0, 1, 7, 255, 1, 1, 7, 255, 2, 1, 7, 255,
                                                 0, 0, 7, 255, 1, 0, 7, 255, 2, 0, 7, 255};
    // Bottom row first: for this 3x2 picture, the first three pixels read have y = 1.
    EXPECT_EQ(TexturePixels(*texture), expected);
    // The named load lands in the world store as its only record.
    EXPECT_EQ(TextureManager::GetWorldTextures().size(), 1u);
}

// Every loader hands GL the bottom row first, and leaves any image read after it - the window's
// icon and cursor, a test's screenshot - with its top row first.
TEST_F(TextureGLTest, EveryLoaderTurnsItsOwnRowsAndNoOneElses) {
    // A 1x2 column whose top pixel is (0,0,7,255) and bottom pixel is (0,1,7,255). A flipped
    // upload therefore reads back as 0,1,7,255 then 0,0,7,255.
    const std::string path = WritePng("column.png", 1, 2);
    // Declared outside the lambdas, so the texture it loads outlives the call that returns its GL
    // name.
    DisposableTexture disposable;
    const struct {
        const char* loader;
        std::function<GLuint()> load;
    } cases[] = {
        {"Load",
         [&] {
             return TextureManager::Load("column", path, GL_REPEAT, GL_NEAREST, false)->GetID();
         }},
        {"LoadTextures",
         [&] {
             TextureRequest request{path, GL_REPEAT, GL_NEAREST, "batch"};
             TextureManager::LoadTextures(&request, 1);
             return TextureManager::GetTexture("batch")->GetID();
         }},
        {"DisposableTexture",
         [&] {
             disposable.Load(path, GL_REPEAT, GL_NEAREST);
             return disposable.GetID();
         }},
    };
    for (const auto& c : cases) {
        const GLuint id = c.load();
        std::vector<unsigned char> uploaded(8);
        glBindTexture(GL_TEXTURE_2D, id);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, uploaded.data());
        glBindTexture(GL_TEXTURE_2D, 0);
        EXPECT_EQ(uploaded, (std::vector<unsigned char>{0, 1, 7, 255, 0, 0, 7, 255})) << c.loader;

        int width = 0, height = 0, channels = 0;
        // read[1] is the green byte of the first pixel stb returns, which is the y of the top row.
        // It is 0 unless a loader left stb's vertical flip switched on.
        unsigned char* read = stbi_load(path.c_str(), &width, &height, &channels, 4);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read[1], 0) << c.loader << " left stb turning the rows of later reads";
        stbi_image_free(read);
    }
}

TEST_F(TextureGLTest, ANameAlreadyStoredKeepsItsRecordAndMakesNoTexture) {
    const std::string first = WritePng("first.png", 2, 2);
    const std::string second = WritePng("second.png", 4, 4);
    Texture* stored = TextureManager::Load("tile", first, GL_REPEAT, GL_LINEAR, false);
    ASSERT_NE(stored, nullptr);

    // LoadTexture returns false for a name already stored, while the failures below make it return
    // true.
    EXPECT_FALSE(TextureManager::LoadTexture("tile", second, GL_REPEAT, GL_LINEAR, false));
    // Load returns the stored record unchanged: it keeps the first file's path and 2-pixel width.
    EXPECT_EQ(TextureManager::Load("tile", second, GL_REPEAT, GL_LINEAR, false), stored);
    EXPECT_EQ(stored->GetPath(), first);
    EXPECT_EQ(stored->GetWidth(), 2);
    // The file is not even read: a missing one under a stored name is no failure.
    CaptureStdout();
    EXPECT_EQ(TextureManager::Load("tile", folder.File("none.png"), GL_REPEAT, GL_LINEAR, false),
              stored);
    EXPECT_EQ(GetCapturedStdout(), "");
}

TEST_F(TextureGLTest, BackslashesBecomeSlashesAndTheRecordIsReturned) {
    const std::string path = WritePng("slash.png", 1, 1);
    std::string windowsPath = path;
    // Every '/' becomes '\\', giving the same file spelled the Windows way.
    std::replace(windowsPath.begin(), windowsPath.end(), '/', '\\');
    // Through GetTexture the name is the path: the record lands under its '/' form.
    Texture* texture = TextureManager::GetTexture(windowsPath);
    // Both name and path come back in '/' form, and either spelling finds the same record.
    EXPECT_EQ(texture->GetName(), path);
    EXPECT_EQ(texture->GetPath(), path);
    EXPECT_EQ(texture, TextureManager::GetTexture(path));
}

TEST_F(TextureGLTest, LoadFailuresPrintTheirLineAndStoreNothing) {
    const std::string path = WritePng("ok.png", 1, 1);
    struct Case {
        std::string name;
        std::string path;
        int wrap;
        int filter;
        std::string printed;
    };
    // Each case fails a different check: a wrap of 0, a filter the store rejects, and a missing
    // file. Each prints its own line.
    const Case cases[] = {
        {"a", path, 0, GL_LINEAR, "Incorrect wrapping parameter for texture\n"},
        {"b", path, GL_REPEAT, 9730, "Incorrect filtering parameter for texture\n"},
        {"c", folder.File("missing.png"), GL_REPEAT, GL_LINEAR,
         "Failed to load texture\nTexture Name: c\n"},
    };
    for (const Case& c : cases) {
        CaptureStdout();
        EXPECT_TRUE(TextureManager::LoadTexture(c.name, c.path, c.wrap, c.filter, false));
        EXPECT_EQ(GetCapturedStdout(), c.printed);
    }
    EXPECT_TRUE(TextureManager::GetWorldTextures().empty());

    const std::string missing = folder.File("gone.png");
    // Twice, because a failed path is not cached: each lookup prints the failure again and falls
    // back to the ErrorTexture record.
    for (int attempt = 0; attempt < 2; ++attempt) {
        CaptureStdout();
        EXPECT_EQ(TextureManager::GetTexture(missing), TextureManager::GetTexture("ErrorTexture"));
        EXPECT_NE(GetCapturedStdout().find("Failed to load texture"), std::string::npos);
    }
    // The internal lookup gives null on failure instead of the error texture, and stores nothing
    // under its name.
    EXPECT_EQ(TextureManager::GetInternalTexture("page", missing, GL_REPEAT, GL_LINEAR), nullptr);
    EXPECT_TRUE(TextureManager::GetWorldTextures().empty());
    EXPECT_EQ(TextureManager::GetInternalTextures().count("page"), 0u);
}

TEST_F(TextureGLTest, BuiltinNamesWinOverStoredTextures) {
    const std::string path = WritePng("white.png", 2, 2);
    TextureRequest request{path, GL_REPEAT, GL_LINEAR, "WhiteTexture"};
    // A request named like a built-in is stored in the world store, yet GetTexture still returns
    // the 1-pixel built-in instead of the 2x2 file.
    TextureManager::LoadTextures(&request, 1);
    EXPECT_EQ(TextureManager::GetWorldTextures().count("WhiteTexture"), 1u);
    EXPECT_EQ(TextureManager::GetTexture("WhiteTexture")->GetWidth(), 1);
}

TEST_F(TextureGLTest, BatchKeepsTheFirstRequestOfANameAndSkipsBadOnes) {
    const std::string small = WritePng("small.png", 2, 2);
    const std::string large = WritePng("large.png", 4, 4);
    // Order matters here. The first "tile" wins over the second, the bad filter and the missing
    // file are skipped, and "large" is kept, so two records remain.
    std::vector<TextureRequest> requests = {
        {small, GL_REPEAT, GL_NEAREST, "tile"},
        {large, GL_REPEAT, GL_NEAREST, "tile"},
        {large, GL_REPEAT, 1234, "badFilter"},
        {folder.File("missing.png"), GL_REPEAT, GL_LINEAR, "missing"},
        {large, GL_MIRRORED_REPEAT, GL_LINEAR, "large"},
    };
    CaptureStdout();
    TextureManager::LoadTextures(requests.data(), requests.size());
    const std::string printed = GetCapturedStdout();
    // The batch's message ends with the file's path, unlike the single-load message checked above.
    EXPECT_NE(printed.find("Incorrect filtering parameter for texture: " + large),
              std::string::npos);

    const auto& world = TextureManager::GetWorldTextures();
    EXPECT_EQ(world.size(), 2u);
    EXPECT_EQ(world.at("tile").GetPath(), small);
    EXPECT_EQ(world.at("tile").GetWidth(), 2);
    EXPECT_EQ(world.at("large").GetWrap(), GL_MIRRORED_REPEAT);
    // No request is left holding decoded pixels, skipped ones included.
    for (const TextureRequest& request : requests) EXPECT_EQ(request.pixels, nullptr);

    // A zero count and a null pointer both leave the store as it was.
    TextureManager::LoadTextures(requests.data(), 0);
    TextureManager::LoadTextures(nullptr, 3);
    EXPECT_EQ(world.size(), 2u);

    TextureManager::ClearTextures();
    // The reference still names the world store, now empty, while the built-ins keep their GL
    // names.
    EXPECT_TRUE(world.empty());
    EXPECT_NE(TextureManager::GetTexture("WhiteTexture")->GetID(), 0u);
}

TEST_F(TextureGLTest, InternalTexturesSurviveClearing) {
    const std::string path = WritePng("page.png", 2, 2);
    // Here the path also serves as the internal name.
    Texture* page = TextureManager::GetInternalTexture(path, path, GL_MIRRORED_REPEAT, GL_LINEAR);
    ASSERT_NE(page, nullptr);
    TextureManager::ClearTextures();
    // Clearing the world store leaves internal textures alone: same record, GL name still alive.
    EXPECT_EQ(TextureManager::GetInternalTexture(path, path, GL_MIRRORED_REPEAT, GL_LINEAR), page);
    EXPECT_TRUE(glIsTexture(page->GetID()));
    EXPECT_TRUE(TextureManager::GetWorldTextures().empty());
}

TEST_F(TextureGLTest, DisposableTexturesOwnTheirTextureOutsideTheStore) {
    const std::string path = WritePng("icon.png", 2, 3);
    DisposableTexture texture;
    texture.Load(path, GL_REPEAT, GL_LINEAR);
    ASSERT_TRUE(texture.IsCreated());
    EXPECT_EQ(texture.GetHeight(), 3);
    // Not in the store, so the texture carries the name "None" alongside its real path.
    EXPECT_EQ(texture.GetName(), "None");
    EXPECT_EQ(texture.GetPath(), path);
    const GLuint first = texture.GetID();

    CaptureStdout();
    // A failed load leaves nothing created, and the texture from the first load is deleted.
    texture.Load(folder.File("missing.png"), GL_REPEAT, GL_LINEAR);
    // rfind from position 0 returns 0 only when the output starts with this prefix.
    EXPECT_EQ(GetCapturedStdout().rfind("Disposable Texture Failure: Unable to create texture:\n"
                                        "Reason: ",
                                        0),
              0u);
    EXPECT_FALSE(texture.IsCreated());
    EXPECT_FALSE(glIsTexture(first));
    EXPECT_TRUE(TextureManager::GetWorldTextures().empty());

    const EditorIcon move(path);
    const EditorIcon rotate(path);
    // Editor icons get consecutive ids in the order they are made.
    EXPECT_EQ(rotate.GetId(), move.GetId() + 1);
    EXPECT_TRUE(rotate.GetTexture().IsCreated());
}

// A material keeps a copy of its texture; whatever happens to the stored record, the copy never
// binds a GL name that was deleted, even once GL hands that name to another texture.
TEST_F(TextureGLTest, ACopyBindsItsLiveTextureOrTheErrorTextureNeverADeletedName) {
    const std::string path = WritePng("sprite.png", 2, 2);
    Graphics::Material material;
    material.SetShader("unlit");
    material.SetTexture(0, TextureManager::Load("sprite", path, GL_REPEAT, GL_LINEAR, false));
    material.SetTexture(0, TextureManager::Load("kept", path, GL_REPEAT, GL_LINEAR, false));
    // Kept by value: the material holds copies, not the store's records.
    const Texture kept = material.GetTexture(0);
    material.SetTexture(0, TextureManager::GetTexture("sprite"));
    const Texture sprite = material.GetTexture(0);
    const auto bound = [&material] {
        glUseProgram(material.GetShader()->program);
        material.Bind();
        // The texture left on unit 0 after the material binds is what the copy actually draws
        // with.
        return static_cast<GLuint>(TextureOnUnit(0));
    };
    EXPECT_EQ(bound(), sprite.GetID());
    const GLuint error = TextureManager::GetTexture("ErrorTexture")->GetID();

    // Forgotten, not deleted: the GL texture lives on and still draws.
    ASSERT_TRUE(TextureManager::ForgetWorldTexture("kept"));
    EXPECT_EQ(TextureManager::BoundID(kept), kept.GetID());

    // Emptied first, so the search below sees only what the deletion logs.
    TakeLogText();
    ASSERT_TRUE(TextureManager::DeleteWorldTexture("sprite"));
    EXPECT_FALSE(glIsTexture(sprite.GetID()));
    // Once its GL name is deleted, the copy binds the error texture instead.
    EXPECT_EQ(bound(), error);
    EXPECT_NE(TakeLogText().find("Texture sprite was deleted"), std::string::npos);
    bound();
    // A second bind logs nothing more about the deleted texture.
    EXPECT_EQ(TakeLogText().find("sprite"), std::string::npos) << "logged once";

    // GL reuses the deleted name for the next texture; the old copy must not draw it.
    const Texture* other = TextureManager::Load("other", path, GL_REPEAT, GL_LINEAR, false);
    // The new texture may take the deleted GL name, yet the old copy must keep drawing the error
    // texture.
    EXPECT_EQ(TextureManager::BoundID(*other), other->GetID());
    EXPECT_EQ(bound(), error);

    // Loaded again under its name, the texture is the copy's once more.
    const Texture* again = TextureManager::Load("sprite", path, GL_REPEAT, GL_LINEAR, false);
    // Reloading under the same name makes the copy bind the new GL name.
    EXPECT_EQ(bound(), again->GetID());

    EXPECT_FALSE(TextureManager::DeleteWorldTexture("absent"));
    // Deleting an absent name fails, and a default Texture binds name 0.
    EXPECT_EQ(TextureManager::BoundID(Texture()), 0u);
}

}  // namespace
