/*
 * Tests the GenericMaterialProperty factory. Create maps a GL type to a typed property that holds
 * a default value, its name and the location −1 when no shader is given. Types with no matching
 * property throw. SetValue accepts only the exact C++ type and otherwise logs and keeps the old
 * value. Clone gives an independent copy whose storage can be changed without reaching the
 * original.
 */
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/graphics/MaterialProperty.h"

namespace {

using Graphics::GenericMaterialProperty;

// Without a shader nothing reaches GL: the property is made with location -1.
template <class T>
void ExpectDefault(unsigned glType, const T& expected) {
    // The shader is null, so no uniform location is looked up.
    auto property = GenericMaterialProperty::Create(glType, "Exposure", nullptr);
    EXPECT_EQ(property->GetGLType(), glType);
    EXPECT_EQ(property->GetName(), "Exposure");
    EXPECT_EQ(property->GetLocation(), -1);
    EXPECT_FALSE(property->IsValid());
    const rttr::variant value = property->GetValue();
    ASSERT_TRUE(value.is_type<T>()) << glType;
    EXPECT_TRUE(value.get_value<T>() == expected) << glType;
    // GetData exposes the raw storage, so both the variant and the stored value are checked
    // against the same default.
    EXPECT_TRUE(*static_cast<T*>(property->GetData()) == expected) << glType;
}

TEST(MaterialPropertyTest, FactoryGivesEachTypeItsDefault) {
    ExpectDefault<int>(GL_INT, 0);
    ExpectDefault<float>(GL_FLOAT, 0.0f);
    ExpectDefault<bool>(GL_BOOL, false);
    // GL_RGBA, which is a pixel format and not a uniform type, is what selects a Color property.
    ExpectDefault<Graphics::Color>(GL_RGBA, Graphics::Color());
    ExpectDefault<glm::vec3>(GL_FLOAT_VEC3, glm::vec3(0.0f));
    ExpectDefault<glm::vec4>(GL_FLOAT_VEC4, glm::vec4(0.0f));
    auto texture = GenericMaterialProperty::Create(GL_SAMPLER_2D, "texture0", nullptr);
    EXPECT_EQ(texture->GetGLType(), static_cast<unsigned>(GL_SAMPLER_2D));
    // A sampler defaults to the texture named "WhiteTexture".
    EXPECT_EQ(texture->GetValue().get_value<Texture>().GetName(), "WhiteTexture");
}

TEST(MaterialPropertyTest, FactoryRejectsTypesWithoutAProperty) {
    // Matrix and double uniforms have no property type and throw runtime_error with this message.
    for (unsigned glType : {GL_FLOAT_MAT3, GL_FLOAT_MAT4, GL_DOUBLE}) {
        try {
            GenericMaterialProperty::Create(glType, "m", nullptr);
            ADD_FAILURE() << glType;
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), "Material Property cannot be created from an invalid type!");
        }
    }
}

TEST(MaterialPropertyTest, SetValueTakesOnlyTheExactType) {
    auto property = GenericMaterialProperty::Create(GL_FLOAT, "Exposure", nullptr);
    TakeLogText();
    // A double and an int are both refused, even though each converts to float. Only a logged
    // error results, and the value stays 0.
    property->SetValue(2.5);  // a double
    property->SetValue(3);
    EXPECT_EQ(property->GetValue().get_value<float>(), 0.0f);
    const std::string log = TakeLogText();
    EXPECT_NE(log.find("MaterialProperty error: SetValue does not match the type!"),
              std::string::npos);

    property->SetValue(2.5f);
    EXPECT_EQ(property->GetValue().get_value<float>(), 2.5f);
    EXPECT_EQ(TakeLogText(), "");

    auto flag = GenericMaterialProperty::Create(GL_BOOL, "On", nullptr);
    flag->SetValue(1);
    // An int is refused for a bool as well, so the flag stays false.
    EXPECT_FALSE(flag->GetValue().get_value<bool>());
}

TEST(MaterialPropertyTest, ClonesShareNothing) {
    auto original = GenericMaterialProperty::Create(GL_RGBA, "Color", nullptr);
    original->SetValue(Graphics::Color(1, 0, 0, 1));
    auto clone = original->Clone();
    // Clone returns a different object, not the same pointer.
    ASSERT_NE(clone, original);
    EXPECT_EQ(clone->GetValue().get_value<Graphics::Color>(), Graphics::Color(1, 0, 0, 1));
    EXPECT_EQ(clone->GetName(), "Color");
    EXPECT_EQ(clone->GetGLType(), static_cast<unsigned>(GL_RGBA));

    *static_cast<Graphics::Color*>(clone->GetData()) = Graphics::Color(0, 1, 0, 1);
    // Writing through the clone's raw data leaves the original red, so the two share no storage.
    EXPECT_EQ(original->GetValue().get_value<Graphics::Color>(), Graphics::Color(1, 0, 0, 1));
}

}  // namespace
