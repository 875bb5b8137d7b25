/*
 * Tests how ShaderManager::ReadHeader reads a shader file's header into a name, an instanced flag,
 * a complete flag and a list of property declarations. A parameterised table runs header texts one
 * at a time. Each declaration is turned into a short string by Describe, then the list, the
 * complete flag and the log text are checked against the case. Two plain tests cover the name
 * line, the INSTANCED word and the exact matching of type words by ParsePropertyType.
 */
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/graphics/Color.h"
#include "engine/graphics/ShaderHeader.h"
#include "engine/graphics/Texture.h"

namespace {

// "Name=value" with the value spelled by type, or "Name;" for a declaration without a default.
std::string Describe(const ShaderPropertyDeclaration& declaration) {
    // A declaration with no default prints ";" followed by its GL type as a decimal number. Ints
    // get an "i" before the value, because an int 7 and a float 7 would both print as "7".
    std::ostringstream out;
    out << declaration.name;
    const rttr::variant& value = declaration.defaultValue;
    if (!value.is_valid()) {
        out << ";" << declaration.glType;
    } else if (value.is_type<float>()) {
        out << "=" << value.get_value<float>();
    } else if (value.is_type<int>()) {
        out << "=i" << value.get_value<int>();
    } else if (value.is_type<bool>()) {
        out << "=" << (value.get_value<bool>() ? "true" : "false");
    } else if (value.is_type<Graphics::Color>()) {
        const Graphics::Color c = value.get_value<Graphics::Color>();
        out << "=rgba(" << c.r << "," << c.g << "," << c.b << "," << c.a << ")";
    } else if (value.is_type<glm::vec3>()) {
        const glm::vec3 v = value.get_value<glm::vec3>();
        out << "=vec3(" << v.x << "," << v.y << "," << v.z << ")";
    } else if (value.is_type<glm::vec4>()) {
        const glm::vec4 v = value.get_value<glm::vec4>();
        out << "=vec4(" << v.x << "," << v.y << "," << v.z << "," << v.w << ")";
    }
    return out.str();
}

struct HeaderCase {
    const char* title;
    std::string text;
    std::vector<std::string> properties;
    bool complete;
    std::string logged;  // a fragment the log must hold; empty for none
};

// Prints only the title when a case fails, not its whole header text.
void PrintTo(const HeaderCase& c, std::ostream* out) {
    *out << c.title;
}

class ShaderHeaderTest : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(ShaderHeaderTest, ReadsDeclarations) {
    const HeaderCase& c = GetParam();
    // The text is discarded, so the log checked below holds only what this ReadHeader call writes.
    TakeLogText();
    // The path is only used in messages; one case expects it to show up in the log.
    const ShaderHeader header = ShaderManager::ReadHeader(c.text, "Shaders/test.vfs");
    std::vector<std::string> described;
    for (const auto& declaration : header.properties) described.push_back(Describe(declaration));
    EXPECT_EQ(described, c.properties);
    EXPECT_EQ(header.complete, c.complete);
    const std::string log = TakeLogText();
    // An empty fragment means nothing at all may be logged.
    if (c.logged.empty()) {
        EXPECT_EQ(log, "");
    } else {
        EXPECT_NE(log.find(c.logged), std::string::npos) << log;
    }
}

// A minimal body, so every case has a GL_START line for the header to end at.
const std::string gl = "GL_START\nvoid main() {}\nGL_END\n";
// Spelled as Describe spells a declaration's type number.
const std::string sampler = std::to_string(GL_SAMPLER_2D);

// These cases fix the padding rules: a Color with two numbers fills the rest with 0, as in
// rgba(1,0.5,0,0), and a Vec3 with four numbers keeps the first three.
INSTANTIATE_TEST_SUITE_P(
    Declarations, ShaderHeaderTest,
    ::testing::Values(
        HeaderCase{"values of every type",
                   "SHADER: \"s\"\nFloat: Exposure(1.5);\nInt: Steps(7);\nBool: On(true);\n"
                   "Color: Tint(1, 0.5);\nVec3: Offset(1, 2, 3, 4);\nVec4: Weights(1,2,3,4);\n"
                   "Texture: texture0;\n" +
                       gl,
                   {"Exposure=1.5", "Steps=i7", "On=false", "Tint=rgba(1,0.5,0,0)",
                    "Offset=vec3(1,2,3)", "Weights=vec4(1,2,3,4)", "texture0;" + sampler},
                   true,
                   ""},
        HeaderCase{"texture and matrices with parentheses add nothing; first name wins",
                   "SHADER: \"s\"\nTexture: t(1);\nMat3: m(1);\nMat4: n(1);\n"
                   "Float: Cutoff(0.25);\nFloat: Cutoff(0.75);\n" +
                       gl,
                   {"Cutoff=0.25"},
                   true,
                   ""},
        HeaderCase{"a space before '(' stays in the name; a '\\r' stays in the line",
                   "SHADER: \"s\"\r\nFloat: Exposure (2);\r\n" + gl,
                   {"Exposure =2"},
                   true,
                   ""},
        HeaderCase{"a type word after spaces is unknown and stops the header",
                   "SHADER: \"s\"\nFloat: a(1);\n  Float: b(2);\nFloat: c(3);\n" + gl,
                   {"a=1"},
                   false,
                   "SHADER SYNTAX ERROR: invalid type :   Float"},
        HeaderCase{"a comment holding ':' stops the header",
                   "SHADER: \"s\"\n// note: colours\nFloat: a(1);\n" + gl,
                   {},
                   false,
                   "SHADER SYNTAX ERROR: invalid type : // note"},
        HeaderCase{"a name line without two quotes stops the header",
                   "SHADER: INSTANCED\nFloat: a(1);\n" + gl,
                   {},
                   false,
                   "SHADER SYNTAX ERROR: mismatched quotes on SHADER property"},
        HeaderCase{"no SHADER: line parses nothing",
                   "Float: a(1);\n" + gl,
                   {},
                   false,
                   "SHADER HEADER ERROR: SHADER: command not found."},
        HeaderCase{"the header ends at #ifdef",
                   "SHADER: \"s\"\nFloat: a(1);\n#ifdef VERTEX_PROGRAM\nFloat: b(2);\n" + gl,
                   {"a=1"},
                   true,
                   ""},
        HeaderCase{"a number list never reads into the next line",
                   "SHADER: \"s\"\nColor: c(1\nVec3: v(4, 5, 6);\n" + gl,
                   {"c=rgba(1,0,0,0)", "v=vec3(4,5,6)"},
                   true,
                   ""},
        HeaderCase{"commas after the closing parenthesis are not components",
                   "SHADER: \"s\"\nVec3: v(1); // x, y\n" + gl,
                   {"v=vec3(1,0,0)"},
                   true,
                   ""},
        HeaderCase{"a declaration without '(' or ';' is skipped",
                   "SHADER: \"s\"\nFloat: broken\nFloat: a(1);\n" + gl,
                   {"a=1"},
                   true,
                   "Shaders/test.vfs"},
        HeaderCase{"a default that is not a number is skipped",
                   "SHADER: \"s\"\nInt: i(x);\nVec3: v();\nColor: c(1, y);\nFloat: a(1);\n" + gl,
                   {"a=1"},
                   true,
                   "invalid default value"},
        HeaderCase{"a matrix declared with ';' is skipped",
                   "SHADER: \"s\"\nMat4: m;\nFloat: a(1);\n" + gl,
                   {"a=1"},
                   true,
                   "no material property of type Mat4"},
        HeaderCase{"an empty name is skipped",
                   "SHADER: \"s\"\nFloat: (1);\nFloat: a;\n" + gl,
                   {"a;" + std::to_string(GL_FLOAT)},
                   true,
                   "declaration without a name"}),
    [](const ::testing::TestParamInfo<HeaderCase>& info) {
        // Names the cases by index, since the titles hold spaces and punctuation that test names
        // cannot.
        return "Case" + std::to_string(info.index);
    });

// The second SHADER: line renames the shader. The name runs from the first quote to the last on
// that line, so the inner quotes and the trailing space stay, and the "// x" after the last quote
// is dropped.
TEST(ShaderHeaderNameTest, NameInstancedFlagAndRenaming) {
    const ShaderHeader header = ShaderManager::ReadHeader(
        "SHADER: \"first\"\nINSTANCED\nSHADER: \"unlit \"particles\" \" // x\nGL_START\n", "p");
    EXPECT_EQ(header.name, "unlit \"particles\" ");
    EXPECT_TRUE(header.instanced);

    // INSTANCE is not the flag word, yet the header is still read as complete.
    const ShaderHeader shortWord = ShaderManager::ReadHeader("SHADER: \"s\"\nINSTANCE\n", "p");
    EXPECT_FALSE(shortWord.instanced);
    EXPECT_TRUE(shortWord.complete);
}

TEST(ShaderHeaderNameTest, TypeWordsAreExact) {
    // Matching is exact and case-sensitive: "float", a trailing space and an empty word each give
    // -1.
    const std::pair<const char*, int> words[] = {
        {"Float", GL_FLOAT},
        {"Int", GL_INT},
        {"Bool", GL_BOOL},
        {"Color", GL_RGBA},
        {"Vec3", GL_FLOAT_VEC3},
        {"Vec4", GL_FLOAT_VEC4},
        {"Texture", GL_SAMPLER_2D},
        {"Mat3", GL_FLOAT_MAT3},
        {"Mat4", GL_FLOAT_MAT4},
        {"float", -1},
        {"Float ", -1},
        {"", -1},
    };
    for (const auto& [word, type] : words) {
        EXPECT_EQ(ShaderManager::ParsePropertyType(word), type) << "'" << word << "'";
    }
}

}  // namespace
