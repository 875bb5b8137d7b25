// The shots a player must dodge, as a player sees them: in each shipped level, drawn at the size of
// a full-HD screen, an obelisk's bolt and the captain's fireball fired by the real behaviours from
// the shipped archetypes are found in flight over the level's floor by their colour, each covering
// an area a person looking at the player cannot miss.

#include <gtest/gtest.h>

#include <algorithm>
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/FrameTime.h"
#include "engine/core/Position.h"
#include "engine/core/World.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/MainCamera.h"
#include "game/gameplay/CaptainBehavior.h"
#include "game/gameplay/ObeliskBehavior.h"
#include "game/gameplay/ObeliskBullet.h"
#include "game/gameplay/Velocity.h"
#include "support/GraphicsTestEnvironment.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr float kFrame = 1.0f / 60.0f;
// How long the shots have flown when the picture is taken: well short of the player.
constexpr int kFramesInFlight = 24;
// The picture is searched this far round a shot's place, in world units: its glow and trail and
// nothing of the level's own in its colour.
constexpr float kSearchReach = 3.0f;
// Pixels of its colour a shot must add to the picture: a square 49 pixels on a side, two and a
// half times what the bolt's bare bar (0.8 by 0.4 units, 43 by 22 pixels) covers, which players
// did not see coming.
constexpr int kLeastArea = 49 * 49;

// Colours that nothing in a level shows but the shots: the bolt's hot magenta (the floor is green,
// the crystals and the obelisk's glow blue-violet), the fireball's reds, oranges and yellows.
bool IsBoltColour(glm::u8vec4 pixel) {
    return pixel.r >= 170 && pixel.b >= 140 && pixel.g + 80 <= pixel.r;
}
bool IsFireballColour(glm::u8vec4 pixel) {
    return pixel.r >= 200 && pixel.b + 100 <= pixel.r && pixel.g >= 40;
}

struct Scene {
    const char* level;
    // The level's obelisk that shoots, and where the player stands for it, so that the bolt flies
    // over the floor.
    const char* obelisk;
    glm::vec2 player;
    // Where the level's own captain stands, or one from the archetype in a level without one.
    glm::vec2 captain;
};

void PrintTo(const Scene& scene, std::ostream* out) { *out << scene.level; }

class ShotsSeenGLTest : public GraphicsTest, public ::testing::WithParamInterface<Scene> {
protected:
    void TearDown() override {
        SetFrameTime(0.0f);
        GetMainCamera().Choose(nullptr);
    }
};

Entity Captain(World& world) {
    const Entity captain = world.GetEntityByName("CaptainEnemy");
    return captain.IsValid() ? captain : world.InstantiateArchetype("CaptainEnemy");
}

Entity FirstWith(World& world, bool (*test)(World&, Entity)) {
    Entity found;
    world.GetEntityManager().GetEntityList().ForEach<Position>([&](Entity entity, Position*) {
        if (!found.IsValid() && test(world, entity)) found = entity;
    });
    return found;
}

bool IsBolt(World& world, Entity entity) {
    return world.GetComponent<ObeliskBullet>(entity) != nullptr;
}

bool IsFireball(World& world, Entity entity) {
    return world.GetEntityName(entity).find("EnemyAttack") != std::string::npos &&
           world.GetComponent<Velocity>(entity) != nullptr &&
           world.GetComponent<Velocity>(entity)->value.x != 0.0f;
}

// The pixels round a place in the world, as a rectangle of the picture.
struct Window {
    int left, bottom, right, top;
};

Window Around(const Camera& camera, const Position& cameraPosition, glm::vec2 place) {
    const glm::mat4 toScreen = Camera::GetViewProjectionMatrix(camera, cameraPosition);
    const auto pixel = [&](glm::vec2 at) {
        const glm::vec4 clip = toScreen * glm::vec4(at, 0.0f, 1.0f);
        return glm::ivec2((clip.x / clip.w * 0.5f + 0.5f) * kWidth,
                          (clip.y / clip.w * 0.5f + 0.5f) * kHeight);
    };
    const glm::ivec2 low = pixel(place - glm::vec2(kSearchReach));
    const glm::ivec2 high = pixel(place + glm::vec2(kSearchReach));
    return {std::max(low.x, 0), std::max(low.y, 0), std::min(high.x, kWidth),
            std::min(high.y, kHeight)};
}

