/*
 * Tests Material and Renderer without a GL program, using TestShader records whose properties sit
 * at location −1. Setting a shader gives the material its own clones of the shader's default
 * properties. Setting the same shader again keeps the current values, while another shader, or an
 * unknown name, starts over. Setters check the property's name and exact type and log a warning
 * once per material until its shader changes. Texture slot N maps to the property "textureN".
 * Copies and assignments clone properties, and a Renderer copy clones its material but shares mesh
 * buffers. Reflection tests check property order and which values the Material property accepts.
 */
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Renderer.h"

namespace {

using Graphics::Color;
using Graphics::Material;
using Graphics::Shader;

// A shader record as the loader makes it, without a GL program: its properties sit at location -1.
struct TestShader {
    Shader shader;

    // There are four defaults: a tint colour, a cutoff of 0.5, an unset sampler "texture0", and
    // "texture1" declared as a float to give a wrongly typed texture slot.
    explicit TestShader(const std::string& name, Color tint = Color(1, 1, 1, 1)) {
        shader.name = name;
        Add(GL_RGBA, "Color", tint);
        Add(GL_FLOAT, "Cutoff", 0.5f);
        Add(GL_SAMPLER_2D, "texture0", rttr::variant());
        Add(GL_FLOAT, "texture1", 1.0f);  // a texture slot's name declared with another type
    }

    void Add(unsigned glType, const std::string& propertyName, const rttr::variant& value) {
        auto property = Graphics::GenericMaterialProperty::Create(glType, propertyName, &shader);
        // An invalid variant keeps the factory default, which is how "texture0" stays at its
        // default.
        if (value.is_valid()) property->SetValue(value);
        // emplace keeps the first property added under a name; a second Add with the same name
        // changes nothing.
        shader.defaultProperties.emplace(propertyName, property);
    }
};

Color ColorOf(const Material& material) {
    return material.GetProperty("Color")->GetValue().get_value<Color>();
}

const char* const propertyWarning =
    "is invalid, please check the proper type and value type of the property.";

TEST(MaterialTest, DefaultMaterialHasNothingToSet) {
    Material material;
    EXPECT_EQ(material.GetShader(), nullptr);
    EXPECT_TRUE(material.IsEnabled());
    EXPECT_EQ(material.GetBlendMode(), Graphics::BlendMode::Opaque);
    // With no shader there are no properties, so every SetProperty ends in a warning.
    EXPECT_TRUE(material.GetProperties().empty());
    TakeLogText();
    material.SetProperty("Exposure", 1.0f);
    EXPECT_NE(
        TakeLogText().find("Material Warning: property Exposure " + std::string(propertyWarning)),
        std::string::npos);
    // A slot with no texture property reads back as a texture named "None".
    EXPECT_EQ(material.GetTexture(0).GetName(), "None");
}

// Behaviours set their colours every frame: a renderer whose material lacks the property warns
// once, not once a frame; another material, or this one after a new shader, warns again.
TEST(MaterialTest, MissingPropertyIsReportedOncePerMaterial) {
    TestShader unlit("unlit");
    Material material;
    Material other;
    TakeLogText();
    for (int frame = 0; frame < 3; ++frame) {
        material.SetProperty("Color", Color(1, 1, 1, 1));
        material.SetTexture(0, nullptr);
        other.SetProperty("Color", Color(1, 1, 1, 1));
    }
    const std::string log = TakeLogText();
    // Three frames give three lines in all: Color and texture 0 for this material, and Color for
    // the other. Nothing repeats after the first frame.
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 3) << log;

    material.SetShader(&unlit.shader);
    material.SetProperty("Exposure", 1.0f);
    material.SetProperty("Exposure", 1.0f);
    const std::string after = TakeLogText();
    // The new shader resets the once-only rule, so two failed Exposure sets log a single new line.
    EXPECT_EQ(std::count(after.begin(), after.end(), '\n'), 1) << after;
}

TEST(MaterialTest, SettingTheSameShaderKeepsValuesAnotherStartsOver) {
    TestShader unlit("unlit");
    TestShader enemy("enemy", Color(0, 0, 1, 1));
    Material material;
    material.SetShader(&unlit.shader);
    EXPECT_EQ(material.GetProperties().size(), 4u);
    EXPECT_EQ(ColorOf(material), Color(1, 1, 1, 1));

    material.SetProperty("Color", Color(1, 0, 0, 1));
    // Passing the same shader pointer again keeps the red value instead of restoring the default.
    material.SetShader(&unlit.shader);
    EXPECT_EQ(ColorOf(material), Color(1, 0, 0, 1));

    material.SetShader(&enemy.shader);
    EXPECT_EQ(ColorOf(material), Color(0, 0, 1, 1));
    // The material holds its own clone, not the shader's default object.
    EXPECT_NE(material.GetProperty("Color"), enemy.shader.defaultProperties.at("Color"));

    // An unknown shader name clears both the shader and the properties.
    material.SetShader("not loaded");
    EXPECT_EQ(material.GetShader(), nullptr);
    EXPECT_TRUE(material.GetProperties().empty());
}

