// The skeleton format's attachment and timeline features, each on a small skeleton of its own
// (tests/data/skeleton), checked against positions worked out by hand.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/skeleton/ClippingAttachment.h"
#include "platform/skeleton/Event.h"
#include "platform/skeleton/MeshAttachment.h"
#include "support/FeatureSkeleton.h"

namespace {

std::vector<float> WorldVertices(spine::Slot& slot) {
    const auto& attachment = dynamic_cast<const spine::VertexAttachment&>(*slot.getAttachment());
    std::vector<float> out(attachment.getWorldVerticesLength());
    attachment.computeWorldVertices(slot, 0, out.size(), out.data(), 0, 2);
    return out;
}

void ExpectNear(const std::vector<float>& actual, const std::vector<float>& expected,
                const std::string& what) {
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i], expected[i], 1e-4f) << what << " " << i;
    }
}

// deform.json: the plain mesh is the square (0, 0)-(10, 10) on a bone at x -15, keyed to move its
// third vertex by (3, 1) over a second. The weighted triangle hangs on the root and on a bone at
// (20, 0) turned 90 degrees; its keys move the middle vertex's root influence 2 along x and the
// last vertex 2 along its bone's y.
TEST(SkeletonDeform, KeysMovePlainAndWeightedMeshVertices) {
    struct Case {
        float time;
        std::vector<float> plain, weighted;
    } cases[] = {
        {0.0f, {-15, 0, -5, 0, -5, 10, -15, 10}, {20, 0, 10, 0, 20, 5}},
        {0.5f, {-15, 0, -5, 0, -3.5f, 10.5f, -15, 10}, {20, 0, 10.5f, 0, 19, 5}},
        {1.0f, {-15, 0, -5, 0, -2, 11, -15, 10}, {20, 0, 11, 0, 18, 5}},
    };
    for (const Case& test : cases) {
        FeatureSkeleton skeleton("deform");
        skeleton.PoseAt("bend", test.time);
        const std::string at = " at " + std::to_string(test.time);
        ExpectNear(WorldVertices(skeleton.SlotNamed("plain")), test.plain, "plain" + at);
        ExpectNear(WorldVertices(skeleton.SlotNamed("weighted")), test.weighted, "weighted" + at);
    }
}

TEST(SkeletonDeform, OffsetsGoWithTheAttachmentAndTheSetupPose) {
    FeatureSkeleton skeleton("deform");
    skeleton.PoseAt("bend", 1.0f);
    spine::Slot& plain = skeleton.SlotNamed("plain");
    EXPECT_EQ(plain.getDeform().size(), 8u);

    // Showing another attachment drops the offsets; the setup pose does too.
    spine::Attachment* sheet = plain.getAttachment();
    plain.setAttachment(nullptr);
    EXPECT_TRUE(plain.getDeform().empty());
    plain.setAttachment(sheet);
    EXPECT_FLOAT_EQ(WorldVertices(plain)[4], -5.0f);
    skeleton.PoseAt("bend", 1.0f);
    skeleton.skeleton->setToSetupPose();
    EXPECT_TRUE(plain.getDeform().empty());
}

// linkedmesh.json: in the skin "grey" (listed before the default skin that holds the parents) both
// slots show linked meshes on the grey region; the deform keys of the parents lower their top
// edge by 10. "follows" inherits that deform, "keeps" does not.
TEST(SkeletonLinkedMesh, SharesItsParentsShapeOnItsOwnRegionAndInheritsDeform) {
    FeatureSkeleton skeleton("linkedmesh");
    ASSERT_TRUE(skeleton.skeleton->setSkin("grey"));
    skeleton.PoseAt("stretch", 0.0f);

    spine::Slot& follows = skeleton.SlotNamed("follows");
    const auto& linked = static_cast<const spine::MeshAttachment&>(*follows.getAttachment());
    const auto* parent = static_cast<const spine::MeshAttachment*>(
        skeleton.data->getDefaultSkin()->getAttachment(follows.getData().index, "quad"));
    ASSERT_NE(&linked, parent);
    EXPECT_EQ(linked.getDeformAttachment(), parent);
    EXPECT_EQ(linked.getTriangles(), parent->getTriangles());
    // The grey region is the right half of the page: u 0.5 to 1 where the parent has 0 to 0.5.
    EXPECT_FLOAT_EQ(linked.getUVs()[0], 0.5f);
    EXPECT_FLOAT_EQ(linked.getUVs()[2], 1.0f);
    EXPECT_FLOAT_EQ(parent->getUVs()[2], 0.5f);

    ExpectNear(WorldVertices(follows), {-20, 0, -5, 0, -5, 5, -20, 5}, "follows");
    ExpectNear(WorldVertices(skeleton.SlotNamed("keeps")), {5, 0, 20, 0, 20, 15, 5, 15}, "keeps");
}

