// Skeletons drawn the way the game draws them: as a Renderer's mesh through the render system and
// its sprite batch, behind an instanced sprite of the same shader. Slot blends, two-colour tint,
// atlas pages, clipping and skins must reach the picture as Graphics::DrawMesh draws them. Each
// picture is written next to the test program.

#include <epoxy/gl.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Position.h"
#include "engine/core/Scale.h"
#include "engine/core/World.h"
#include "engine/graphics/BuildSkeletonMesh.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/MainCamera.h"
#include "engine/graphics/RenderSystem.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/TextureManager.h"
#include "engine/graphics/spTextureLoader.h"
#include "support/GraphicsTestEnvironment.h"
#include "support/SkeletonScene.h"

namespace {

// 320 by 180 pixels show 17.78 by 10 world units; skeletons are drawn at 0.15 world units per
// skeleton unit, so the fixtures' 100 by 50 units fill most of the picture.
constexpr int kWidth = 320, kHeight = 180;
constexpr float kSkeletonScale = 0.15f;

struct Expected {
    float x, y;  // skeleton units
    glm::ivec3 rgb;
    const char* what;
};

struct Case {
    const char* label;     // names the test and its picture
    const char* skeleton;  // file stem in tests/data/skeleton
    const char* atlas;     // file name there
    const char* skin;      // null: none
    std::vector<Expected> expected;
};

const glm::ivec3 kNothing(0, 0, 0), kWhite(255, 255, 255), kGrey(128, 128, 128), kRed(255, 0, 0),
    kBlue(0, 0, 255);

class SkeletonRenderSystemGLTest : public GraphicsTest, public ::testing::WithParamInterface<Case> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(GraphicsTest::SetUp());
        system = std::make_unique<Graphics::RenderSystem>(world.GetEntityManager().GetEntityList(),
                                                          world);
        camera = world.AddComponent<Camera>(world.CreateEntity());
        camera->renderTexture.Resize(kWidth, kHeight);
        camera->renderTexture.GenerateTexture();
    }

    void TearDown() override {
        system->Exit();
        GetMainCamera().Choose(nullptr);
    }

    // An opaque white square of the skeletons' shader in a corner: the batch draws it instanced
    // first, so the skeleton that follows finds the shader set up for instances.
    void AddInstancedSprite() {
        const Entity entity = world.CreateEntity();
        world.AddComponent<Position>(entity)->value = glm::vec3(8.0f, 4.5f, 0.0f);
        world.AddComponent<Scale>(entity);
        Renderer& renderer = *world.AddComponent<Renderer>(entity);
        renderer.material.SetShader("unlit");
        renderer.material.SetTexture(0, TextureManager::GetTexture("WhiteTexture"));
        renderer.SetMesh("unit_square", 0);
    }

    // A see-through "unlit" mesh entity, as the animation system leaves a skeleton's.
    Renderer& AddSkeletonEntity() {
        const Entity entity = world.CreateEntity();
        world.AddComponent<Position>(entity);
        world.AddComponent<Scale>(entity)->value = glm::vec3(kSkeletonScale, kSkeletonScale, 1.0f);
        Renderer& renderer = *world.AddComponent<Renderer>(entity);
        renderer.material.SetShader("unlit");
        renderer.material.SetBlendMode(Graphics::BlendMode::Transparent);
        renderer.ClearMeshes();
        renderer.AddMesh();
        return renderer;
    }

    // The skeleton's current pose into the renderer's mesh, whose material takes the last page's
    // texture.
    static void UploadPose(SkeletonScene& scene, Renderer& renderer) {
        SkeletonGeometry geometry;
        BuildSkeletonGeometry(*scene.skeleton, geometry);
        ASSERT_FALSE(geometry.textures.empty());
        renderer.material.SetTexture(0, geometry.textures.back());
        UploadSkeletonGeometry(geometry, renderer.GetMesh(0));
    }

    void AddSkeleton(SkeletonScene& scene) { UploadPose(scene, AddSkeletonEntity()); }

    void DrawFrames() {
        system->Update();  // makes the targets
        camera->renderTexture.Clear(glm::vec4(0.0f));
        system->Update();
    }

    // The output's colour under a point of skeleton space, 0 to 255.
    glm::ivec3 At(float x, float y) const {
        const float unitsPerPixel = 10.0f / kHeight;
        const int px = static_cast<int>(kWidth / 2 + x * kSkeletonScale / unitsPerPixel);
        const int py = static_cast<int>(kHeight / 2 + y * kSkeletonScale / unitsPerPixel);
        glm::vec4 pixel(0.0f);
        glBindFramebuffer(GL_FRAMEBUFFER, camera->renderTexture.GetFramebuffer());
        glReadPixels(px, py, 1, 1, GL_RGBA, GL_FLOAT, &pixel[0]);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return glm::ivec3(glm::round(glm::vec3(pixel) * 255.0f));
    }

    static void ExpectColour(const glm::ivec3& actual, const glm::ivec3& expected,
                             const std::string& what) {
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(actual[i], expected[i], 3) << what << " channel " << i;
        }
    }

    World world{"Test"};
    std::unique_ptr<Graphics::RenderSystem> system;
    Camera* camera = nullptr;
    spTextureLoader loader;
};

