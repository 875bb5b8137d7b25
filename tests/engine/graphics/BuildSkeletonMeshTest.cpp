#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/graphics/BuildSkeletonMesh.h"
#include "platform/skeleton/Atlas.h"
#include "platform/skeleton/MeshAttachment.h"
#include "platform/skeleton/RegionAttachment.h"
#include "platform/skeleton/Skeleton.h"
#include "platform/skeleton/SkeletonJson.h"
#include "support/FeatureSkeleton.h"

namespace {

// Gives every page a stand-in texture pointer (never dereferenced) or none.
struct StandInLoader : spine::TextureLoader {
    explicit StandInLoader(Texture* texture) : texture(texture) {}
    void load(spine::AtlasPage& page, const spine::String&) override {
        page.setRendererObject(texture);
    }
    void unload(void*) override {}
    Texture* texture;
};

// The hand-written rig of the skeleton runtime's tests. Slots in draw order: body (region), sail
// (region), skin (mesh of 3 vertices), web (weighted mesh of 3), hitbox (bounding box), badge
// (region, with the skin "red").
struct RigGeometry {
    explicit RigGeometry(Texture* pageTexture)
        : loader(pageTexture), atlas("tests/platform/skeleton/fixtures/rig.atlas", &loader) {
        spine::SkeletonJson json(&atlas);
        data.reset(json.readSkeletonDataFile("tests/platform/skeleton/fixtures/rig.json"));
        skeleton = std::make_unique<spine::Skeleton>(data.get());
        skeleton->setSkin("red");
        skeleton->updateWorldTransform();
    }
    SkeletonGeometry Build() {
        SkeletonGeometry geometry;
        BuildSkeletonGeometry(*skeleton, geometry);
        return geometry;
    }

    StandInLoader loader;
    spine::Atlas atlas;
    std::unique_ptr<spine::SkeletonData> data;
    std::unique_ptr<spine::Skeleton> skeleton;
};

Texture* const kPage = reinterpret_cast<Texture*>(0x1000);

TEST(BuildSkeletonMesh, SlotsStepInDepthAndOffsetTheirIndices) {
    RigGeometry rig(kPage);
    SkeletonGeometry geometry = rig.Build();
    ASSERT_EQ(geometry.vertices.size(), 4u + 4u + 3u + 3u + 4u);
    EXPECT_EQ(geometry.indices, (std::vector<std::uint32_t>{0,  1,  2,  2,  3,  0,  // body
                                                            4,  5,  6,  6,  7,  4,  // sail
                                                            8,  9,  10,             // skin
                                                            13, 12, 11,  // web, triangle 2 1 0
                                                            14, 15, 16, 16, 17, 14}));  // badge
    struct Range {
        size_t first, count;
        float z;
    } slots[] = {{0, 4, 0.0f},
                 {4, 4, 0.001f},
                 {8, 3, 0.002f},
                 {11, 3, 0.003f},
                 {14, 4, 0.005f}};  // the bounding box between adds no vertex but a step
    for (const Range& slot : slots) {
        for (size_t i = slot.first; i < slot.first + slot.count; ++i) {
            EXPECT_NEAR(geometry.vertices[i].position.z, slot.z, 1e-6f) << "vertex " << i;
        }
    }
    EXPECT_FLOAT_EQ(geometry.vertices[0].position.x, 14.0f);  // body's bottom-left corner
    EXPECT_FLOAT_EQ(geometry.vertices[0].position.y, -11.0f);
    EXPECT_FLOAT_EQ(geometry.vertices[12].position.x, 6.0f);  // the weighted vertex
    EXPECT_FLOAT_EQ(geometry.vertices[12].position.y, 3.5f);
    EXPECT_EQ(geometry.textures, std::vector<Texture*>(5, kPage));
}

TEST(BuildSkeletonMesh, FlipsVAndMultipliesSkeletonSlotAndAttachmentColours) {
    RigGeometry rig(kPage);
    rig.skeleton->getColor() = {0.5f, 1.0f, 1.0f, 0.8f};
    rig.skeleton->getSlots()[1].getColor() = {1.0f, 0.5f, 1.0f, 0.5f};
    rig.skeleton->getSlots()[0].getColor() = {4.0f, 1.0f, 1.0f, 1.0f};
    static_cast<spine::MeshAttachment*>(rig.skeleton->getSlots()[2].getAttachment())->color = {
        0.5f, 1.0f, 0.5f, 1.0f};
    SkeletonGeometry geometry = rig.Build();
    for (size_t i = 8; i < 11; ++i) {
        EXPECT_EQ(geometry.vertices[i].color, glm::vec4(0.25f, 1.0f, 0.5f, 0.8f)) << i;
    }
    static_cast<spine::RegionAttachment*>(rig.skeleton->getSlots()[1].getAttachment())->color = {
        1.0f, 1.0f, 0.5f, 0.5f};
    geometry = rig.Build();

    // The box region's bottom-left has atlas v 0.25; the mesh's third vertex too.
    EXPECT_FLOAT_EQ(geometry.vertices[0].uv.x, 0.0f);
    EXPECT_FLOAT_EQ(geometry.vertices[0].uv.y, 0.75f);
    EXPECT_FLOAT_EQ(geometry.vertices[1].uv.y, 1.0f);
    EXPECT_FLOAT_EQ(geometry.vertices[10].uv.y, 0.75f);

    for (size_t i = 4; i < 8; ++i) {
        EXPECT_EQ(geometry.vertices[i].color, glm::vec4(0.5f, 0.5f, 0.5f, 0.2f)) << i;
    }
    EXPECT_EQ(geometry.vertices[0].color, glm::vec4(1.0f, 1.0f, 1.0f, 0.8f));  // clamped
}

TEST(BuildSkeletonMesh, PagesWithoutTextureListNullForRegionsAndNothingForMeshes) {
    RigGeometry rig(nullptr);
    EXPECT_EQ(rig.Build().textures, std::vector<Texture*>(3, nullptr));

    rig.skeleton->getSlots()[0].setAttachment(nullptr);
    SkeletonGeometry geometry = rig.Build();
    EXPECT_EQ(geometry.vertices.size(), 14u);
    EXPECT_FLOAT_EQ(geometry.vertices[0].position.z, 0.0f);  // an empty slot takes no step
}

}  // namespace

