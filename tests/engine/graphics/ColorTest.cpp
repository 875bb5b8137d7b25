/*
 * Tests for Graphics::Color: a default of all zeros, vec4 conversion in both directions with no
 * clamping, channel-wise Lerp that extrapolates outside 0 to 1, and the rttr registration under
 * the name "Color", with four channels and four constructors.
 */
#include <gtest/gtest.h>

#include <rttr/type>

#include "engine/graphics/Color.h"

namespace {

using Graphics::Color;

TEST(ColorTest, DefaultIsTransparentBlackAndVec4RoundTripsUnclamped) {
    EXPECT_EQ(Color(), Color(0, 0, 0, 0));
    const glm::vec4 outside(-0.5f, 1.5f, 0.25f, 2.0f);
    EXPECT_EQ(Color(outside).ToVec4(), outside);
}

TEST(ColorTest, LerpIsChannelWiseAndExtrapolates) {
    const Color from(0.0f, 1.0f, 0.2f, 1.0f);
    const Color to(1.0f, 0.0f, 0.6f, 0.5f);
    struct Case {
        float t;
        Color expected;
    };
    // At t = 2 each channel is from + 2·(to − from). For r this is 0 + 2·1 = 2, g gives 1 − 2 =
    // −1, b gives 0.2 + 0.8 = 1.0 and a gives 1 − 1 = 0.
    const Case cases[] = {
        {0.0f, from},
        {1.0f, to},
        {0.5f, Color(0.5f, 0.5f, 0.4f, 0.75f)},
        {2.0f, Color(2.0f, -1.0f, 1.0f, 0.0f)},
    };
    for (const Case& c : cases) {
        const glm::vec4 result = Color::Lerp(from, to, c.t).ToVec4();
        const glm::vec4 expected = c.expected.ToVec4();
        for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(result[i], expected[i]) << "t=" << c.t;
    }
}

TEST(ColorTest, IsReflectedAsColorWithFourChannelsAndFourConstructors) {
    const rttr::type type = rttr::type::get_by_name("Color");
    ASSERT_TRUE(type.is_valid());
    EXPECT_EQ(type, rttr::type::get<Color>());
    std::vector<std::string> names;
    for (const rttr::property& property : type.get_properties()) {
        names.push_back(property.get_name().to_string());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"r", "g", "b", "a"}));
    EXPECT_EQ(type.get_constructors().size(), 4u);

    // Creating the type from four float arguments picks the per-channel constructor.
    rttr::variant made = type.create({1.0f, 0.5f, 0.25f, 1.0f});
    ASSERT_TRUE(made.is_type<Color>());
    EXPECT_EQ(made.get_value<Color>(), Color(1.0f, 0.5f, 0.25f, 1.0f));
    // Creating it from a glm::vec4 argument picks the vector constructor, again without clamping.
    rttr::variant fromVector = type.create({glm::vec4(1, 2, 3, 4)});
    EXPECT_EQ(fromVector.get_value<Color>(), Color(1, 2, 3, 4));

    rttr::variant value = Color();
    // Setting a property on a variant that holds a Color changes only that channel.
    EXPECT_TRUE(type.get_property("g").set_value(value, 0.75f));
    EXPECT_FLOAT_EQ(value.get_value<Color>().g, 0.75f);
}

}  // namespace