TEST_P(SkeletonRenderSystemGLTest, DrawsEverySlotAsDrawMeshDoes) {
    const Case& test = GetParam();
    const std::string folder = "tests/data/skeleton/";
    SkeletonScene scene((folder + test.atlas).c_str(), (folder + test.skeleton + ".json").c_str(),
                        1, &loader);
    ASSERT_TRUE(scene.data) << scene.json.getError();
    if (test.skin) {
        ASSERT_TRUE(scene.skeleton->setSkin(test.skin));
    }
    scene.skeleton->updateWorldTransform();
    AddInstancedSprite();
    ASSERT_NO_FATAL_FAILURE(AddSkeleton(scene));
    DrawFrames();
    WritePng(camera->renderTexture, "skeleton_render_system_" + std::string(test.label) + ".png");
    for (const Expected& expected : test.expected) {
        ExpectColour(At(expected.x, expected.y), expected.rgb, expected.what);
    }
}

// The colours are those the feature skeletons show through Graphics::DrawMesh.
const Case kCases[] = {
    {"blend",
     "blend",
     "features.atlas",
     nullptr,
     {{-30, 0, {192, 192, 192}, "additive over grey"},
      {-10, 0, {64, 64, 64}, "multiply over grey"},
      {10, 0, {192, 192, 192}, "screen over grey"},
      {30, 0, {64, 64, 64}, "normal over grey"}}},
    {"twocolor",
     "twocolor",
     "features.atlas",
     nullptr,
     {{-10, 0, {128, 0, 127}, "grey texel between light and dark"},
      {10, 0, {255, 0, 0}, "white texel all light"}}},
    // Three slots on two pages: each samples its own page, whichever page comes last.
    {"pages",
     "pages",
     "pages.atlas",
     nullptr,
     {{-30, 0, kRed, "first page"}, {0, 0, kBlue, "second page"}, {30, 0, kRed, "first again"}}},
    // An L-shaped clip over a white square, ending at that slot: the grey one after it is whole.
    {"clipping",
     "clipping",
     "features.atlas",
     nullptr,
     {{-5, 5, kWhite, "inside the L"},
      {5, 5, kNothing, "the cut-out quarter"},
      {27, 5, kGrey, "after the end slot"}}},
    // The same clip whose end slot is its own: it clips every slot after it.
    {"clipping_own_end",
     "clipping_own_end",
     "features.atlas",
     nullptr,
     {{-5, 5, kWhite, "inside the L"},
      {5, 5, kNothing, "the cut-out quarter"},
      {27, 5, kNothing, "outside the L, clipped"}}},
    // Twelve bones along a constant-speed arch: over its top, clear beneath it.
    {"path_arch",
     "path_arch",
     "features.atlas",
     nullptr,
     {{0, 24.6f, kWhite, "over the top"}, {0, 0, kNothing, "beneath"}}},
    // Each skin brings its own weapon bone; the knight's also brings the constraint that raises
    // the sword.
    {"skin_knight",
     "skinbones",
     "features.atlas",
     "knight",
     {{-20, 12, kWhite, "raised sword"},
      {-20, 0, kNothing, "sword's own place"},
      {20, 0, kNothing, "no axe"}}},
    {"skin_squire",
     "skinbones",
     "features.atlas",
     "squire",
     {{-20, 0, kWhite, "sword not raised"},
      {-20, 12, kNothing, "no raise"},
      {20, 0, kNothing, "no axe"}}},
    {"skin_barbarian",
     "skinbones",
     "features.atlas",
     "barbarian",
     {{20, 0, kGrey, "axe"}, {-20, 0, kNothing, "no sword"}, {-20, 12, kNothing, "no sword"}}},
};

// The same draw of an animation mixing into another on a rig of our own (mixturn.json): an arm
// pointing right, then keyed 170 to 190 degrees round over the mix. It swings over the top, the way
// that was shorter when the mix began, and on that way through the half turn, never under.
using SkeletonMixGLTest = SkeletonRenderSystemGLTest;

TEST_F(SkeletonMixGLTest, AnArmMixesRoundTheShortWayWithoutFlipping) {
    SkeletonScene scene("tests/data/skeleton/features.atlas", "tests/data/skeleton/mixturn.json", 1,
                        &loader);
    ASSERT_TRUE(scene.data) << scene.json.getError();
    scene.state->setAnimation(0, "still", false);
    scene.state->apply(*scene.skeleton);
    scene.state->setAnimation(0, "crossup", false);
    Renderer& renderer = AddSkeletonEntity();
    constexpr int kQuarters = 4;
    constexpr float kReach = 20;  // skeleton units along the arm
    for (int quarter = 0; quarter <= kQuarters; ++quarter) {
        scene.state->apply(*scene.skeleton);
        scene.skeleton->updateWorldTransform();
        ASSERT_NO_FATAL_FAILURE(UploadPose(scene, renderer));
        DrawFrames();
        WritePng(camera->renderTexture, "skeleton_mix_quarter_" + std::to_string(quarter) + ".png");
        const float mix = static_cast<float>(quarter) / kQuarters;
        const float keyed = 170 + 20 * mix;
        const float shortWay = glm::radians(keyed * mix);
        const float longWay = glm::radians((keyed - 360) * mix);
        ExpectColour(At(kReach * std::cos(shortWay), kReach * std::sin(shortWay)), kWhite,
                     "the arm the short way round, quarter " + std::to_string(quarter));
        if (std::abs(std::remainder(shortWay - longWay, 2 * glm::pi<float>())) > 0.5f) {
            ExpectColour(At(kReach * std::cos(longWay), kReach * std::sin(longWay)), kNothing,
                         "nothing the long way round, quarter " + std::to_string(quarter));
        }
        scene.state->update(scene.stateData->getDefaultMix() / kQuarters);
    }
}

INSTANTIATE_TEST_SUITE_P(Skeletons, SkeletonRenderSystemGLTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.label);
                         });

}  // namespace
