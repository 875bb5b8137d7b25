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

GLuint CompileStage(GLenum stage, const char* prefix, const std::string& body, const char* kind,
                    const std::string& path) {
    const GLuint shader = glCreateShader(stage);
    const char* sources[] = {prefix, body.c_str()};
    glShaderSource(shader, 2, sources, nullptr);
    glCompileShader(shader);
    ShaderManager::CheckCompileErrors(shader, kind, path);
    return shader;
}

void DeleteProgram(Graphics::Shader& shader) {
    if (shader.HasProgram()) glDeleteProgram(shader.program);
    shader.program = Graphics::Shader::NoProgram;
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

    const GLuint vertex = CompileStage(GL_VERTEX_SHADER, vertexPrefix, body, "VERTEX", path);
    const GLuint fragment =
        CompileStage(GL_FRAGMENT_SHADER, fragmentPrefix, body, "FRAGMENT", path);
    shader.program = glCreateProgram();
    glAttachShader(shader.program, vertex);
    glAttachShader(shader.program, fragment);
    glLinkProgram(shader.program);
    CheckCompileErrors(shader.program, "PROGRAM", path);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    // GL cannot use a program that failed to link and would go on drawing with the one in use:
    // the record is left without a program, so nothing draws with it.
    GLint linked = GL_FALSE;
    glGetProgramiv(shader.program, GL_LINK_STATUS, &linked);
    if (!linked) DeleteProgram(shader);

    ParseHeader(shader.defaultProperties, text, shader, path);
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
