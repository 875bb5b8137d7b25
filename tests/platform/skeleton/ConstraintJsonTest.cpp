/*
 * Checks that SkeletonJson reads IK, transform and path constraints, path attachments and skin
 * membership. It applies the set scale to lengths but not to mixes or shares. It also checks that
 * each malformed constraint makes readSkeletonData return null with an error naming the reason.
 * Every case builds its input with Skeleton, which appends the case's text to a fixed skeleton:
 * root, a under root, b under a, and slot s on root. That text starts with a comma.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/skeleton/ConstraintJson.h"
#include "platform/skeleton/PathAttachment.h"
#include "platform/skeleton/SkeletonJson.h"

namespace {

// Two bones in a chain, a slot on the root, and whatever the case adds.
std::string Skeleton(const std::string& more) {
    return R"({ "bones": [ { "name": "root" }, { "name": "a", "parent": "root" },
                           { "name": "b", "parent": "a" } ],
                "slots": [ { "name": "s", "bone": "root" } ])" +
           more + "}";
}

TEST(ConstraintJson, ReadsEveryConstraintAndThePathAttachment) {
    spine::SkeletonJson json(nullptr);
    // Scale 2 doubles lengths: softness 3 becomes 6, transform x 4 becomes 8, the fixed position 5
    // becomes 10, a vertex x of 5 becomes 10 and path length 2 becomes 4. Mix 0.5, scaleMix 0.25
    // and percent spacing 0.5 stay as written.
    json.setScale(2);
    std::unique_ptr<spine::SkeletonData> data(json.readSkeletonData(Skeleton(R"(,
        "ik": [ { "name": "i", "order": 2, "bones": [ "a", "b" ], "target": "root",
                  "bendPositive": false, "softness": 3, "mix": 0.5, "stretch": true } ],
        "transform": [ { "name": "t", "bones": [ "b" ], "target": "root", "x": 4,
                         "local": true, "relative": true, "scaleMix": 0.25 } ],
        "path": [ { "name": "p", "order": 1, "bones": [ "a" ], "target": "s",
                    "positionMode": "fixed", "position": 5, "spacingMode": "percent",
                    "spacing": 0.5, "rotateMode": "chainScale" } ],
        "skins": [ { "name": "default", "attachments": { "s": { "rail": { "type": "path",
            "closed": true, "constantSpeed": false, "lengths": [ 1, 2 ], "vertexCount": 6,
            "vertices": [ 0, 0, 1, 0, 2, 0, 3, 0, 4, 0, 5, 0 ] } } } } ])")));
    ASSERT_NE(data, nullptr) << json.getError();

    const spine::IkConstraintData& ik = *data->findIkConstraint("i");
    EXPECT_EQ(ik.order, 2);
    EXPECT_EQ(ik.bones.size(), 2u);
    // bendPositive false is read as bend direction -1.
    EXPECT_EQ(ik.bendDirection, -1);
    EXPECT_FLOAT_EQ(ik.softness, 6);  // scaled
    EXPECT_FLOAT_EQ(ik.mix, 0.5f);
    EXPECT_TRUE(ik.stretch);
    // compress is absent from the input and reads false.
    EXPECT_FALSE(ik.compress);

    const spine::TransformConstraintData& transform = *data->findTransformConstraint("t");
    EXPECT_TRUE(transform.local && transform.relative);
    EXPECT_FLOAT_EQ(transform.offsetX, 8);
    EXPECT_FLOAT_EQ(transform.scaleMix, 0.25f);
    // rotateMix is not given and reads 1.
    EXPECT_FLOAT_EQ(transform.rotateMix, 1);

    const spine::PathConstraintData& path = *data->findPathConstraint("p");
    EXPECT_EQ(path.rotateMode, spine::RotateMode::ChainScale);
    EXPECT_FLOAT_EQ(path.position, 10);   // fixed positions are lengths
    EXPECT_FLOAT_EQ(path.spacing, 0.5f);  // percent spacing is a share

    const auto* rail =
        static_cast<spine::PathAttachment*>(data->defaultSkin->getAttachment(0, "rail"));
    ASSERT_EQ(rail->getType(), spine::AttachmentType::Path);
    EXPECT_TRUE(rail->closed);
    EXPECT_FALSE(rail->constantSpeed);
    // vertexCount 6 counts points, each an x and a y, giving 12 values. vertices[10] is the x of
    // the sixth point, 5 scaled to 10.
    EXPECT_EQ(rail->getWorldVerticesLength(), 12u);
    EXPECT_FLOAT_EQ(rail->vertices[10], 10);
    EXPECT_FLOAT_EQ(rail->lengths[1], 4);
}

// Bones and constraints marked "skin" belong to the skins that list them.
TEST(ConstraintJson, SkinsListTheBonesAndConstraintsTheyBring) {
    spine::SkeletonJson json(nullptr);
    std::unique_ptr<spine::SkeletonData> data(json.readSkeletonData(Skeleton(R"(,
        "ik": [ { "name": "i", "skin": true, "bones": [ "a" ], "target": "root" },
                { "name": "j", "bones": [ "b" ], "target": "root" } ],
        "skins": [ { "name": "armed", "bones": [ "b" ], "ik": [ "i" ] } ])")));
    ASSERT_NE(data, nullptr) << json.getError();
    // Only the constraint marked skin is flagged skinRequired. The armed skin lists exactly the
    // bone and the constraint named in it.
    EXPECT_TRUE(data->ikConstraints[0]->skinRequired);
    EXPECT_FALSE(data->ikConstraints[1]->skinRequired);
    const spine::Skin& armed = *data->findSkin("armed");
    EXPECT_EQ(armed.bones, (std::vector<const spine::BoneData*>{data->findBone("b")}));
    EXPECT_EQ(armed.constraints,
              (std::vector<const spine::ConstraintData*>{data->findIkConstraint("i")}));

    // A skin naming a path constraint that does not exist fails the whole read, and the message
    // names the skin and the entry.
    EXPECT_EQ(json.readSkeletonData(Skeleton(R"(, "skins": [ { "name": "s", "path": [ "p" ] } ])")),
              nullptr);
    EXPECT_NE(json.getError().find("skin s: path entry not found: p"), std::string::npos)
        << json.getError();
}

// Each case adds one fault: a third IK bone, a second bone that is not the first's child (root is
// a's parent), an unknown target, or no bones. The others are an unnamed transform, an unknown
// path slot or rotate mode, path vertices that do not make whole knots (4 here, where 6 passed
// above), and an animation keying an IK constraint that does not exist.
TEST(ConstraintJson, MalformedConstraintsAreRefusedWithTheReason) {
    const struct {
        const char* more;
        const char* reason;
    } cases[] = {
        {R"(, "ik": [ { "name": "i", "bones": [ "a", "b", "root" ], "target": "root" } ])",
         "more than two bones"},
        {R"(, "ik": [ { "name": "i", "bones": [ "a", "root" ], "target": "b" } ])",
         "not the first's child"},
        {R"(, "ik": [ { "name": "i", "bones": [ "a" ], "target": "nope" } ])",
         "bone not found: nope"},
        {R"(, "ik": [ { "name": "i", "bones": [ ], "target": "root" } ])", "has no bones"},
        {R"(, "transform": [ { "bones": [ "a" ], "target": "root" } ])", "has no name"},
        {R"(, "path": [ { "name": "p", "bones": [ "a" ], "target": "nope" } ])",
         "slot not found: nope"},
        {R"(, "path": [ { "name": "p", "bones": [ "a" ], "target": "s", "rotateMode": "spin" } ])",
         "unknown path rotate mode spin"},
        {R"(, "skins": [ { "name": "default", "attachments": { "s": { "r": { "type": "path",
             "vertexCount": 4, "vertices": [ 0, 0, 1, 0, 2, 0, 3, 0 ] } } } } ])",
         "whole knots"},
        {R"(, "animations": { "a": { "ik": { "ghost": [ { "mix": 0 } ] } } })",
         "IK constraint not found: ghost"},
    };
    for (const auto& test : cases) {
        // Each case gets its own reader, so the error searched belongs to this case alone.
        spine::SkeletonJson json(nullptr);
        std::unique_ptr<spine::SkeletonData> data(json.readSkeletonData(Skeleton(test.more)));
        EXPECT_EQ(data, nullptr) << test.reason;
        EXPECT_NE(json.getError().find(test.reason), std::string::npos) << json.getError();
    }
}

}  // namespace
