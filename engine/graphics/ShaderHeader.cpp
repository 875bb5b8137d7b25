/*
 * Turns the text of a shader file into a ShaderHeader without touching GL. ReadHeader cuts the
 * text at each newline and hands every line to ReadLine. ReadLine ends the header at "GL_START" or
 * "#ifdef", reads a "SHADER:" line as the name, a line with a colon as a property declaration, and
 * a line holding "INSTANCED" as the instancing flag. A declaration's type word is looked up in
 * typeWords, and its optional default is parsed by ReadDefaultValue for that type. Each line
 * answers Continue, EndOfHeader or Error, and only Error leaves complete false.
 */
#include "engine/graphics/ShaderHeader.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Log.h"
#include "engine/graphics/Color.h"

namespace {

// What one line tells ReadHeader: go on to the next line, stop with the header complete, or stop
// with it incomplete.
enum class LineOutcome { Continue, EndOfHeader, Error };

struct TypeWord {
    const char* word;
    int glType;
};

// Searched in order by ParsePropertyType. Color maps to GL_RGBA, which ReadDefaultValue reads as
// four floats.
constexpr TypeWord typeWords[] = {
    {"Float", GL_FLOAT},        {"Int", GL_INT},         {"Bool", GL_BOOL},
    {"Color", GL_RGBA},         {"Vec3", GL_FLOAT_VEC3}, {"Vec4", GL_FLOAT_VEC4},
    {"Texture", GL_SAMPLER_2D}, {"Mat3", GL_FLOAT_MAT3}, {"Mat4", GL_FLOAT_MAT4},
};

// Reads from position. strtof skips leading white space and stops at the first character that is
// not part of the number, so "2.5)" yields 2.5; only text with no number at the start fails.
bool ReadFloat(const std::string& text, std::size_t position, float& result) {
    const char* start = text.c_str() + position;
    char* end = nullptr;
    const float value = std::strtof(start, &end);
    if (end == start) return false;
    result = value;
    return true;
}

bool ReadInt(const std::string& text, int& result) {
    const char* start = text.c_str();
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(start, &end, 10);
    // long may be wider than int, hence the range test: on a 64-bit long, "3000000000" parses
    // without ERANGE but exceeds INT_MAX, so it is refused.
    if (end == start || errno == ERANGE || value < INT_MIN || value > INT_MAX) return false;
    result = static_cast<int>(value);
    return true;
}

// The first component starts the text; each further one starts right after the next comma. When no
// comma is left the remaining components are 0; extra numbers are ignored.
template <int Count>
bool ReadFloatList(const std::string& text, float (&components)[Count]) {
    std::size_t position = 0;
    for (int i = 0; i < Count; ++i) {
        components[i] = 0.0f;
        if (i > 0) {
            const std::size_t comma = text.find(',', position);
            // For Color "1, 0.5": c[0] = 1 is read at 0, and the comma at 1 moves position to 2,
            // giving c[1] = 0.5. No comma remains after that, so c[2] and c[3] stay 0. Position is
            // left unchanged, so every later component also finds no comma.
            if (comma == std::string::npos) continue;
            position = comma + 1;
        }
        if (!ReadFloat(text, position, components[i])) return false;
    }
    return true;
}

// The default value written after '(' (up to the closing parenthesis), as the declared type's
// value. Invalid when the text does not hold one.
rttr::variant ReadDefaultValue(int glType, const std::string& text) {
    switch (glType) {
        case GL_FLOAT: {
            float value = 0.0f;
            return ReadFloat(text, 0, value) ? rttr::variant(value) : rttr::variant();
        }
        case GL_INT: {
            int value = 0;
            return ReadInt(text, value) ? rttr::variant(value) : rttr::variant();
        }
        // The text of a Bool default is not read: it is always false.
        case GL_BOOL:
            return rttr::variant(false);
        case GL_RGBA: {
            float c[4];
            if (!ReadFloatList(text, c)) return {};
            return rttr::variant(Graphics::Color(c[0], c[1], c[2], c[3]));
        }
        case GL_FLOAT_VEC3: {
            float c[3];
            if (!ReadFloatList(text, c)) return {};
            return rttr::variant(glm::vec3(c[0], c[1], c[2]));
        }
        case GL_FLOAT_VEC4: {
            float c[4];
            if (!ReadFloatList(text, c)) return {};
            return rttr::variant(glm::vec4(c[0], c[1], c[2], c[3]));
        }
        default:
            return {};
    }
}

// Matrices are type words but never become material properties, so ReadDeclaration refuses them
// both with and without a default.
bool HasMaterialProperty(int glType) {
    return glType != GL_FLOAT_MAT3 && glType != GL_FLOAT_MAT4;
}

bool IsDeclared(const ShaderHeader& header, const std::string& name) {
    return std::any_of(
        header.properties.begin(), header.properties.end(),
        [&](const ShaderPropertyDeclaration& declared) { return declared.name == name; });
}

LineOutcome ReadNameLine(const std::string& line, ShaderHeader& header) {
    const std::size_t first = line.find('"');
    const std::size_t last = line.rfind('"');
    // first == last also catches a single quote, where find and rfind land on the same character.
    if (first == std::string::npos || first == last) {
        Log(3, "SHADER SYNTAX ERROR: mismatched quotes on SHADER property");
        return LineOutcome::Error;
    }
    header.name = line.substr(first + 1, last - first - 1);
    return LineOutcome::Continue;
}

LineOutcome ReadDeclaration(const std::string& line, const std::string& path,
                            ShaderHeader& header) {
    const std::size_t colon = line.find(':');
    // colon is never npos here, since ReadLine only calls this for lines holding ':'. The type
    // word is everything before the colon, untrimmed, so leading white space makes it unknown and
    // stops the header.
    const std::string typeWord = line.substr(0, colon);
    const int glType = ShaderManager::ParsePropertyType(typeWord);
    if (glType == -1) {
        Log(3, "SHADER SYNTAX ERROR: invalid type : %s", typeWord.c_str());
        return LineOutcome::Error;
    }

    std::size_t nameStart = colon + 1;
    if (nameStart < line.size() && std::isspace(static_cast<unsigned char>(line[nameStart]))) {
        ++nameStart;
    }
    // Example "Float: speed(2.5);": the colon is at 5 and the space at 6 is skipped. The name then
    // runs from 7 up to the '(' at 12, giving "speed".
    const std::size_t nameEnd = line.find_first_of("(;", nameStart);
    if (nameEnd == std::string::npos || nameEnd == nameStart) {
        LogMessage(3, "SHADER SYNTAX ERROR: " + path +
                          ": declaration without a name followed by '(' or ';' skipped: " + line);
        return LineOutcome::Continue;
    }
    ShaderPropertyDeclaration declaration{
        static_cast<unsigned>(glType), line.substr(nameStart, nameEnd - nameStart), {}};
    const bool withDefault = line[nameEnd] == '(';

    if (withDefault) {
        // Textures and matrices take no default value: such a declaration makes no property.
        if (glType == GL_SAMPLER_2D || !HasMaterialProperty(glType)) return LineOutcome::Continue;
        const std::size_t valueStart = nameEnd + 1;
        const std::size_t valueEnd = line.find(')', valueStart);
        // Without ')' the value text runs to the line's end. For "speed(2.5;" it is "2.5;", which
        // ReadFloat still reads as 2.5.
        declaration.defaultValue = ReadDefaultValue(
            glType, line.substr(valueStart, valueEnd == std::string::npos ? std::string::npos
                                                                          : valueEnd - valueStart));
        if (!declaration.defaultValue.is_valid()) {
            LogMessage(3,
                       "SHADER SYNTAX ERROR: " + path + ": invalid default value skipped: " + line);
            return LineOutcome::Continue;
        }
    } else if (!HasMaterialProperty(glType)) {
        LogMessage(3, "SHADER SYNTAX ERROR: " + path + ": no material property of type " +
                          typeWord + " skipped: " + line);
        return LineOutcome::Continue;
    }

    // A repeated name is dropped without a message, so the first declaration is the one kept.
    if (!IsDeclared(header, declaration.name)) header.properties.push_back(std::move(declaration));
    return LineOutcome::Continue;
}

LineOutcome ReadLine(const std::string& line, const std::string& path, ShaderHeader& header) {
    // These tests come first, so a line holding GL_START ends the header even if it also looks
    // like a declaration.
    if (line.find("GL_START") != std::string::npos) return LineOutcome::EndOfHeader;
    if (line.find("#ifdef") != std::string::npos) return LineOutcome::EndOfHeader;
    if (line.empty()) return LineOutcome::Continue;
    // Tested before the colon test so that the name line, which holds a colon, is not read as a
    // declaration.
    if (line.find("SHADER:") != std::string::npos) return ReadNameLine(line, header);
    if (line.find(':') != std::string::npos) return ReadDeclaration(line, path, header);
    if (line.size() >= 9 && line.find("INSTANCED") != std::string::npos) header.instanced = true;
    return LineOutcome::Continue;
}

}  // namespace