namespace {

SkeletonGeometry FeatureGeometry(FeatureSkeleton& skeleton) {
    SkeletonGeometry geometry;
    BuildSkeletonGeometry(*skeleton.skeleton, geometry);
    return geometry;
}

float TriangleArea(const SkeletonGeometry& geometry, size_t firstIndex) {
    const glm::vec3& a = geometry.vertices[geometry.indices[firstIndex]].position;
    const glm::vec3& b = geometry.vertices[geometry.indices[firstIndex + 1]].position;
    const glm::vec3& c = geometry.vertices[geometry.indices[firstIndex + 2]].position;
    return std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2;
}

// clipping.json: the 20 by 20 white square "inside" is cut to the L-shaped mask (its upper right
// quarter removed); "outside", after the end slot, stays a whole quad.
TEST(BuildSkeletonMesh, ClippingCutsTrianglesToThePolygonAndKeepsTheirTextureMapping) {
    FeatureSkeleton skeleton("clipping");
    SkeletonGeometry geometry = FeatureGeometry(skeleton);
    ASSERT_GE(geometry.vertices.size(), 4u);
    const size_t insideVertices = geometry.vertices.size() - 4;
    const size_t insideIndices = geometry.indices.size() - 6;

    float area = 0;
    for (size_t i = 0; i < insideIndices; i += 3) area += TriangleArea(geometry, i);
    EXPECT_NEAR(area, 300.0f, 1e-3f);
    for (size_t i = 0; i < insideVertices; ++i) {
        const Graphics::Vertex& vertex = geometry.vertices[i];
        const float x = vertex.position.x, y = vertex.position.y;
        EXPECT_TRUE(x <= 1e-4f || y <= 1e-4f) << x << ", " << y;
        EXPECT_FLOAT_EQ(vertex.position.z, 0.001f);  // the mask slot took the first step
        // The white region spans u 0 to 0.5 of the page; V is flipped.
        EXPECT_NEAR(vertex.uv.x, (x + 10) / 40, 1e-5f) << i;
        EXPECT_NEAR(vertex.uv.y, (y + 10) / 20, 1e-5f) << i;
    }
    EXPECT_EQ(geometry.vertices.back().position.z, 0.002f);
    EXPECT_EQ(TriangleArea(geometry, insideIndices) + TriangleArea(geometry, insideIndices + 3),
              400.0f);
}

TEST(BuildSkeletonMesh, BlendModesSplitTheIndicesIntoRuns) {
    using Graphics::RangeBlend;
    FeatureSkeleton blend("blend");
    SkeletonGeometry geometry = FeatureGeometry(blend);
    const RangeBlend expected[] = {RangeBlend::Material, RangeBlend::Additive, RangeBlend::Multiply,
                                   RangeBlend::Screen, RangeBlend::Material};
    ASSERT_EQ(geometry.ranges.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(geometry.ranges[i].blend, expected[i]) << i;
        EXPECT_EQ(geometry.ranges[i].firstIndex, i * 6) << i;
        EXPECT_EQ(geometry.ranges[i].indexCount, 6u) << i;
    }

    // Neighbouring slots of one blend share a run.
    FeatureSkeleton twoColor("twocolor");
    geometry = FeatureGeometry(twoColor);
    ASSERT_EQ(geometry.ranges.size(), 1u);
    EXPECT_EQ(geometry.ranges[0].indexCount, 12u);
}

TEST(BuildSkeletonMesh, TwoColourSkeletonsGiveEveryVertexItsSlotsDarkColour) {
    FeatureSkeleton twoColor("twocolor");
    SkeletonGeometry geometry = FeatureGeometry(twoColor);
    ASSERT_EQ(geometry.darkColors.size(), geometry.vertices.size());
    for (const glm::vec4& dark : geometry.darkColors) EXPECT_EQ(dark, glm::vec4(0, 0, 1, 1));

    // A skeleton without two-colour slots sends no dark colours.
    FeatureSkeleton plain("blend");
    EXPECT_TRUE(FeatureGeometry(plain).darkColors.empty());
}

}  // namespace
