/*
 * Checks the JSON skeleton reader from both sides: the hand-written rig must load with its skins,
 * animations and durations, while malformed text, hostile fixture files and oversized meshes must
 * each yield no data and a non-empty error from getError. Every refusal is checked on a freshly
 * made SkeletonJson bound to the rig atlas. The last test exercises Curve on its own, mapping a
 * key's percent to an eased percent.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/skeleton/SkeletonJson.h"
#include "tests/platform/skeleton/RigFixture.h"

namespace {

TEST(SkeletonJson, ReadsNamesAndDurations) {
    Rig rig;
    // The Rig constructor already reports the reader's error; this assertion stops the test before
    // the lines below dereference a null data.
    ASSERT_TRUE(rig.data);
    // Three skins: the default one plus the rig's two extra skins.
    EXPECT_EQ(rig.data->getSkins().size(), 3u);
    EXPECT_EQ(rig.data->getDefaultSkin()->getName(), "default");
    ASSERT_NE(rig.data->findAnimation("move"), nullptr);
    EXPECT_FLOAT_EQ(rig.data->findAnimation("move")->getDuration(), 2);
    EXPECT_FLOAT_EQ(rig.data->findAnimation("reorder")->getDuration(), 0.5f);
    // Animations keep the order they have in the file, so "turn", written first, comes first.
    EXPECT_EQ(rig.data->getAnimations().front()->getName(), "turn");  // in file order
}

TEST(SkeletonJson, MalformedSkeletonsFailWithAReason) {
    spine::Atlas atlas(kRigAtlas, nullptr);
    // A minimal bones array spliced into cases that need a root bone, so they fail on the feature
    // under test and not on a missing bone.
    const char* bone = R"("bones": [ { "name": "root" } ])";
    struct Case {
        const char* what;
        // A std::string rather than a literal, because many cases are built by concatenating
        // pieces around bone.
        std::string json;
    } cases[] = {
        {"not JSON", "{ \"bones\": ["},
        {"root not an object", "[]"},
        {"unknown parent", R"({ "bones": [ { "name": "a", "parent": "b" } ] })"},
        {"bone without name", R"({ "bones": [ { "x": 1 } ] })"},
        {"number as text", R"({ "bones": [ { "name": "a", "x": "one" } ] })"},
        {"unknown transform", R"({ "bones": [ { "name": "a", "transform": "odd" } ] })"},
        {"unknown slot bone", R"({ "slots": [ { "name": "s", "bone": "none" } ] })"},
        {"bad colour", std::string("{") + bone +
                           R"(, "slots": [ { "name": "s", "bone": "root", "color": "zz" } ] })"},
        {"skins as object", std::string("{") + bone + R"(, "skins": { "default": {} } })"},
        {"unknown skin slot",
         std::string("{") + bone +
             R"(, "skins": [ { "name": "default", "attachments": { "x": {} } } ] })"},
        {"missing region", std::string("{") + bone +
                               R"(, "slots": [ { "name": "s", "bone": "root" } ],
                                  "skins": [ { "name": "default",
                                  "attachments": { "s": { "nope": {} } } } ] })"},
        {"unknown attachment type",
         std::string("{") + bone +
             R"(, "slots": [ { "name": "s", "bone": "root" } ], "skins": [ { "name": "default",
                "attachments": { "s": { "box": { "type": "spring" } } } } ] })"},
        {"triangle out of range",
         std::string("{") + bone +
             R"(, "slots": [ { "name": "s", "bone": "root" } ], "skins": [ { "name": "default",
                "attachments": { "s": { "box": { "type": "mesh", "uvs": [0,0,1,0,0,1],
                "vertices": [0,0,1,0,0,1], "triangles": [0,1,3] } } } } ] })"},
        {"weights past the end",
         std::string("{") + bone +
             R"(, "slots": [ { "name": "s", "bone": "root" } ], "skins": [ { "name": "default",
                "attachments": { "s": { "box": { "type": "mesh", "uvs": [0,0,1,0,0,1],
                "vertices": [1, 0, 0, 0, 1, 3, 0], "triangles": [0,1,2] } } } } ] })"},
        {"weight on unknown bone",
         std::string("{") + bone +
             R"(, "slots": [ { "name": "s", "bone": "root" } ], "skins": [ { "name": "default",
                "attachments": { "s": { "box": { "type": "mesh", "uvs": [0,0],
                "vertices": [1, 7, 0, 0, 1] } } } } ] })"},
        {"keys out of order", std::string("{") + bone +
                                  R"(, "animations": { "a": { "bones": { "root": { "rotate": [
                { "time": 1 }, { "time": 0.5 } ] } } } } })"},
        {"timeline of unknown bone",
         std::string("{") + bone + R"(, "animations": { "a": { "bones": { "tail": {} } } } })"},
        {"keys not an array",
         std::string("{") + bone +
             R"(, "animations": { "a": { "bones": { "root": { "rotate": 5 } } } } })"},
        {"bad curve", std::string("{") + bone +
                          R"(, "animations": { "a": { "bones": { "root": { "rotate": [
                { "curve": "wobbly" } ] } } } } })"},
    };
    for (const Case& test : cases) {
        // A new reader for every case, so an error left over from an earlier case cannot satisfy
        // this case's non-empty check.
        spine::SkeletonJson json(&atlas);
        std::unique_ptr<spine::SkeletonData> data(json.readSkeletonData(test.json));
        EXPECT_EQ(data, nullptr) << test.what;
        EXPECT_FALSE(json.getError().empty()) << test.what;
    }

    // Reading from a path must also return null and explain itself through getError.
    spine::SkeletonJson json(&atlas);
    EXPECT_EQ(json.readSkeletonDataFile("tests/platform/skeleton/fixtures/none.json"), nullptr);
    EXPECT_FALSE(json.getError().empty());
}

// Each file once broke the reader (stack overflow, reads past the vertices, overflowing offsets, a
// linked mesh destroyed by a later entry of the same name while still waiting for its parent);
// each is now refused with a reason naming what is wrong.
TEST(SkeletonJson, HostileFilesAreRefused) {
    spine::Atlas atlas(kRigAtlas, nullptr);
    const struct {
        const char* file;
        // A fragment the error must contain, not the whole message, so extra context around it
        // does not fail the check.
        const char* reason;
    } cases[] = {
        {"deep_skeleton.json", "nested deeper than 64 levels"},
        {"skeleton_bone_count.json", "weighted vertices of mesh box: a bone count is out of range"},
        {"skeleton_draw_order.json", "a draw-order offset is out of range"},
        {"skeleton_draw_order_1e10.json", "a draw-order offset is out of range"},
        {"skeleton_attachment_twice.json",
         "skin default lists attachment sheet of slot sheet twice"},
    };
    for (const auto& test : cases) {
        spine::SkeletonJson json(&atlas);
        std::unique_ptr<spine::SkeletonData> data(
            json.readSkeletonDataFile(std::string("tests/data/hostile/") + test.file));
        EXPECT_EQ(data, nullptr) << test.file;
        // On a mismatch the full error is printed, which shows what the reader complained about
        // instead.
        EXPECT_NE(json.getError().find(test.reason), std::string::npos) << json.getError();
    }
}

// Triangle indices are 16-bit: a mesh with one vertex more than they reach is refused, not
// drawn with indices that wrapped round.
TEST(SkeletonJson, MeshesBeyondSixteenBitIndicesAreRefused) {
    spine::Atlas atlas(kRigAtlas, nullptr);
    // Builds a one-triangle mesh of vertexCount unweighted vertices, all at (0, 0), with two
    // floats per vertex for both uvs and vertices. The triangle names index vertexCount - 1, so
    // the highest index is actually used.
    const auto mesh = [](std::size_t vertexCount) {
        std::string uvs;
        for (std::size_t vertex = 0; vertex < vertexCount; ++vertex) uvs += "0,0,";
        // Drops the trailing comma left by the loop, so the array stays valid JSON.
        uvs.pop_back();
        return R"({ "bones": [ { "name": "root" } ], "slots": [ { "name": "s", "bone": "root" } ],
            "skins": [ { "name": "default", "attachments": { "s": { "box": { "type": "mesh",
            "uvs": [)" +
               uvs + "], \"vertices\": [" + uvs + "], \"triangles\": [0, 1, " +
               std::to_string(vertexCount - 1) + "] } } } } ] }";
    };
    spine::SkeletonJson largest(&atlas);
    // 65536 vertices give a highest index of 65535, the largest value 16 bits hold, so this mesh
    // must load.
    std::unique_ptr<spine::SkeletonData> data(largest.readSkeletonData(mesh(65536)));
    EXPECT_NE(data, nullptr) << largest.getError();

    spine::SkeletonJson tooLarge(&atlas);
    // 65537 vertices need index 65536, one past the 16-bit range, so this mesh is refused.
    data.reset(tooLarge.readSkeletonData(mesh(65537)));
    EXPECT_EQ(data, nullptr);
    EXPECT_NE(tooLarge.getError().find("more vertices than 16-bit indices reach"),
              std::string::npos)
        << tooLarge.getError();
}

TEST(Curve, EasesBetweenKeys) {
    struct Case {
        spine::Curve curve;
        float percent;
        // Each case gives an input percent and the eased percent expected back.
        float expected;
    } cases[] = {
        {spine::Curve::Linear(), 0.3f, 0.3f},
        {spine::Curve::Stepped(), 0.99f, 0},
        {spine::Curve::Bezier(1.0f / 3, 1.0f / 3, 2.0f / 3, 2.0f / 3), 0.3f, 0.3f},
        {spine::Curve::Bezier(0, 1, 0, 1), 0.125f, 0.875f},
        {spine::Curve::Bezier(0.25f, 0, 0.75f, 1), 0.5f, 0.5f},
        {spine::Curve::Bezier(0.25f, 0, 0.75f, 1), 1, 1},
    };
    for (const Case& test : cases) {
        EXPECT_NEAR(test.curve.apply(test.percent), test.expected, 1e-4f) << test.percent;
    }
}

}  // namespace
