/*
 * Checks the skeleton runtime against the shared Rig fixture and a JSON scene. It covers bone
 * world matrices, the world vertices and UVs of region and mesh attachments, loading at a reduced
 * scale, skin switching with fallback to the default skin, and which bones and constraints each
 * skin activates and orders for update. It also checks that setup pose restores bones, slots and
 * draw order. The helpers cast the slot's current attachment, compute its world vertices into a
 * vector and compare them element by element with a small tolerance.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/skeleton/MeshAttachment.h"
#include "platform/skeleton/RegionAttachment.h"
#include "platform/skeleton/Skeleton.h"
#include "platform/skeleton/SpineExtension.h"
#include "tests/platform/skeleton/RigFixture.h"

// The runtime asks the application for its file reader; these tests read the local disk.
spine::SpineExtension* spine::getDefaultExtension() {
    return new DefaultSpineExtension();
}

namespace {

using Floats = std::vector<float>;

// Reads expected.size() values from actual, so the caller must pass at least that many, and each
// is compared with an absolute tolerance of 1e-4 and labelled with its index on failure.
void ExpectFloats(const Floats& expected, const float* actual, const char* what) {
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(expected[i], actual[i], 1e-4f) << what << " value " << i;
    }
}

// The cast is unchecked, so the slot must currently hold a RegionAttachment; eight floats are the
// four corners as x, y pairs, written from offset 0 with stride 2.
Floats RegionWorld(spine::Slot& slot) {
    Floats out(8);
    static_cast<spine::RegionAttachment*>(slot.getAttachment())
        ->computeWorldVertices(slot.getBone(), out.data(), 0, 2);
    return out;
}

// The buffer length comes from getWorldVerticesLength, two floats per vertex, and every vertex is
// computed starting from the first.
Floats MeshWorld(spine::Slot& slot) {
    auto* mesh = static_cast<spine::MeshAttachment*>(slot.getAttachment());
    Floats out(mesh->getWorldVerticesLength());
    mesh->computeWorldVertices(slot, 0, out.size(), out.data(), 0, 2);
    return out;
}

TEST(Skeleton, BoneHierarchyComposesRotationScaleAndTransformModes) {
    Rig rig;
    struct Case {
        const char* bone;
        Floats expected;  // a, b, c, d, world x, world y
    } cases[] = {
        {"root", {1, 0, 0, 1, 0, 0}},
        {"arm", {0, -1, 1, 0, 10, 0}},
        {"hand", {0, -1, 2, 0, 10, 5}},
        {"flag", {1, 0, 0, 1, 10, 1}},  // takes the arm's position only
    };
    // Each row checks the 2x2 world matrix and world position: for example, the arm turned 90
    // degrees gives a 0, b -1, c 1, d 0, and the hand's c of 2 comes from that 1 times the hand's
    // scaleX of 2.
    for (const Case& test : cases) {
        spine::Bone& bone = rig.BoneNamed(test.bone);
        float actual[6] = {bone.getA(), bone.getB(),      bone.getC(),
                           bone.getD(), bone.getWorldX(), bone.getWorldY()};
        ExpectFloats(test.expected, actual, test.bone);
    }
}

TEST(Skeleton, WorldVerticesPairWithTheirTextureCorners) {
    Rig rig;
    // Corners: bottom-left, upper-left, upper-right, bottom-right.
    spine::Slot& body = rig.SlotNamed("body");
    // These corners span 8 by 32 around the point (10, 5).
    ExpectFloats({14, -11, 6, -11, 6, 21, 14, 21}, RegionWorld(body).data(), "box position");
    ExpectFloats({0, 0.25f, 0, 0, 0.25f, 0, 0.25f, 0.25f},
                 static_cast<spine::RegionAttachment*>(body.getAttachment())->getUVs(), "box uv");

    // The rotated region's image top-left lies at the packed rectangle's bottom-left.
    spine::Slot& sail = rig.SlotNamed("sail");
    // The sail spans 16 by 8 around the origin.
    ExpectFloats({-8, -4, -8, 4, 8, 4, 8, -4}, RegionWorld(sail).data(), "turned position");
    ExpectFloats({0.375f, 0.5f, 0.25f, 0.5f, 0.25f, 0, 0.375f, 0},
                 static_cast<spine::RegionAttachment*>(sail.getAttachment())->getUVs(),
                 "turned uv");

    spine::Slot& skin = rig.SlotNamed("skin");
    ExpectFloats({10, 0, 10, 4, 8, 0}, MeshWorld(skin).data(), "mesh position");
    auto* mesh = static_cast<spine::MeshAttachment*>(skin.getAttachment());
    ExpectFloats({0, 0, 0.25f, 0, 0, 0.25f}, mesh->getUVs().data(), "mesh uv");

    // Weighted: root only; half root (2, 0) and half hand (1, 0); hand only.
    ExpectFloats({1, 1, 6, 3.5f, 9, 5}, MeshWorld(rig.SlotNamed("web")).data(), "weighted");
    auto* web = static_cast<spine::MeshAttachment*>(rig.SlotNamed("web").getAttachment());
    // The triangle indices come back in reverse order of the vertices.
    EXPECT_EQ(web->getTriangles(), (std::vector<unsigned short>{2, 1, 0}));
    EXPECT_EQ(rig.SlotNamed("hitbox").getAttachment()->getType(),
              spine::AttachmentType::BoundingBox);
}

TEST(Skeleton, ScaleAppliesToLengthsAndPositionsOnly) {
    // A load scale of 0.5 halves positions and sizes, so the arm's x of 10 becomes 5 and the 16 by
    // 8 sail becomes 8 by 4, while the hand's scaleX stays 2.
    Rig rig(0.5f);
    EXPECT_FLOAT_EQ(rig.BoneNamed("arm").getWorldX(), 5);
    EXPECT_FLOAT_EQ(rig.BoneNamed("hand").scaleX, 2);
    ExpectFloats({-4, -2, -4, 2, 4, 2, 4, -2}, RegionWorld(rig.SlotNamed("sail")).data(), "sail");
}

TEST(Skeleton, SkinsSwitchAttachmentsAndFallBackToTheDefaultSkin) {
    Rig rig;
    spine::Slot& badge = rig.SlotNamed("badge");
    EXPECT_EQ(badge.getAttachment(), nullptr);  // no skin set, and the default skin lacks it

    ASSERT_TRUE(rig.skeleton->setSkin("red"));
    auto* red = static_cast<spine::RegionAttachment*>(badge.getAttachment());
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->getRegion()->name, "box");

    ASSERT_TRUE(rig.skeleton->setSkin("blue"));
    auto* blue = static_cast<spine::RegionAttachment*>(badge.getAttachment());
    ASSERT_NE(blue, nullptr);
    EXPECT_EQ(blue->getRegion()->name, "turned");
    EXPECT_FLOAT_EQ(RegionWorld(badge)[0], 192);

    // Attachments missing from the skin come from the default skin.
    EXPECT_NE(rig.skeleton->getAttachment(rig.data->findSlot("body")->index, "box"), nullptr);

    // An unknown name returns false and leaves the skeleton with no skin; an empty name also
    // fails.
    EXPECT_FALSE(rig.skeleton->setSkin("green"));
    EXPECT_EQ(rig.skeleton->getSkin(), nullptr);
    EXPECT_FALSE(rig.skeleton->setSkin(""));
}

// skinbones.json: the skins "knight" (the sword bone and the constraint that raises it to y 12),
// "squire" (the sword only) and "barbarian" (the axe only). Each change of skin, and taking the
// skin away by name or by pointer, wakes what the new skin brings and puts the rest back to sleep.
TEST(Skeleton, EverySkinChangeSetsWhichBonesAndConstraintsTakePart) {
    SkeletonScene scene("tests/data/skeleton/features.atlas", "tests/data/skeleton/skinbones.json",
                        1);
    ASSERT_TRUE(scene.data) << scene.json.getError();
    spine::Skeleton& skeleton = *scene.skeleton;
    spine::Bone& sword = skeleton.getBones()[scene.data->findBone("sword")->index];
    spine::Bone& axe = skeleton.getBones()[scene.data->findBone("axe")->index];
    spine::TransformConstraint& raise = skeleton.getTransformConstraints()[0];
    // Being active is not enough on its own: this checks whether the part's address appears in the
    // update cache order.
    const auto ordered = [&skeleton](const spine::Updatable& part) {
        const auto& order = skeleton.getUpdateCache().getOrder();
        return std::find(order.begin(), order.end(), &part) != order.end();
    };
    struct Change {
        const char* skin;  // null: setSkin(nullptr)
        bool sword, axe, raised;
    } changes[] = {
        {"knight", true, false, true},     {"squire", true, false, false},
        {"barbarian", false, true, false}, {"knight", true, false, true},
        {"", false, false, false},         {"squire", true, false, false},
        {nullptr, false, false, false},    {"knight", true, false, true},
        {"nobody", false, false, false},
    };
    for (const Change& change : changes) {
        // Used only to label failure messages, since a null name cannot be streamed.
        const std::string skin = change.skin ? change.skin : "(null)";
        if (change.skin) {
            skeleton.setSkin(change.skin);
        } else {
            skeleton.setSkin(nullptr);
        }
        // The pose is reset to setup before each world update, so every row starts from the same
        // pose rather than from what the previous skin left.
        skeleton.setBonesToSetupPose();
        skeleton.updateWorldTransform();
        EXPECT_EQ(sword.isActive(), change.sword) << skin;
        EXPECT_EQ(ordered(sword), change.sword) << skin;
        EXPECT_EQ(axe.isActive(), change.axe) << skin;
        EXPECT_EQ(ordered(axe), change.axe) << skin;
        EXPECT_EQ(raise.isActive(), change.raised) << skin;
        EXPECT_EQ(ordered(raise), change.raised) << skin;
        if (change.sword) {
            // The sword only reaches world y 12 while the knight's constraint takes part;
            // otherwise it stays at 0.
            EXPECT_FLOAT_EQ(sword.getWorldY(), change.raised ? 12 : 0) << skin;
        }
    }
}

TEST(Skeleton, SetupPoseRestoresBonesSlotsAndDrawOrder) {
    Rig rig;
    // Four separate kinds of state are changed here so that setToSetupPose has to restore each
    // one.
    rig.BoneNamed("arm").rotation = 0;
    rig.SlotNamed("body").setAttachment(nullptr);
    rig.SlotNamed("sail").getColor().r = 0;
    rig.skeleton->setDrawOrder({5, 4, 3, 2, 1, 0});

    rig.skeleton->setToSetupPose();
    EXPECT_FLOAT_EQ(rig.BoneNamed("arm").rotation, 90);
    EXPECT_NE(rig.SlotNamed("body").getAttachment(), nullptr);
    EXPECT_FLOAT_EQ(rig.SlotNamed("sail").getColor().r, 1);
    // Green was never touched, yet it is checked against 128/255, which shows the whole setup
    // color is restored from the data and not just the red channel.
    EXPECT_FLOAT_EQ(rig.SlotNamed("sail").getColor().g, 128.0f / 255);
    // The draw order was reversed, so body coming first again shows the setup order was restored.
    EXPECT_EQ(rig.skeleton->getDrawOrder()[0], &rig.SlotNamed("body"));
}

}  // namespace