// Pixels in the window that show the colour now and did not before the shot was fired.
int AddedArea(const std::vector<glm::u8vec4>& before, const std::vector<glm::u8vec4>& after,
              const Window& window, bool (*colour)(glm::u8vec4)) {
    int area = 0;
    for (int y = window.bottom; y < window.top; ++y) {
        for (int x = window.left; x < window.right; ++x) {
            const std::size_t index = static_cast<std::size_t>(y) * kWidth + x;
            if (colour(after[index]) && !colour(before[index])) ++area;
        }
    }
    return area;
}

TEST_P(ShotsSeenGLTest, ABoltAndAFireballInFlightStandOutOnTheFloor) {
    const Scene scene = GetParam();
    World world("Shots");
    ASSERT_TRUE(world.LoadWorld(std::string("assets/Worlds/") + scene.level + ".world"));
    world.GetSystemManager().InitAll();
    const Entity cameraEntity = world.GetEntityByName("Camera");
    Camera* camera = world.GetComponent<Camera>(cameraEntity);
    ASSERT_NE(camera, nullptr);
    camera->renderTexture.Resize(kWidth, kHeight);
    camera->renderTexture.GenerateTexture();

    const Entity player = world.GetEntityByName("Player");
    world.GetComponent<Position>(player)->value = glm::vec3(scene.player, 0.0f);
    const Entity captain = Captain(world);
    world.GetComponent<Position>(captain)->value = glm::vec3(scene.captain, 0.0f);
    const Entity obeliskEntity = world.GetEntityByName(scene.obelisk);
    auto* obelisk = world.GetComponent<ObeliskBehavior>(obeliskEntity);
    ASSERT_NE(obelisk, nullptr);

    SetFrameTime(kFrame);
    for (int frame = 0; frame < 3; ++frame) world.Update();
    const std::vector<glm::u8vec4> before = ReadPixels(camera->renderTexture);
    obelisk->SetState(2);
    world.GetComponent<CaptainBehavior>(captain)->SetState(CaptainBehavior::RangedAttack);
    for (int frame = 0; frame < kFramesInFlight; ++frame) world.Update();
    ASSERT_NO_FATAL_FAILURE(
        WritePng(camera->renderTexture, std::string("ShotsSeen") + scene.level + ".png"));
    const std::vector<glm::u8vec4> after = ReadPixels(camera->renderTexture);

    const Position& cameraPosition = *world.GetComponent<Position>(cameraEntity);
    const Entity bolt = FirstWith(world, IsBolt);
    const Entity fireball = FirstWith(world, IsFireball);
    ASSERT_TRUE(bolt.IsValid()) << "the bolt went out before it was seen";
    ASSERT_TRUE(fireball.IsValid()) << "the fireball went out before it was seen";
    const glm::vec2 boltAt(world.GetComponent<Position>(bolt)->value);
    const glm::vec2 fireballAt(world.GetComponent<Position>(fireball)->value);
    const int boltArea =
        AddedArea(before, after, Around(*camera, cameraPosition, boltAt), IsBoltColour);
    const int fireballArea =
        AddedArea(before, after, Around(*camera, cameraPosition, fireballAt), IsFireballColour);
    world.GetSystemManager().ExitAll();
    EXPECT_GE(boltArea, kLeastArea) << "the bolt at (" << boltAt.x << ", " << boltAt.y << ")";
    EXPECT_GE(fireballArea, kLeastArea)
        << "the fireball at (" << fireballAt.x << ", " << fireballAt.y << ")";
}

INSTANTIATE_TEST_SUITE_P(
    ShippedLevels, ShotsSeenGLTest,
    ::testing::Values(Scene{"MurkvaleLevelOne", "Obelisk", {4.0f, -3.0f}, {13.5f, -1.5f}},
                      Scene{"MurkvaleLevelTwo", "Obelisk", {8.5f, -7.0f}, {12.5f, -3.5f}},
                      Scene{"MurkvaleLevelThree", "Obelisk 1", {-6.0f, -3.0f}, {6.0f, -1.0f}}),
    [](const ::testing::TestParamInfo<Scene>& info) { return std::string(info.param.level); });

}  // namespace
