#include <gtest/gtest.h>

#include <memory>

#include "platform/skeleton/SkeletonJson.h"
#include "tests/platform/skeleton/RigFixture.h"

namespace {

TEST(SkeletonJson, ReadsNamesAndDurations) {
    Rig rig;
    ASSERT_TRUE(rig.data);
    EXPECT_EQ(rig.data->getSkins().size(), 3u);
    EXPECT_EQ(rig.data->getDefaultSkin()->getName(), "default");
    ASSERT_NE(rig.data->findAnimation("move"), nullptr);
    EXPECT_FLOAT_EQ(rig.data->findAnimation("move")->getDuration(), 2);
    EXPECT_FLOAT_EQ(rig.data->findAnimation("reorder")->getDuration(), 0.5f);
    EXPECT_EQ(rig.data->getAnimations().front()->getName(), "turn");  // in file order
}

TEST(SkeletonJson, MalformedSkeletonsFailWithAReason) {
    spine::Atlas atlas(kRigAtlas, nullptr);
    const char* bone = R"("bones": [ { "name": "root" } ])";
    struct Case {
        const char* what;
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
                "attachments": { "s": { "box": { "type": "linkedmesh" } } } } ] })"},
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
        spine::SkeletonJson json(&atlas);
        std::unique_ptr<spine::SkeletonData> data(json.readSkeletonData(test.json));
        EXPECT_EQ(data, nullptr) << test.what;
        EXPECT_FALSE(json.getError().empty()) << test.what;
    }

    spine::SkeletonJson json(&atlas);
    EXPECT_EQ(json.readSkeletonDataFile("tests/platform/skeleton/fixtures/none.json"), nullptr);
    EXPECT_FALSE(json.getError().empty());
}

TEST(Curve, EasesBetweenKeys) {
    struct Case {
        spine::Curve curve;
        float percent;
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
