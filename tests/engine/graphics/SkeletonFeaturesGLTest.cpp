// The feature skeletons of tests/data/skeleton drawn through the "unlit" material the game's
// skeletons use: slot blend modes, two-colour tint, clipping, deform, linked meshes and draw order
// as they reach the screen. Each picture is written next to the test program.

#include <glm/gtc/matrix_transform.hpp>
#include <string>

#include "engine/graphics/BuildSkeletonMesh.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MeshManager.h"
#include "engine/graphics/ShaderManager.h"
#include "engine/graphics/Texture.h"
#include "engine/graphics/spTextureLoader.h"
#include "support/FeatureSkeleton.h"
#include "support/GraphicsTestEnvironment.h"

namespace {

constexpr int kWidth = 200, kHeight = 100;  // 2 pixels per skeleton unit, origin in the middle
const glm::vec4 kBackground(0.1f, 0.1f, 0.4f, 1.0f);

class SkeletonFeaturesGLTest : public GraphicsTest {
protected:
    void SetUp() override {
        GraphicsTest::SetUp();
        ShaderManager::SetMat4OnAll("Projection", glm::ortho(-50.0f, 50.0f, -25.0f, 25.0f));
        ShaderManager::SetMat4OnAll("View", glm::mat4(1.0f));
        ShaderManager::SetMat4OnAll("Model", glm::mat4(1.0f));
        material.SetShader("unlit");
        ASSERT_NE(material.GetShader(), nullptr);
        material.SetBlendMode(Graphics::BlendMode::Transparent);
        mesh = MeshManager::CreateUniqueMesh();
        target.Resize(kWidth, kHeight);
        target.GenerateTexture();
    }

    // Draws the skeleton's current pose over the background and writes it to <picture>.png.
    void Draw(FeatureSkeleton& skeleton, const std::string& picture) {
        SkeletonGeometry geometry;
        BuildSkeletonGeometry(*skeleton.skeleton, geometry);
        ASSERT_FALSE(geometry.textures.empty());
        material.SetTexture(0, geometry.textures.back());
        UploadSkeletonGeometry(geometry, mesh);
        target.Clear(kBackground);
        glViewport(0, 0, kWidth, kHeight);  // the clear leaves the window's viewport
        Graphics::DrawMesh(material, mesh, target);
        WritePng(target, "skeleton_" + picture + ".png");
    }

    // The colour at a point of skeleton space.
    glm::ivec3 At(float x, float y) {
        const glm::u8vec4 pixel =
            ReadPixel(target, static_cast<int>((x + 50) * 2), static_cast<int>((y + 25) * 2));
        return glm::ivec3(pixel.r, pixel.g, pixel.b);
    }

    static void ExpectNear(glm::ivec3 actual, glm::ivec3 expected, const std::string& where) {
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], expected[i], 3) << where << " " << i;
    }

    spTextureLoader loader;
    Graphics::Material material;
    Graphics::Mesh mesh;
    RenderTexture target;
};

const glm::ivec3 kClear(26, 26, 102), kWhite(255, 255, 255), kGrey(128, 128, 128);

// Over the grey base (128): an additive white slot at 0.25 adds 64, a multiply slot at 0.5 halves,
// a screen slot at 0.5 lifts to 0.5 + 0.5 * 0.5, a normal slot at 0.25 covers.
TEST_F(SkeletonFeaturesGLTest, SlotBlendModesDrawWithTheirOwnBlend) {
    FeatureSkeleton skeleton("blend", &loader);
    Draw(skeleton, "blend");
    ExpectNear(At(-30, 0), {192, 192, 192}, "additive");
    ExpectNear(At(-10, 0), {64, 64, 64}, "multiply");
    ExpectNear(At(10, 0), {192, 192, 192}, "screen");
    ExpectNear(At(30, 0), {64, 64, 64}, "normal");
    ExpectNear(At(0, 15), kClear, "outside");
}

// Red over a blue dark colour: the grey texel (0.5) takes half of each, the white one only red.
TEST_F(SkeletonFeaturesGLTest, TwoColourTintColoursTheDarkPartsOfTheTexture) {
    FeatureSkeleton skeleton("twocolor", &loader);
    Draw(skeleton, "twocolor");
    ExpectNear(At(-10, 0), {128, 0, 127}, "grey texel");
    ExpectNear(At(10, 0), {255, 0, 0}, "white texel");
}

TEST_F(SkeletonFeaturesGLTest, ClippingCutsTheSlotsUpToItsEndSlot) {
    FeatureSkeleton skeleton("clipping", &loader);
    Draw(skeleton, "clipping");
    ExpectNear(At(-5, 5), kWhite, "inside the L");
    ExpectNear(At(5, -5), kWhite, "inside the L");
    ExpectNear(At(5, 5), kClear, "the cut-out quarter");
    ExpectNear(At(27, 5), kGrey, "after the end slot");
}

TEST_F(SkeletonFeaturesGLTest, DeformAndLinkedMeshesMoveTheDrawnVertices) {
    FeatureSkeleton deform("deform", &loader);
    deform.PoseAt("bend", 1.0f);
    Draw(deform, "deform");
    ExpectNear(At(-4, 10.5f), kWhite, "pulled past the setup square");

    FeatureSkeleton linked("linkedmesh", &loader);
    ASSERT_TRUE(linked.skeleton->setSkin("grey"));
    linked.PoseAt("stretch", 0.0f);
    Draw(linked, "linkedmesh");
    ExpectNear(At(-12, 3), kGrey, "inheriting");
    ExpectNear(At(-12, 10), kClear, "lowered by the parent's deform");
    ExpectNear(At(12, 10), kGrey, "not inheriting");
}

TEST_F(SkeletonFeaturesGLTest, DrawOrderKeysPutTheBackSlotInFront) {
    FeatureSkeleton skeleton("draworder", &loader);
    skeleton.PoseAt("swap", 0.0f);
    Draw(skeleton, "draworder_setup");
    ExpectNear(At(0, 0), kWhite, "front slot on top");
    skeleton.PoseAt("swap", 0.5f);
    Draw(skeleton, "draworder_swapped");
    ExpectNear(At(0, 0), kGrey, "back slot on top");
}

TEST_F(SkeletonFeaturesGLTest, AnEventSkeletonDrawsLikeAnyOther) {
    FeatureSkeleton skeleton("events", &loader);
    skeleton.PoseAt("walk", 0.5f);
    Draw(skeleton, "events");
    ExpectNear(At(2, 0), kWhite, "body moved 2 along x");
}

}  // namespace
