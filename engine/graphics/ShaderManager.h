#pragma once

#include <glm/mat4x4.hpp>
#include <string>
#include <vector>

#include "engine/graphics/Shader.h"

// The global list of shaders loaded from the ".vfs" files in "Shaders". A file holds a header
// (ShaderHeader.h) and, between "GL_START" and "GL_END", one GLSL body compiled as both the vertex
// stage (VERTEX_PROGRAM defined) and the fragment stage (FRAGMENT_PROGRAM defined).
//
// Records are kept by value and never move after LoadAllShaders: pointers from GetShader stay
// valid until DeleteAllShaders; ReloadShaders changes the records in place. Needs the GL context.
namespace ShaderManager {

// Loads every file in "Shaders" whose name holds ".vfs", replacing the list. Returns false, after
// printing why, when the folder cannot be read; a file with errors still yields a record.
bool LoadAllShaders();

// Loads one file into shader, which must be empty (no program, no properties) and stay at its
// address: its properties point to it. Errors are logged and leave it without program, name or
// properties as far as they go; a program that fails to compile or link is not kept.
void LoadShaderFile(Graphics::Shader& shader, const std::string& path);

// Reads the header of text into shader's name and instanced flag and into properties (located in
// shader's program; a name present in the map keeps its entry). False after a header error.
bool ParseHeader(Graphics::MaterialPropertyMap& properties, const std::string& text,
                 Graphics::Shader& shader, const std::string& path);

// Logs the info log of a failed compile ("VERTEX", "FRAGMENT") or link ("PROGRAM").
void CheckCompileErrors(unsigned object, const std::string& kind, const std::string& path);

// The first shader of that name, or null.
Graphics::Shader* GetShader(const std::string& name);
std::vector<std::string> GetShaderNames();

#ifdef VONN_EDITOR
// Reloads every record from "Shaders/<name>.vfs" in place. Materials keep their values; their
// properties look their uniforms up again in the new program at their next bind.
void ReloadShaders();
#endif

// Set a uniform on every program; the last program stays in use.
void SetFloatOnAll(const std::string& uniform, float value);
void SetMat4OnAll(const std::string& uniform, const glm::mat4& value);

void DeleteAllShaders();

}  // namespace ShaderManager
