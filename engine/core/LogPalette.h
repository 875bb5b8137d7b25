#pragma once

#include <glm/vec4.hpp>

// The colours of the log console, one per level plus plain text, as RGBA floats.
class LogPalette {
public:
    static glm::vec4 GetErrorColor() { return {1.0f, 0.4f, 0.4f, 1.0f}; }
    static glm::vec4 GetTextColor() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static glm::vec4 GetDebugColor() { return {0.7f, 0.7f, 1.0f, 1.0f}; }
    static glm::vec4 GetWarningColor() { return {1.0f, 1.0f, 0.0f, 1.0f}; }
    static glm::vec4 GetInfoColor() { return {0.4f, 1.0f, 0.4f, 1.0f}; }
};
