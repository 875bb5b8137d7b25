#include <gtest/gtest.h>
#include <stb_image.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/FrameTime.h"
#include "engine/core/Position.h"
#include "engine/core/World.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/MainCamera.h"
#include "engine/graphics/UITransform.h"
#include "game/gameplay/EnemyBehavior.h"
#include "game/gameplay/PlayerController.h"
#include "support/GraphicsTestEnvironment.h"

namespace {

constexpr int Width = 640;
constexpr int Height = 360;
// Each colour channel may differ by a few steps where see-through sprites blend (the layers'
// precision), and a handful of pixels more along the edges of filtered sprites.
constexpr int ChannelTolerance = 6;
constexpr double OffPixelShare = 0.002;

// A frame of each shipped level at its start, its interface included, as the game draws it at
// start; the references were drawn when the levels were made and keep their look fixed.
class LevelPictureGLTest : public GraphicsTest, public ::testing::WithParamInterface<const char*> {
protected:
    // The frame clock is the process's: an earlier test's game loop leaves the length of its last
    // frame there, and the level's animations would move by it in each frame drawn here.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(GraphicsTest::SetUp());
        SetFrameTime(0.0f);
    }
    void TearDown() override { GetMainCamera().Choose(nullptr); }
};

std::vector<unsigned char> ReadReference(const std::string& path, bool& found) {
    int width = 0;
    int height = 0;
    int channels = 0;
    // Bottom row first, as GL reads pixels. stb's flip is process-wide: it is put back at once,
    // so the screenshots later tests read keep their top row first.
    stbi_set_flip_vertically_on_load(1);
    unsigned char* data = stbi_load(path.c_str(), &width, &height, &channels, 3);
    stbi_set_flip_vertically_on_load(0);
    found = data != nullptr && width == Width && height == Height;
    std::vector<unsigned char> pixels;
    if (found) pixels.assign(data, data + static_cast<std::size_t>(Width * Height * 3));
    stbi_image_free(data);
    return pixels;
}

TEST_P(LevelPictureGLTest, AFrameAtTheStartLooksAsTheReference) {
    const std::string level = GetParam();
    World world("Picture");
    ASSERT_TRUE(world.LoadWorld("assets/Worlds/" + level + ".world"));
    world.GetSystemManager().InitAll();
    Camera* camera = world.GetComponent<Camera>(world.GetEntityByName("Camera"));
    ASSERT_NE(camera, nullptr);
    camera->renderTexture.Resize(Width, Height);
    camera->renderTexture.GenerateTexture();
    // The frames stand still (no frame time passes): the first may only make the render targets,
    // and the see-through sprites sort by the depths of the frame before.
    for (int frame = 0; frame < 3; ++frame) world.Update();
    ASSERT_NO_FATAL_FAILURE(WritePng(camera->renderTexture, level + ".png"));

    const std::vector<glm::u8vec4> drawn = ReadPixels(camera->renderTexture);
    world.GetSystemManager().ExitAll();
    bool found = false;
    const std::vector<unsigned char> reference =
        ReadReference("tests/data/pictures/" + level + ".png", found);
    ASSERT_TRUE(found) << "no reference picture of " << level << " at " << Width << "x" << Height;

    int off = 0;
    int largest = 0;
    for (std::size_t pixel = 0; pixel < drawn.size(); ++pixel) {
        int difference = 0;
        for (std::size_t channel = 0; channel < 3; ++channel) {
            difference = std::max(difference, std::abs(drawn[pixel][static_cast<int>(channel)] -
                                                       reference[pixel * 3 + channel]));
        }
        largest = std::max(largest, difference);
        if (difference > ChannelTolerance) ++off;
    }
    EXPECT_LE(off, static_cast<int>(OffPixelShare * Width * Height))
        << level << ": pixels off the reference by more than " << ChannelTolerance
        << " (largest difference " << largest << "); the frame drawn is " << level
        << ".png beside the test program";
}

// A knight stunned right under the player's health bar, the player hurt so that most of the bar
// is its bare plate: the knight's spinning marker, a world effect, stays under the interface, and
// the plate shows its own colour over the marker's middle.
TEST_F(LevelPictureGLTest, TheInterfaceStaysAboveAStunnedKnightsMarker) {
    World world("Picture");
    ASSERT_TRUE(world.LoadWorld("assets/Worlds/MurkvaleLevelOne.world"));
    world.GetSystemManager().InitAll();
    Camera* camera = world.GetComponent<Camera>(world.GetEntityByName("Camera"));
    ASSERT_NE(camera, nullptr);
    camera->renderTexture.Resize(Width, Height);
    camera->renderTexture.GenerateTexture();
    world.GetComponent<PlayerController>(world.GetEntityByName("Player"))->health = 10;
    const Entity bar = world.GetEntityByName("Player Health Bar");
    const glm::vec2 barCentre = world.GetComponent<UITransform>(bar)->GetPosition();
    // The interface view is half as tall as the level's and shares its centre; the marker floats
    // 3.2 units above its knight.
    const Entity knight = world.GetEntityByName("Knight Chamber");
    auto* behaviour = world.GetComponent<EnemyBehavior>(knight);
    ASSERT_NE(behaviour, nullptr);
    world.GetComponent<Position>(knight)->value =
        glm::vec3(2.0f * barCentre.x, 2.0f * barCentre.y - 3.2f, 0.0f);
    behaviour->SetState(EnemyBehavior::Stun);
    for (int frame = 0; frame < 3; ++frame) world.Update();
    ASSERT_NO_FATAL_FAILURE(WritePng(camera->renderTexture, "StunUnderHealthBar.png"));

    const std::vector<glm::u8vec4> drawn = ReadPixels(camera->renderTexture);
    world.GetSystemManager().ExitAll();
    const int x = static_cast<int>((barCentre.x / 10.0f * Height / Width + 0.5f) * Width);
    const int y = static_cast<int>((barCentre.y / 10.0f + 0.5f) * Height);
    const glm::u8vec4 pixel = drawn[static_cast<std::size_t>(y * Width + x)];
    // The plate's colour, (0.08, 0.06, 0.05).
    EXPECT_NEAR(pixel.r, 20, ChannelTolerance);
    EXPECT_NEAR(pixel.g, 15, ChannelTolerance);
    EXPECT_NEAR(pixel.b, 13, ChannelTolerance);
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, LevelPictureGLTest,
                         ::testing::Values("MurkvaleLevelOne", "MurkvaleLevelTwo",
                                           "MurkvaleLevelThree"));

}  // namespace
