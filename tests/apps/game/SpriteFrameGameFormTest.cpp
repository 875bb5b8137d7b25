/*
 * Checks SpriteFrame stepping: pre- and post-steps and += clamp the frame index between zero and
 * the last frame, a post-step answers the old index without texture path or name, and a copy keeps
 * the material.
 */
#include <gtest/gtest.h>

#include "apps/game/SpriteFrame.h"

namespace {

// Only the index and the last frame vary between tests; the sheet's other arguments stay fixed.
SpriteFrame Frame(int index, int last) {
    return SpriteFrame(4, 2, 64, 64, index, last, "sheet.png", "Sheet", Graphics::Material());
}

TEST(SpriteFrameTest, StepsStayBetweenZeroAndTheLastFrame) {
    SpriteFrame top = Frame(3, 3);
    ++top;
    EXPECT_EQ(top.GetFrameIndex(), 3);
    --top;
    EXPECT_EQ(top.GetFrameIndex(), 2);

    SpriteFrame bottom = Frame(0, 3);
    --bottom;
    EXPECT_EQ(bottom.GetFrameIndex(), 0);
    bottom--;
    EXPECT_EQ(bottom.GetFrameIndex(), 0);

    SpriteFrame jump = Frame(0, 5);
    // Worked clamp: 0 + 6 = 6 stops at the last frame, 5; then 5 - 9 = -4 stops at 0.
    EXPECT_EQ((jump += 6).GetFrameIndex(), 5);
    EXPECT_EQ((jump += -9).GetFrameIndex(), 0);
}

TEST(SpriteFrameTest, PostStepsReturnTheOldFrameWithoutItsImage) {
    SpriteFrame frame = Frame(1, 3);
    const SpriteFrame before = frame++;
    EXPECT_EQ(before.GetFrameIndex(), 1);
    EXPECT_EQ(frame.GetFrameIndex(), 2);
    // The stepped frame keeps "Sheet" while the returned old one carries empty texture strings.
    EXPECT_EQ(before.GetTexturePath(), "");
    EXPECT_EQ(before.GetTextureName(), "");
    EXPECT_EQ(frame.GetTextureName(), "Sheet");

    const SpriteFrame again = frame--;
    EXPECT_EQ(again.GetFrameIndex(), 2);
    EXPECT_EQ(frame.GetFrameIndex(), 1);
}

TEST(SpriteFrameTest, CopyKeepsTheMaterial) {
    Graphics::Material material;
    material.SetBlendMode(Graphics::BlendMode::Additive);
    material.SetEnabled(false);
    const SpriteFrame frame(0, 0, 0, 0, 0, 1, "a.png", "A", material);
    const SpriteFrame copy(frame);
    EXPECT_EQ(copy.GetMaterial().GetBlendMode(), Graphics::BlendMode::Additive);
    EXPECT_FALSE(copy.GetMaterial().IsEnabled());
}

}  // namespace
