#pragma once

#include <rttr/variant.h>

#include <string>
#include <vector>

// The header of a ".vfs" shader file, read without a GL context:
//
//   SHADER: "unlit"
//   Color: Color(1, 1, 1, 1);
//   Texture: texture0;
//   INSTANCED
//   GL_START
//
// A declaration is a type word, ':', at most one skipped white-space character, the uniform name,
// then ';' (the type's default value) or '(' and a default value. Each line is read on its own; a
// malformed declaration is logged and skipped, while an unknown type word or a name line without
// two quotes stops the header.
struct ShaderPropertyDeclaration {
    unsigned glType = 0;
    std::string name;
    // The declared default: invalid when the declaration ended with ';'.
    rttr::variant defaultValue;
};

struct ShaderHeader {
    std::string name;
    bool instanced = false;
    // In declaration order, each name once (the first declaration of a name wins).
    std::vector<ShaderPropertyDeclaration> properties;
    // False when an error stopped the header (declarations before it are kept).
    bool complete = false;
};

namespace ShaderManager {

// The GL type of a header type word ("Float", "Int", "Bool", "Color", "Vec3", "Vec4", "Texture",
// "Mat3", "Mat4"; exact and case-sensitive), or -1.
int ParsePropertyType(const std::string& typeWord);

// Reads the header of a shader file's whole text; path only names the file in messages.
ShaderHeader ReadHeader(const std::string& text, const std::string& path);

}  // namespace ShaderManager