// clipping.json: the mask slot's L-shaped polygon clips the next slot ("inside", its end slot);
// the slot after it is drawn whole.
TEST(SkeletonClippingAttachment, ReadsItsPolygonAndEndSlot) {
    FeatureSkeleton skeleton("clipping");
    spine::Slot& mask = skeleton.SlotNamed("mask");
    ASSERT_EQ(mask.getAttachment()->getType(), spine::AttachmentType::Clipping);
    const auto& clip = static_cast<const spine::ClippingAttachment&>(*mask.getAttachment());
    EXPECT_EQ(clip.getEndSlot(), &skeleton.SlotNamed("inside").getData());
    ExpectNear(WorldVertices(mask), {-10, -10, 10, -10, 10, 0, 0, 0, 0, 10, -10, 10}, "mask");
}

// twocolor.json: "tinted" is red over a blue dark colour, keyed to green (half transparent) over
// red at 1 s.
TEST(SkeletonTwoColor, DarkColourIsReadAndKeyedWithTheLightColour) {
    FeatureSkeleton skeleton("twocolor");
    spine::Slot& tinted = skeleton.SlotNamed("tinted");
    ASSERT_TRUE(tinted.hasDarkColor());
    EXPECT_FLOAT_EQ(tinted.getDarkColor().b, 1.0f);

    skeleton.PoseAt("shift", 0.5f);
    const spine::Color& light = tinted.getColor();
    const spine::Color& dark = tinted.getDarkColor();
    EXPECT_NEAR(light.r, 0.5f, 1e-5f);
    EXPECT_NEAR(light.g, 0.5f, 1e-5f);
    EXPECT_NEAR(light.a, (1.0f + 128 / 255.0f) / 2, 1e-5f);
    EXPECT_NEAR(dark.r, 0.5f, 1e-5f);
    EXPECT_NEAR(dark.b, 0.5f, 1e-5f);

    skeleton.skeleton->setToSetupPose();
    EXPECT_FLOAT_EQ(tinted.getDarkColor().r, 0.0f);
}

TEST(SkeletonBlendMode, SlotsReadTheirBlendMode) {
    FeatureSkeleton skeleton("blend");
    EXPECT_EQ(skeleton.SlotNamed("base").getData().blendMode, spine::BlendMode::Normal);
    EXPECT_EQ(skeleton.SlotNamed("glow").getData().blendMode, spine::BlendMode::Additive);
    EXPECT_EQ(skeleton.SlotNamed("shade").getData().blendMode, spine::BlendMode::Multiply);
    EXPECT_EQ(skeleton.SlotNamed("shine").getData().blendMode, spine::BlendMode::Screen);
}

// events.json: "walk" (1 s) keys "step" at 0 (the event's defaults) and 0.5 (its own int, string
// and volume) and "shout" at 1.
TEST(SkeletonEvents, KeysReachTheListenerOnceEachAsPlayPassesThem) {
    FeatureSkeleton skeleton("events");
    std::vector<std::string> heard;
    std::vector<spine::Event> events;
    skeleton.state->setEventListener([&](const spine::Event& event) {
        heard.push_back(event.getData().name + "@" + std::to_string(event.time));
        events.push_back(event);
    });
    skeleton.state->setAnimation(0, "walk", true);
    const float steps[] = {0.0f, 0.25f, 0.3f, 0.0f, 0.55f};  // to 0, 0.25, 0.55, 0.55, 1.1
    std::vector<size_t> counts;
    for (float step : steps) {
        skeleton.state->update(step);
        skeleton.state->apply(*skeleton.skeleton);
        counts.push_back(heard.size());
    }
    EXPECT_EQ(counts, (std::vector<size_t>{1, 1, 2, 2, 4}));
    EXPECT_EQ(heard, (std::vector<std::string>{"step@0.000000", "step@0.500000", "shout@1.000000",
                                               "step@0.000000"}));
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].intValue, 3);
    EXPECT_EQ(events[0].stringValue, "left");
    EXPECT_FLOAT_EQ(events[0].floatValue, 0.5f);
    EXPECT_EQ(events[0].getData().audioPath, "steps/stone.wav");
    EXPECT_EQ(events[1].intValue, 7);
    EXPECT_EQ(events[1].stringValue, "right");
    EXPECT_FLOAT_EQ(events[1].volume, 0.5f);
    EXPECT_FLOAT_EQ(events[1].floatValue, 0.5f);  // not keyed: the default
}

