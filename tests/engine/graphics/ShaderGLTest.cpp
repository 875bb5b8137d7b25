/*
 * Loads the project's .vfs shader files and small files written into a temporary folder through
 * ShaderManager, with a GL context from GraphicsTest. SetUp records the names of the loaded
 * shaders and TearDown loads the project's set back if a test replaced it. Before that happens,
 * each reload test has left the folder it made the working directory, since LoadAllShaders and
 * ReloadShaders read "Shaders/<name>.vfs" from there. Shader records filled by LoadShaderFile
 * outside the manager have their programs deleted by the test through Release.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/ShaderManager.h"
#include "engine/graphics/TextureManager.h"
#include "support/GraphicsTestEnvironment.h"
#include "support/ScopedWorkingDirectory.h"
#include "support/TemporaryFolder.h"

namespace {

using Graphics::Shader;

class ShaderGLTest : public GraphicsTest {
protected:
    void SetUp() override {
        // A fatal failure in the base SetUp stops here, before the shader names are asked for.
        ASSERT_NO_FATAL_FAILURE(GraphicsTest::SetUp());
        projectShaders = ShaderManager::GetShaderNames();
    }

    // The reload tests load a folder's shaders in place of the project's: the project's are
    // loaded back, for the later tests of the program draw with them.
    void TearDown() override {
        // Each reload test's working directory object has gone before TearDown runs, so
        // LoadAllShaders reads the project's Shaders folder again.
        if (ShaderManager::GetShaderNames() != projectShaders) {
            EXPECT_TRUE(ShaderManager::LoadAllShaders());
            EXPECT_EQ(ShaderManager::GetShaderNames(), projectShaders);
        }
    }

    std::string WriteFile(const std::string& name, const std::string& text) {
        const std::string path = folder.File(name);
        // The temporary stream is flushed and closed at the end of this statement, so the file is
        // complete before its path is handed to a loader.
        std::ofstream(path) << text;
        return path;
    }

    static void Release(Shader& shader) {
        // A record whose load failed has no program, so there is nothing to delete.
        if (shader.HasProgram()) glDeleteProgram(shader.program);
    }

    TemporaryFolder folder;
    std::vector<std::string> projectShaders;
};

// Each stage sits under its own #ifdef within one GL_START to GL_END body. The fragment output
// uses both Color and Cutoff, so both stay active uniforms, which the property validity checks
// below depend on.
const char* const passThroughBody =
    "GL_START\n"
    "#ifdef VERTEX_PROGRAM\n"
    "layout(location = 0) in vec3 aPosition;\n"
    "void main() { gl_Position = vec4(aPosition, 1.0); }\n"
    "#endif\n"
    "#ifdef FRAGMENT_PROGRAM\n"
    "uniform vec4 Color;\n"
    "uniform float Cutoff;\n"
    "out vec4 FragColor;\n"
    "void main() { FragColor = Color * Cutoff; }\n"
    "#endif\n"
    "GL_END\n";

TEST_F(ShaderGLTest, EveryShaderFileCompilesAndEachPropertyIsALiveUniform) {
    std::vector<std::string> names;
    // The relative "Shaders" path means the project's folder in the working directory. The filter
    // only asks that ".vfs" appear somewhere in the path.
    for (const auto& entry : std::filesystem::directory_iterator("Shaders")) {
        const std::string path = entry.path().generic_string();
        if (path.find(".vfs") == std::string::npos) continue;
        SCOPED_TRACE(path);
        TakeLogText();
        Shader shader;
        ShaderManager::LoadShaderFile(shader, path);
        // Any text logged by a load counts as a failure, warnings included.
        EXPECT_EQ(TakeLogText(), "");
        EXPECT_TRUE(shader.HasProgram());
        // The name given in the SHADER: line must equal the file name without its extension.
        EXPECT_EQ(shader.name, entry.path().stem().string());
        for (const auto& [name, property] : shader.defaultProperties) {
            EXPECT_TRUE(property->IsValid()) << name;
        }
        names.push_back(shader.name);
        Release(shader);
    }
    // Each of these must be found both as a file in the folder and as a shader already held by the
    // manager.
    for (const char* expected : {"engine_ScreenTexture", "engine_DebugLine", "unlit", "enemy",
                                 "unlit_particles", "bloom_kernel", "bloom_pp", "vignette_pp",
                                 "transition_pp", "transition_death_pp", "death_vignette_pp"}) {
        EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end()) << expected;
        EXPECT_NE(ShaderManager::GetShader(expected), nullptr) << expected;
    }
}

TEST_F(ShaderGLTest, PropertiesTheirUsersSetAreDeclaredWithTheirTypes) {
    // Color is expected as GL_RGBA and not as a vector type, the same value ParsePropertyType
    // gives for the word "Color".
    const struct {
        const char* shader;
        const char* property;
        unsigned glType;
    } declared[] = {
        {"unlit", "Color", GL_RGBA},
        {"unlit", "texture0", GL_SAMPLER_2D},
        {"enemy", "Color", GL_RGBA},
        {"enemy", "Cutoff", GL_FLOAT},
        {"enemy", "texture0", GL_SAMPLER_2D},
        {"bloom_kernel", "IsHorizontal", GL_INT},
        {"bloom_pp", "Exposure", GL_FLOAT},
        {"vignette_pp", "Intensity", GL_FLOAT},
        {"transition_pp", "Cutoff", GL_FLOAT},
        {"transition_death_pp", "Cutoff", GL_FLOAT},
        {"death_vignette_pp", "Intensity", GL_FLOAT},
    };
    for (const auto& entry : declared) {
        const Shader* shader = ShaderManager::GetShader(entry.shader);
        ASSERT_NE(shader, nullptr) << entry.shader;
        auto found = shader->defaultProperties.find(entry.property);
        ASSERT_NE(found, shader->defaultProperties.end()) << entry.shader << " " << entry.property;
        EXPECT_EQ(found->second->GetGLType(), entry.glType)
            << entry.shader << " " << entry.property;
    }
    EXPECT_TRUE(ShaderManager::GetShader("unlit_particles")->instanced);
    // Texture defaults copy the white texture, made before the shaders were loaded.
    const auto texture0 = ShaderManager::GetShader("unlit")->defaultProperties.at("texture0");
    // The default holds a Texture copy, so the check compares GL ids and not objects.
    EXPECT_EQ(texture0->GetValue().get_value<Texture>().GetID(),
              TextureManager::GetTexture("WhiteTexture")->GetID());
    EXPECT_EQ(ShaderManager::GetShader("no such shader"), nullptr);
}

TEST_F(ShaderGLTest, BrokenFilesAreReportedAndStillGiveARecord) {
    struct Case {
        const char* title;
        std::string text;
        bool hasProgram;
        std::string logged;
    };
    // In the last case the commented "// GL_END" line comes first, so the body is taken to the end
    // of the file, real GL_END line included, and that fails to compile.
    const Case cases[] = {
        {"no GL_START", "SHADER: \"x\"\nGL_END\n", false,
         ": Syntax Error. Unable to find GL_START."},
        {"no GL_END", "SHADER: \"x\"\nGL_START\n", false, ": Syntax Error. Unable to find GL_END."},
        {"a compile error", "SHADER: \"x\"\nGL_START\nvoid main() { nonsense; }\nGL_END\n", false,
         "ERROR::SHADER_COMPILATION_ERROR: "},
        {"GL_END before GL_START: the body runs to the end",
         std::string("SHADER: \"x\"\n// GL_END\n") + passThroughBody, false,
         "ERROR::SHADER_COMPILATION_ERROR: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // Each case overwrites the same file before loading it.
        const std::string path = WriteFile("broken.vfs", c.text);
        TakeLogText();
        Shader shader;
        ShaderManager::LoadShaderFile(shader, path);
        EXPECT_EQ(shader.HasProgram(), c.hasProgram);
        const std::string log = TakeLogText();
        EXPECT_NE(log.find(c.logged), std::string::npos) << log;
        Release(shader);
    }

    // A file that cannot be opened is reported on standard output and not through the log. rfind
    // with a start of 0 checks that the output begins with the message.
    testing::internal::CaptureStdout();
    Shader missing;
    ShaderManager::LoadShaderFile(missing, folder.File("missing.vfs"));
    EXPECT_EQ(testing::internal::GetCapturedStdout().rfind(
                  "ERROR::SHADER::FILE_NOT_SUCCESFULLY_READ\n", 0),
              0u);
    EXPECT_FALSE(missing.HasProgram());
    // No header was read, so the record keeps an empty name.
    EXPECT_EQ(missing.name, "");
}

TEST_F(ShaderGLTest, HeaderDefaultsReachTheProgram) {
    Shader shader;
    ShaderManager::LoadShaderFile(
        shader,
        WriteFile("probe.vfs", std::string("SHADER: \"probe\"\nColor: Color(1, 0.5, 0.25, 1);\n"
                                           "Float: Cutoff(0.5);\nFloat: Missing(1);\n") +
                                   passThroughBody));
    ASSERT_TRUE(shader.HasProgram());
    // Missing is declared in the header, but the program has no uniform by that name, so the
    // property stays invalid.
    EXPECT_FALSE(shader.defaultProperties.at("Missing")->IsValid());
    glUseProgram(shader.program);
    // The program is made current first, so the header defaults are set on it. The colour read
    // back must be the header's 1, 0.5, 0.25, 1.
    shader.BindDefaultProperties();
    GLfloat colour[4] = {};
    glGetUniformfv(shader.program, shader.defaultProperties.at("Color")->GetLocation(), colour);
    EXPECT_EQ(glm::vec4(colour[0], colour[1], colour[2], colour[3]), glm::vec4(1, 0.5f, 0.25f, 1));
    glUseProgram(0);
    Release(shader);
}

// Reloading reads "Shaders/<name>.vfs" from the working directory: the test works in a folder of
// its own with one shader whose uniforms move when the file changes.
TEST_F(ShaderGLTest, ReloadKeepsMaterialValuesAndMovesTheirUniforms) {
    std::filesystem::create_directories(folder.Path() / "Shaders");
    const std::string header = "SHADER: \"probe\"\nColor: Color(0, 0, 1, 1);\nFloat: Cutoff(1);\n";
    WriteFile("Shaders/probe.vfs", header + passThroughBody);
    // An optional lets the working directory go back straight after the reload, while the rest of
    // the test goes on.
    std::optional<ScopedWorkingDirectory> inFolder(std::in_place, folder.Path());
    ASSERT_TRUE(ShaderManager::LoadAllShaders());
    // LoadAllShaders puts the folder's shaders in place of the project's, so probe is the only
    // name left.
    ASSERT_EQ(ShaderManager::GetShaderNames(), std::vector<std::string>{"probe"});
    Shader* probe = ShaderManager::GetShader("probe");

    Graphics::Material material;
    material.SetShader("probe");
    material.SetProperty("Color", Graphics::Color(1, 0, 0, 1));

    // More uniforms in front of the material's, so their locations change.
    std::string moved = passThroughBody;
    // A replace with a count of 0 inserts text. An array of eight vec4 goes before Color, so the
    // uniforms after it can land at other locations.
    moved.replace(moved.find("uniform vec4 Color;"), 0, "uniform vec4 Extra[8];\n");
    moved.replace(moved.find("FragColor = Color"), 0, "vec4 unused = Extra[7]; ");
    // Replaces the 15 characters of "Color * Cutoff;", putting Extra into the output.
    moved.replace(moved.find("Color * Cutoff;"), 15, "Color * Cutoff + Extra[3] * 0.0;");
    WriteFile("Shaders/probe.vfs", header + moved);
    const GLuint oldProgram = probe->program;
    // The record is reloaded in place, so the pointer taken before still names the manager's
    // shader, as the check after it requires.
    ShaderManager::ReloadShaders();
    inFolder.reset();

    ASSERT_EQ(ShaderManager::GetShader("probe"), probe);
    EXPECT_NE(probe->program, oldProgram);
    glUseProgram(probe->program);
    // Binding must look the material's uniforms up again in the new program and send its own red,
    // not the header's blue.
    material.Bind();
    for (const char* name : {"Color", "Cutoff"}) {
        EXPECT_EQ(material.GetProperty(name)->GetLocation(),
                  glGetUniformLocation(probe->program, name))
            << name;
    }
    GLfloat colour[4] = {};
    glGetUniformfv(probe->program, glGetUniformLocation(probe->program, "Color"), colour);
    EXPECT_EQ(glm::vec4(colour[0], colour[1], colour[2], colour[3]), glm::vec4(1, 0, 0, 1));
    glUseProgram(0);
}

// The frame looks its uniforms up through the record's cache, which must follow the program: a
// uniform the old program lacked is found in the reloaded one.
TEST_F(ShaderGLTest, CachedUniformLocationsFollowAReload) {
    std::filesystem::create_directories(folder.Path() / "Shaders");
    const std::string header = "SHADER: \"probe\"\nFloat: Cutoff(1);\n";
    WriteFile("Shaders/probe.vfs", header + passThroughBody);
    ScopedWorkingDirectory inFolder(folder.Path());
    ASSERT_TRUE(ShaderManager::LoadAllShaders());
    Shader* probe = ShaderManager::GetShader("probe");
    ASSERT_NE(probe, nullptr);
    // An unknown uniform gives -1, and the cache must not keep that answer once the program
    // changes.
    ASSERT_EQ(probe->UniformLocation("Boost"), -1);

    std::string boosted = passThroughBody;
    boosted.replace(boosted.find("uniform vec4 Color;"), 0, "uniform float Boost;\n");
    // Again 15 characters are replaced, so Boost is used in the output and stays an active
    // uniform.
    boosted.replace(boosted.find("Color * Cutoff;"), 15, "Color * Cutoff * Boost;");
    WriteFile("Shaders/probe.vfs", header + boosted);
    ShaderManager::ReloadShaders();

    EXPECT_NE(probe->UniformLocation("Boost"), -1);
    for (const char* name : {"Boost", "Color", "Cutoff"}) {
        EXPECT_EQ(probe->UniformLocation(name), glGetUniformLocation(probe->program, name)) << name;
    }
}

// A file broken while the editor runs, then mended: the failed reload leaves the record without a
// program but with its name, so materials still name their shader and the next reload finds the
// file again.
TEST_F(ShaderGLTest, FailedReloadKeepsTheNameForTheNextReload) {
    std::filesystem::create_directories(folder.Path() / "Shaders");
    const std::string good =
        std::string("SHADER: \"probe\"\nFloat: Cutoff(1);\n") + passThroughBody;
    WriteFile("Shaders/probe.vfs", good);
    ScopedWorkingDirectory inFolder(folder.Path());
    ASSERT_TRUE(ShaderManager::LoadAllShaders());
    Shader* probe = ShaderManager::GetShader("probe");
    ASSERT_NE(probe, nullptr);

    // A file with GL_START and no GL_END fails to load, so the record loses its program but not
    // its name.
    WriteFile("Shaders/probe.vfs", "SHADER: \"probe\"\nGL_START\n");
    ShaderManager::ReloadShaders();
    EXPECT_FALSE(probe->HasProgram());
    EXPECT_EQ(probe->name, "probe");

    WriteFile("Shaders/probe.vfs", good);
    ShaderManager::ReloadShaders();
    // Mending the file restores the program in the same record, with its header property back.
    EXPECT_EQ(ShaderManager::GetShader("probe"), probe);
    EXPECT_TRUE(probe->HasProgram());
    EXPECT_EQ(probe->defaultProperties.count("Cutoff"), 1u);
}

}  // namespace
