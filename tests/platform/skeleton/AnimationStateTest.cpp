#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/skeleton/AnimationState.h"
#include "tests/platform/skeleton/RigFixture.h"

namespace {

// Plays one animation from its start and poses the rig at the given track time.
void PoseAt(Rig& rig, const char* animation, float time, bool loop = false) {
    ASSERT_NE(rig.state->setAnimation(0, animation, loop), nullptr) << animation;
    rig.state->update(time);
    rig.Pose();
}

TEST(AnimationState, BoneKeysInterpolateLinearSteppedAndBezier) {
    struct Case {
        const char* animation;
        float time;
        const char* bone;
        float spine::Bone::*field;
        float expected;
    } cases[] = {
        {"turn", 0.5f, "arm", &spine::Bone::rotation, 135},  // setup 90 + half of 90
        {"move", 0.5f, "root", &spine::Bone::x, 5},
        {"ease", 0.5f, "root", &spine::Bone::x, 0},  // stepped holds the first key
        {"ease", 1.0f, "root", &spine::Bone::x, 10},
        {"ease", 0.125f, "hand", &spine::Bone::rotation, 70},  // curve 1-(1-s)^3 at s 0.5
        {"grow", 0.5f, "hand", &spine::Bone::scaleX, 4},       // setup 2 times key 2
        {"grow", 0.5f, "hand", &spine::Bone::scaleY, 0.75f},
        {"grow", 0.5f, "hand", &spine::Bone::shearX, 0},  // before its only key
        {"grow", 1.0f, "hand", &spine::Bone::shearX, 10},
    };
    for (const Case& test : cases) {
        Rig rig;
        PoseAt(rig, test.animation, test.time);
        EXPECT_NEAR(rig.BoneNamed(test.bone).*test.field, test.expected, 1e-3f)
            << test.animation << " at " << test.time;
    }

    Rig rig;
    PoseAt(rig, "turn", 0.5f);
    EXPECT_NEAR(rig.BoneNamed("hand").getWorldX(), 10 - 3.5355f, 1e-3f);
    EXPECT_NEAR(rig.BoneNamed("hand").getWorldY(), 3.5355f, 1e-3f);
}

TEST(AnimationState, SlotKeysSetColourAttachmentAndDrawOrder) {
    Rig rig;
    PoseAt(rig, "tint", 0.5f);
    const spine::Color& color = rig.SlotNamed("body").getColor();
    EXPECT_NEAR(color.r, 0.5f, 1e-4f);
    EXPECT_NEAR(color.a, 0.5f, 1e-4f);

    Rig swap;
    PoseAt(swap, "swap", 0.25f);
    EXPECT_NE(swap.SlotNamed("body").getAttachment(), nullptr);  // before the first key: setup
    swap.state->update(0.25f);
    swap.Pose();
    EXPECT_EQ(swap.SlotNamed("body").getAttachment(), nullptr);

    Rig reorder;
    PoseAt(reorder, "reorder", 0.5f);
    std::vector<spine::Slot*>& order = reorder.skeleton->getDrawOrder();
    EXPECT_EQ(order[0], &reorder.SlotNamed("sail"));
    EXPECT_EQ(order[2], &reorder.SlotNamed("body"));
    EXPECT_EQ(order.size(), reorder.skeleton->getSlots().size());
}

TEST(AnimationState, LoopingWrapsAndAOneShotHoldsItsLastFrame) {
    Rig looping;
    PoseAt(looping, "move", 3.0f, true);
    EXPECT_NEAR(looping.BoneNamed("root").x, 10, 1e-4f);

    Rig once;
    PoseAt(once, "move", 3.0f, false);
    EXPECT_NEAR(once.BoneNamed("root").x, 20, 1e-4f);

    Rig fast;
    fast.state->setTimeScale(2);
    PoseAt(fast, "move", 0.5f);
    EXPECT_NEAR(fast.state->getCurrent(0)->getTrackTime(), 1, 1e-6f);
    EXPECT_NEAR(fast.BoneNamed("root").x, 10, 1e-4f);

    // A running entry can stop looping and then holds at its end.
    Rig stopped;
    spine::TrackEntry* entry = stopped.state->setAnimation(0, "move", true);
    stopped.state->update(3);
    entry->setLoop(false);
    stopped.Pose();
    EXPECT_NEAR(stopped.BoneNamed("root").x, 20, 1e-4f);
}

TEST(AnimationState, ChangingAnimationMixesOverTheDefaultMixTime) {
    Rig rig;
    PoseAt(rig, "left", 0);
    ASSERT_NE(rig.state->setAnimation(0, "right", true), nullptr);
    struct Step {
        float advance;
        float rootX;
        float armRotation;  // keyed by "left" only: mixes back to setup
    } steps[] = {{0, -10, 120}, {0.125f, 0, 105}, {0.125f, 10, 90}};
    for (const Step& step : steps) {
        rig.state->update(step.advance);
        rig.Pose();
        EXPECT_NEAR(rig.BoneNamed("root").x, step.rootX, 1e-4f);
        EXPECT_NEAR(rig.BoneNamed("arm").rotation, step.armRotation, 1e-4f);
        // Attachments are not blended: "left" emptied the body slot, "right" does not key it.
        EXPECT_NE(rig.SlotNamed("body").getAttachment(), nullptr);
    }
    EXPECT_EQ(rig.state->getCurrent(0)->getMixingFrom(), nullptr);
}

// A body switching animations every frame blends only the newest few, so what a frame costs stays
// bounded however fast it switches; a property only the dropped ones keyed is back at setup.
TEST(AnimationState, SwitchingEveryFrameBlendsTheNewestFour) {
    Rig rig;
    PoseAt(rig, "left", 0);
    for (int frame = 0; frame < 40; ++frame) {
        ASSERT_NE(rig.state->setAnimation(0, frame % 2 == 0 ? "right" : "move", true), nullptr);
        rig.state->update(0.001f);
        rig.Pose();
    }
    int blended = 0;
    for (const spine::TrackEntry* entry = rig.state->getCurrent(0); entry;
         entry = entry->getMixingFrom()) {
        ++blended;
    }
    EXPECT_EQ(blended, 4);
    EXPECT_NEAR(rig.BoneNamed("arm").rotation, 90, 1e-4f);  // keyed by "left" only
}

TEST(AnimationState, AnEntryNeverAppliedIsReplacedWithoutMixing) {
    Rig rig;
    rig.state->setAnimation(0, "left", true);
    rig.state->setAnimation(0, "right", true);
    rig.Pose();
    EXPECT_EQ(rig.state->getCurrent(0)->getMixingFrom(), nullptr);
    EXPECT_NEAR(rig.BoneNamed("root").x, 10, 1e-4f);
}

TEST(AnimationState, ANegativeTimeScalePlaysBackwardsAndStillMixes) {
    Rig looping;
    looping.state->setTimeScale(-1);
    PoseAt(looping, "move", 0.5f, true);  // wrapped to 1.5 s of the 2 s loop
    EXPECT_NEAR(looping.BoneNamed("root").x, 15, 1e-4f);

    Rig once;
    once.state->setTimeScale(-1);
    PoseAt(once, "left", 0.5f);  // held at its first frame
    EXPECT_NEAR(once.BoneNamed("root").x, -10, 1e-4f);

    // The blend to the new animation completes over the mix time whichever way time runs.
    Rig mixing;
    PoseAt(mixing, "left", 0);
    ASSERT_NE(mixing.state->setAnimation(0, "right", true), nullptr);
    mixing.state->setTimeScale(-1);
    mixing.state->update(0.125f);
    mixing.Pose();
    EXPECT_NEAR(mixing.BoneNamed("root").x, 0, 1e-4f);
    mixing.state->update(0.125f);
    mixing.Pose();
    EXPECT_NEAR(mixing.BoneNamed("root").x, 10, 1e-4f);
    EXPECT_EQ(mixing.state->getCurrent(0)->getMixingFrom(), nullptr);
}

// mixturn.json: two bones (setup rotations 0 and 90) keyed alike by animations whose turns lie 170
// to 190 degrees apart over the 0.25 s mix, so the short way round changes sides during the mix.
// The bones turn from the outgoing pose the way that was shorter when the mix began and keep that
// way to its end, never flipping round the other side.
TEST(AnimationState, RotationMixesTheShortWayAndKeepsItsDirection) {
    struct Mix {
        const char* from;
        const char* to;
        float fromTurns[2];  // keyed turn at 0 and 0.25 s, linear between
        float toTurns[2];
    } mixes[] = {
        {"still", "crossup", {0, 0}, {170, 190}},
        {"still", "crossdown", {0, 0}, {-170, -190}},
        {"sway", "half", {10, -10}, {180, 180}},
        {"half", "sway", {180, 180}, {10, -10}},
    };
    constexpr float kMix = 0.25f;
    constexpr int kStepsPerSecond = 60;
    for (const Mix& mix : mixes) {
        SkeletonScene scene("tests/data/skeleton/features.atlas",
                            "tests/data/skeleton/mixturn.json", 1);
        ASSERT_TRUE(scene.data) << scene.json.getError();
        scene.state->setAnimation(0, mix.from, false);
        scene.state->apply(*scene.skeleton);
        scene.state->setAnimation(0, mix.to, false);
        const float firstWay = std::remainder(mix.toTurns[0] - mix.fromTurns[0], 360.0f);
        float lastRotation[2] = {};
        for (int step = 0; step <= kStepsPerSecond / 2; ++step) {
            scene.state->apply(*scene.skeleton);
            scene.skeleton->updateWorldTransform();
            const float time = static_cast<float>(step) / kStepsPerSecond;
            const float keyed = std::min(time / kMix, 1.0f);
            const float from = mix.fromTurns[0] + (mix.fromTurns[1] - mix.fromTurns[0]) * keyed;
            const float to = mix.toTurns[0] + (mix.toTurns[1] - mix.toTurns[0]) * keyed;
            // The way from the one pose to the other, in the direction the mix started in.
            float way = std::fmod(to - from, 360.0f);
            if (way * firstWay < 0) way += firstWay > 0 ? 360 : -360;
            const float turn = from + way * keyed;
            for (int bone = 0; bone < 2; ++bone) {
                const spine::Bone& posed = scene.skeleton->getBones()[bone + 1];
                const float rotation = posed.getWorldRotationX();
                const float expected = posed.getData().rotation + turn;
                EXPECT_NEAR(std::remainder(rotation - expected, 360.0f), 0, 0.01f)
                    << mix.from << " to " << mix.to << ", " << posed.getData().name << " at "
                    << time << " s: " << rotation << ", expected " << expected;
                if (step > 0) {
                    EXPECT_LT(std::abs(std::remainder(rotation - lastRotation[bone], 360.0f)), 20)
                        << mix.from << " to " << mix.to << ", " << posed.getData().name
                        << " flipped at " << time << " s";
                }
                lastRotation[bone] = rotation;
            }
            scene.state->update(1.0f / kStepsPerSecond);
        }
        EXPECT_EQ(scene.state->getCurrent(0)->getMixingFrom(), nullptr) << mix.to;
    }
}

// A loop that has run for days (or once took a huge step) still advances by each small frame.
TEST(AnimationState, ALongRunningLoopKeepsFrameAccuracy) {
    Rig rig;
    PoseAt(rig, "move", 4 * 24 * 3600.0f, true);  // four days: a whole number of loops
    EXPECT_NEAR(rig.BoneNamed("root").x, 0, 1e-3f);
    for (int frame = 0; frame < 30; ++frame) rig.state->update(1.0f / 60);
    rig.Pose();
    EXPECT_NEAR(rig.BoneNamed("root").x, 5, 1e-3f);  // half a second of a 20-per-2-s move
}

TEST(AnimationState, UnknownAnimationsAndTracksLeaveTheTrackAlone) {
    Rig rig;
    spine::TrackEntry* entry = rig.state->setAnimation(0, "move", true);
    EXPECT_EQ(rig.state->setAnimation(0, "fly", true), nullptr);
    EXPECT_EQ(rig.state->setAnimation(1, "move", true), nullptr);
    EXPECT_EQ(rig.state->getCurrent(0), entry);
    EXPECT_EQ(rig.state->getCurrent(1), nullptr);

    Rig empty;
    EXPECT_FALSE(empty.state->apply(*empty.skeleton));
}

}  // namespace
