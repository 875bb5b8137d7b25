/*
 * Checks, without a graphics context, how PostProcessingComponent keeps its passes. AddPass and
 * AddUIPass make a pass from an rttr type and put it in passes or uiPasses, and GetPass and
 * GetUIPass search only their own list. The tests also cover refused non-pass types and their
 * logged message, and copies that share their pass objects. They check that the pass kinds are
 * registered with rttr by name, along with their properties.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/graphics/BloomPostProcessing.h"
#include "engine/graphics/PostProcessingComponent.h"
#include "engine/graphics/VignettePostProcessing.h"

namespace {

// Made without shaders (no graphics here): the lists and lookups do not need them.
TEST(PostProcessingComponentTest, PassesAreAddedByTypeAndFoundByExactType) {
    PostProcessingComponent effects;
    auto* vignette = effects.AddPass(rttr::type::get<VignettePostProcessing>());
    auto* bloom = effects.AddUIPass(rttr::type::get<BloomPostProcessing>());
    ASSERT_NE(vignette, nullptr);
    ASSERT_NE(bloom, nullptr);
    EXPECT_EQ(effects.passes.size(), 1u);
    EXPECT_EQ(effects.uiPasses.size(), 1u);
    EXPECT_EQ(effects.GetPass<VignettePostProcessing>(), vignette);
    EXPECT_EQ(effects.GetUIPass<BloomPostProcessing>(), bloom);
    // Each lookup searches only its own list, so a vignette in passes is not found as a UI pass,
    // and bloom works the same way in reverse.
    EXPECT_EQ(effects.GetPass<BloomPostProcessing>(), nullptr);
    EXPECT_EQ(effects.GetUIPass<VignettePostProcessing>(), nullptr);
    // Each element holds the pass by shared pointer, as files and the editor make them.
    EXPECT_EQ(effects.passes[0].get_type(),
              rttr::type::get<std::shared_ptr<VignettePostProcessing>>());
}

TEST(PostProcessingComponentTest, TypesThatAreNoPassAreRefused) {
    PostProcessingComponent effects;
    // Drains the log first, so the search below sees only what these two refused calls wrote.
    TakeLogText();
    EXPECT_EQ(effects.AddPass(rttr::type::get<PostProcessingComponent>()), nullptr);
    // The base pass type itself is refused too, not only types outside the pass hierarchy.
    EXPECT_EQ(effects.AddPass(rttr::type::get<PostProcessingPass>()), nullptr);
    EXPECT_TRUE(effects.passes.empty());
    EXPECT_NE(TakeLogText().find("is not a post-processing pass"), std::string::npos);
}

TEST(PostProcessingComponentTest, CopiesShareTheirPasses) {
    PostProcessingComponent effects;
    effects.AddPass(rttr::type::get<VignettePostProcessing>());
    // The copy holds the same shared pointers, so setting 0.9 through the copy shows in the
    // original.
    PostProcessingComponent copy(effects);
    copy.GetPass<VignettePostProcessing>()->intensity = 0.9f;
    EXPECT_EQ(effects.GetPass<VignettePostProcessing>()->intensity, 0.9f);
}

TEST(PostProcessingComponentTest, KindsRegisterAsPassesWithTheirProperties) {
    const rttr::type pass = rttr::type::get_by_name("PostProcessingPass");
    ASSERT_TRUE(pass.is_valid());
    for (const char* name : {"BloomPostProcessing", "VignettePostProcessing"}) {
        const rttr::type kind = rttr::type::get_by_name(name);
        ASSERT_TRUE(kind.is_valid()) << name;
        EXPECT_TRUE(kind.is_derived_from(pass)) << name;
        EXPECT_TRUE(kind.create().get_type().is_wrapper()) << name << " is made as shared pointer";
    }
    EXPECT_TRUE(rttr::type::get<BloomPostProcessing>().get_property("Exposure").is_valid());
    EXPECT_TRUE(rttr::type::get<VignettePostProcessing>().get_property("intensity").is_valid());
    EXPECT_TRUE(rttr::type::get_by_name("deque<rttr::variant>").is_valid());
}

}  // namespace