TEST(SkeletonEvents, AOneShotFiresItsLastKeyOnceAndAListenerMayChangeAnimation) {
    FeatureSkeleton skeleton("events");
    int shouts = 0;
    skeleton.state->setEventListener([&](const spine::Event& event) {
        if (event.getData().name != "shout") return;
        ++shouts;
        skeleton.state->setAnimation(0, "walk", false);  // replaces the entry being applied
    });
    skeleton.state->setAnimation(0, "walk", false);
    for (int frame = 0; frame < 3; ++frame) {
        skeleton.state->update(0.6f);
        skeleton.state->apply(*skeleton.skeleton);
    }
    // 0.6 s, then 1.2 s (shout; a new entry starts), then 0.6 s into the new entry.
    EXPECT_EQ(shouts, 1);
}

const char* kBone =
    R"("bones": [ { "name": "root" } ], "slots": [ { "name": "s", "bone": "root" } ])";

std::string WithSkin(const std::string& attachments, const std::string& rest = "") {
    return std::string("{") + kBone +
           R"(, "skins": [ { "name": "default", "attachments": { "s": {)" + attachments +
           "} } } ]" + rest + "}";
}

const char* kMesh = R"("m": { "type": "mesh", "path": "white", "uvs": [0,0,1,0,0,1],
                              "vertices": [0,0,1,0,0,1], "triangles": [0,1,2] })";

TEST(SkeletonFeaturesJson, MalformedFeaturesFailWithAReason) {
    spine::Atlas atlas("tests/data/skeleton/features.atlas", nullptr);
    struct Case {
        const char* what;
        std::string json;
    } cases[] = {
        {"linked mesh without parent",
         WithSkin(R"("l": { "type": "linkedmesh", "path": "grey" })")},
        {"linked mesh parent missing",
         WithSkin(R"("l": { "type": "linkedmesh", "path": "grey", "parent": "none" })")},
        {"linked mesh skin missing",
         WithSkin(
             std::string(kMesh) +
             R"(, "l": { "type": "linkedmesh", "path": "grey", "parent": "m", "skin": "x" })")},
        {"linked mesh of a linked mesh",
         WithSkin(std::string(kMesh) +
                  R"(, "a": { "type": "linkedmesh", "path": "grey", "parent": "m" },
                     "b": { "type": "linkedmesh", "path": "grey", "parent": "a" })")},
        {"linked mesh deform not a flag",
         WithSkin(
             std::string(kMesh) +
             R"(, "l": { "type": "linkedmesh", "path": "grey", "parent": "m", "deform": 1 })")},
        {"clipping without vertex count",
         WithSkin(R"("c": { "type": "clipping", "vertices": [0,0,1,0,0,1] })")},
        {"clipping of too many vertices",
         WithSkin(R"("c": { "type": "clipping", "vertexCount": 257, "vertices": [] })")},
        {"clipping end slot unknown",
         WithSkin(R"("c": { "type": "clipping", "end": "x", "vertexCount": 3,
                            "vertices": [0,0,1,0,0,1] })")},
        {"unknown blend", std::string(R"({ "bones": [ { "name": "root" } ], "slots": [
            { "name": "s", "bone": "root", "blend": "overlay" } ] })")},
        {"bad dark colour", std::string(R"({ "bones": [ { "name": "root" } ], "slots": [
            { "name": "s", "bone": "root", "dark": "ff0000ff" } ] })")},
        {"deform past the vertices",
         WithSkin(kMesh, R"(, "animations": { "a": { "deform": { "default": { "s": { "m": [
            { "offset": 4, "vertices": [1, 1, 1] } ] } } } } })")},
        {"deform of a region", WithSkin(R"("white": {})", R"(, "animations": { "a": { "deform": {
            "default": { "s": { "white": [ { "time": 0 } ] } } } } })")},
        {"deform of an unknown skin",
         WithSkin(kMesh, R"(, "animations": { "a": { "deform": { "x": {} } } })")},
        {"event not declared", WithSkin(kMesh, R"(, "animations": { "a": { "events": [
            { "time": 0, "name": "boom" } ] } })")},
        {"unknown slot timeline", WithSkin(kMesh, R"(, "animations": { "a": { "slots": { "s": {
            "glow": [] } } } })")},
    };
    for (const Case& test : cases) {
        spine::SkeletonJson json(&atlas);
        std::unique_ptr<spine::SkeletonData> data(json.readSkeletonData(test.json));
        EXPECT_EQ(data, nullptr) << test.what;
        EXPECT_FALSE(json.getError().empty()) << test.what;
    }
}

}  // namespace