namespace ShaderManager {

// Each word is compared exactly, in turn, so "float" or "Float " gives -1.
int ParsePropertyType(const std::string& typeWord) {
    for (const TypeWord& entry : typeWords) {
        if (typeWord == entry.word) return entry.glType;
    }
    return -1;
}

ShaderHeader ReadHeader(const std::string& text, const std::string& path) {
    ShaderHeader header;
    // Without "SHADER:" anywhere in the text, nothing is read and the empty header comes back
    // incomplete.
    if (text.find("SHADER:") == std::string::npos) {
        Log(3, "SHADER HEADER ERROR: SHADER: command not found.");
        return header;
    }
    std::size_t lineStart = 0;
    // The <= makes the text after the last newline get read as well. A text ending in '\n' yields
    // a last, empty line, after which lineStart passes size and the loop ends.
    while (lineStart <= text.size()) {
        std::size_t lineEnd = text.find('\n', lineStart);
        if (lineEnd == std::string::npos) lineEnd = text.size();
        switch (ReadLine(text.substr(lineStart, lineEnd - lineStart), path, header)) {
            case LineOutcome::EndOfHeader:
                header.complete = true;
                return header;
            case LineOutcome::Error:
                return header;
            case LineOutcome::Continue:
                break;
        }
        lineStart = lineEnd + 1;
    }
    // Text that runs out without GL_START or #ifdef still counts as a complete header.
    header.complete = true;
    return header;
}

}  // namespace ShaderManager