TEST(MaterialTest, CopiesAndAssignmentsCloneProperties) {
    TestShader unlit("unlit");
    Material source;
    source.SetShader(&unlit.shader);
    source.SetBlendMode(Graphics::BlendMode::Additive);

    Material copy(source);
    Material assigned;
    assigned = source;
    for (Material* other : {&copy, &assigned}) {
        EXPECT_EQ(other->GetShader(), &unlit.shader);
        EXPECT_EQ(other->GetBlendMode(), Graphics::BlendMode::Additive);
        other->SetProperty("Color", Color(0, 1, 0, 1));
        EXPECT_EQ(ColorOf(*other), Color(0, 1, 0, 1));
    }
    // Writes to the copy and to the assigned material leave the source's white untouched.
    EXPECT_EQ(ColorOf(source), Color(1, 1, 1, 1));

    const Material& alias = source;
    // Self-assignment through a reference must keep all four properties.
    source = alias;
    EXPECT_EQ(source.GetProperties().size(), 4u);
}

TEST(MaterialTest, TypedSettersRefuseOtherTypes) {
    TestShader unlit("unlit");
    Material material;
    material.SetShader(&unlit.shader);
    TakeLogText();

    // An int is refused for a Color, so the white default stays.
    material.SetProperty("Color", 3);
    EXPECT_NE(TakeLogText().find("property Color " + std::string(propertyWarning)),
              std::string::npos);
    EXPECT_EQ(ColorOf(material), Color(1, 1, 1, 1));

    material.SetProperty("Cutoff", 0.25f);
    EXPECT_EQ(material.GetProperty("Cutoff")->GetValue().get_value<float>(), 0.25f);
    // A value of the right type logs nothing.
    EXPECT_EQ(TakeLogText(), "");
}

TEST(MaterialTest, TextureSlots) {
    TestShader unlit("unlit");
    Material material;
    material.SetShader(&unlit.shader);
    // The texture is built with id 7 so it can be told apart when read back.
    const Texture brick("brick", "assets/brick.png", 7, 4, 4, GL_REPEAT, GL_LINEAR, 4);
    TakeLogText();

    // A null texture gets its own message, separate from the property warning.
    material.SetTexture(0, nullptr);
    EXPECT_NE(TakeLogText().find(
                  "Material Warning: Unable to set texture, texture number or texture is invalid."),
              std::string::npos);
    // The "texture1" property exists but holds a float, so the sampler value is refused as a type
    // mismatch.
    material.SetTexture(1, &brick);  // "texture1" is a float
    EXPECT_NE(TakeLogText().find("property texture1 " + std::string(propertyWarning)),
              std::string::npos);
    material.SetTexture(2, &brick);
    // Slot 2 maps to "texture2", which the shader lacks, so the warning names it.
    EXPECT_NE(TakeLogText().find("property texture2 "), std::string::npos);

    material.SetTexture(0, &brick);
    EXPECT_EQ(material.GetTexture(0).GetName(), "brick");
    EXPECT_EQ(material.GetTexture(0).GetID(), 7u);
    // Failed slots still read back as "None", including "texture1", whose float is not a texture.
    EXPECT_EQ(material.GetTexture(1).GetName(), "None");
    EXPECT_EQ(material.GetTexture(2).GetName(), "None");
}

TEST(RendererTest, CopiesCloneTheMaterialAndShareMeshes) {
    TestShader unlit("unlit");
    Renderer source;
    source.material.SetShader(&unlit.shader);
    source.meshes.resize(1);

    Renderer copy(source);
    copy.material.SetProperty("Color", Color(1, 0, 0, 1));
    EXPECT_EQ(ColorOf(source.material), Color(1, 1, 1, 1));
    // The copy's material is a clone, while its mesh shares buffers with the source's.
    EXPECT_TRUE(copy.GetMesh(0).SharesBuffersWith(source.GetMesh(0)));

    Renderer assigned;
    assigned = copy;
    EXPECT_EQ(ColorOf(assigned.material), Color(1, 0, 0, 1));
    // Assignment carries the copy's red colour and its mesh count.
    EXPECT_EQ(assigned.GetMeshCount(), 1u);
}

TEST(RendererTest, MeshIndexOutOfRangeThrows) {
    Renderer renderer;
    EXPECT_EQ(renderer.GetMeshCount(), 0u);
    try {
        renderer.GetMesh(0);
        ADD_FAILURE();
    } catch (const std::out_of_range& error) {
        // An out-of-range index throws out_of_range with this message instead of returning a mesh.
        EXPECT_STREQ(error.what(), "Critical Renderer Error: Mesh index is out of range!");
    }
}

TEST(RendererTest, IsReflectedWithMeshBeforeMaterial) {
    const rttr::type type = rttr::type::get_by_name("Renderer");
    ASSERT_TRUE(type.is_valid());
    std::vector<std::string> names;
    for (const rttr::property& property : type.get_properties()) {
        names.push_back(property.get_name().to_string());
    }
    // Properties are reflected with Mesh first, then Material.
    EXPECT_EQ(names, (std::vector<std::string>{"Mesh", "Material"}));
    EXPECT_TRUE(rttr::type::get_by_name("Graphics::Mesh").is_valid());
    EXPECT_TRUE(rttr::type::get_by_name("vector<Graphics::Mesh>").is_valid());
    EXPECT_TRUE(rttr::type::get_by_name("Graphics::Material").is_valid());
    EXPECT_TRUE(rttr::type::get_by_name("Blend Mode").is_enumeration());

    rttr::variant renderer = type.create();
    // The Material property refuses a float and accepts a Material.
    EXPECT_FALSE(type.get_property("Material").set_value(renderer, 1.0f));
    EXPECT_TRUE(type.get_property("Material").set_value(renderer, Material()));
}

}  // namespace
