#include "engine/graphics/ShaderManager.h"

#include <epoxy/gl.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <glm/gtc/type_ptr.hpp>
#include <iostream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/graphics/ShaderHeader.h"

namespace {

const char* const shaderFolder = "Shaders";
const char* const vertexPrefix = "#version 330 core\n          #define VERTEX_PROGRAM\n";
const char* const fragmentPrefix = "#version 450\n #define FRAGMENT_PROGRAM\n";
// A body that names this symbol is compiled a second time with it defined: the program that
// recolours a picture in place (Graphics::RecolourInPlace).
const char* const inPlaceSymbol = "RECOLOUR_IN_PLACE";
const char* const inPlaceDefinition = "#define RECOLOUR_IN_PLACE\n";

// A deque: records never move as the list grows, so pointers to them stay valid.
std::deque<Graphics::Shader>& Shaders() {
    static std::deque<Graphics::Shader> shaders;
    return shaders;
}

std::string ReadWholeFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    if (!file || !(text << file.rdbuf())) {
        std::cout << "ERROR::SHADER::FILE_NOT_SUCCESFULLY_READ" << std::endl;
    }
    return text.str();
}

GLuint CompileStage(GLenum stage, const char* prefix, const char* definitions,
                    const std::string& body, const char* kind, const std::string& path) {
    const GLuint shader = glCreateShader(stage);
    const char* sources[] = {prefix, definitions, body.c_str()};
    glShaderSource(shader, 3, sources, nullptr);
    glCompileShader(shader);
    ShaderManager::CheckCompileErrors(shader, kind, path);
    return shader;
}

// The linked program of both stages, or NoProgram: GL cannot use a program that failed to link and
// would go on drawing with the one in use, so nothing draws with it.
std::uint32_t LinkProgram(const std::string& body, const char* definitions,
                          const std::string& path) {
    const GLuint vertex =
        CompileStage(GL_VERTEX_SHADER, vertexPrefix, definitions, body, "VERTEX", path);
    const GLuint fragment =
        CompileStage(GL_FRAGMENT_SHADER, fragmentPrefix, definitions, body, "FRAGMENT", path);
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    ShaderManager::CheckCompileErrors(program, "PROGRAM", path);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked) return program;
    glDeleteProgram(program);
    return Graphics::Shader::NoProgram;
}

// Materials upload their values at the locations of the shader's program, whichever of the two is
// in use: a uniform the in-place program uses must sit where it sits in the other (the shader
// gives such uniforms explicit locations).
bool SameUniformLocations(const Graphics::Shader& shader, std::uint32_t inPlace,
                          const std::string& path) {
    for (const auto& [name, property] : shader.defaultProperties) {
        const GLint location = glGetUniformLocation(inPlace, name.c_str());
        if (location != -1 && location != glGetUniformLocation(shader.program, name.c_str())) {
            LogMessage(3, "SHADER " + path + ": the uniform " + name +
                              " lies elsewhere in its in-place program; give it a location. "
                              "The shader is not drawn in place.");
            return false;
        }
    }
    return true;
}

void DeleteProgram(Graphics::Shader& shader) {
    if (shader.HasProgram()) glDeleteProgram(shader.program);
    if (shader.HasInPlaceProgram()) glDeleteProgram(shader.inPlaceProgram);
    shader.program = Graphics::Shader::NoProgram;
    shader.inPlaceProgram = Graphics::Shader::NoProgram;
}

}  // namespace

namespace ShaderManager {

bool LoadAllShaders() {
    DeleteAllShaders();
    std::error_code error;
    std::filesystem::directory_iterator entries(shaderFolder, error);
    if (error) {
        FatalMessage(std::string("Cannot read the shader folder \"") + shaderFolder +
                     "\": " + error.message());
        return false;
    }
    auto& shaders = Shaders();
    for (auto entry = entries; entry != std::filesystem::directory_iterator();
         entry.increment(error)) {
        if (error) {
            FatalMessage(std::string("Cannot read the shader folder \"") + shaderFolder +
                         "\": " + error.message());
            return false;
        }
        const std::string path = entry->path().generic_string();
        if (path.find(".vfs") == std::string::npos) continue;
        LoadShaderFile(shaders.emplace_back(), path);
    }
    if (shaders.empty()) Log(2, "Shader: no shaders found. Did you reload the CMake project?");
    return true;
}

void LoadShaderFile(Graphics::Shader& shader, const std::string& path) {
    const std::string text = ReadWholeFile(path);
    const std::size_t start = text.find("GL_START");
    const std::size_t end = text.find("GL_END");
    if (start == std::string::npos) {
        LogMessage(3, "SHADER FATAL ERROR:" + path + ": Syntax Error. Unable to find GL_START.");
        return;
    }
    if (end == std::string::npos) {
        LogMessage(3, "SHADER " + path + ": Syntax Error. Unable to find GL_END.");
        return;
    }
    // The body starts after the marker and the character ending its line; a GL_END placed before
    // GL_START is no end at all, and the body runs to the end of the file.
    const std::size_t bodyStart = std::min(start + 9, text.size());
    const std::string body =
        end < bodyStart ? text.substr(bodyStart) : text.substr(bodyStart, end - bodyStart);

    shader.program = LinkProgram(body, "", path);
    ParseHeader(shader.defaultProperties, text, shader, path);
    if (!shader.HasProgram() || body.find(inPlaceSymbol) == std::string::npos) return;
    const std::uint32_t inPlace = LinkProgram(body, inPlaceDefinition, path);
    if (inPlace == Graphics::Shader::NoProgram) return;
    if (SameUniformLocations(shader, inPlace, path)) {
        shader.inPlaceProgram = inPlace;
    } else {
        glDeleteProgram(inPlace);
    }
}

bool ParseHeader(Graphics::MaterialPropertyMap& properties, const std::string& text,
                 Graphics::Shader& shader, const std::string& path) {
    const ShaderHeader header = ReadHeader(text, path);
    shader.name = header.name;
    shader.instanced = header.instanced;
    for (const ShaderPropertyDeclaration& declaration : header.properties) {
        if (properties.count(declaration.name)) continue;
        auto property = Graphics::GenericMaterialProperty::Create(declaration.glType,
                                                                  declaration.name, &shader);
        if (declaration.defaultValue.is_valid()) property->SetValue(declaration.defaultValue);
        properties.emplace(declaration.name, std::move(property));
    }
    return header.complete;
}

void CheckCompileErrors(unsigned object, const std::string& kind, const std::string& path) {
    GLint success = GL_FALSE;
    char infoLog[1024] = {};
    if (kind == "PROGRAM") {
        glGetProgramiv(object, GL_LINK_STATUS, &success);
        if (success) return;
        glGetProgramInfoLog(object, sizeof(infoLog), nullptr, infoLog);
    } else {
        glGetShaderiv(object, GL_COMPILE_STATUS, &success);
        if (success) return;
        glGetShaderInfoLog(object, sizeof(infoLog), nullptr, infoLog);
    }
    LogMessage(3, "ERROR::SHADER_COMPILATION_ERROR: " + path);
    LogMessage(0, "Error type: " + kind + "\n" + infoLog +
                      " -- --------------------------------------------------- -- ");
}

Graphics::Shader* GetShader(const std::string& name) {
    for (Graphics::Shader& shader : Shaders()) {
        if (shader.name == name) return &shader;
    }
    return nullptr;
}

std::vector<std::string> GetShaderNames() {
    std::vector<std::string> names;
    for (const Graphics::Shader& shader : Shaders()) names.push_back(shader.name);
    return names;
}

#ifdef VONN_EDITOR
void ReloadShaders() {
    for (Graphics::Shader& shader : Shaders()) {
        const std::string name = shader.name;
        const std::string path = std::string(shaderFolder) + "/" + name + ".vfs";
        DeleteProgram(shader);
        shader.defaultProperties.clear();
        shader.name.clear();
        shader.instanced = false;
        ++shader.programGeneration;
        LoadShaderFile(shader, path);
        // A file that failed to load names no shader: the record keeps its name, so materials
        // still save the shader they use and the next reload finds the mended file.
        if (shader.name.empty()) shader.name = name;
    }
}
#endif

void SetFloatOnAll(const std::string& uniform, float value) {
    for (const Graphics::Shader& shader : Shaders()) {
        if (!shader.HasProgram()) continue;
        glUseProgram(shader.program);
        glUniform1f(shader.UniformLocation(uniform), value);
    }
}

void SetMat4OnAll(const std::string& uniform, const glm::mat4& value) {
    for (const Graphics::Shader& shader : Shaders()) {
        if (!shader.HasProgram()) continue;
        glUseProgram(shader.program);
        glUniformMatrix4fv(shader.UniformLocation(uniform), 1, GL_FALSE, glm::value_ptr(value));
    }
}

void DeleteAllShaders() {
    for (Graphics::Shader& shader : Shaders()) DeleteProgram(shader);
    Shaders().clear();
}

}  // namespace ShaderManager
