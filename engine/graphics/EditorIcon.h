#pragma once

#include <string>

#include "engine/graphics/DisposableTexture.h"

// Editor only: an image for the editor's tool buttons, loaded at construction (GL_REPEAT,
// GL_LINEAR) into a texture of its own. Each icon takes the next id of a process-wide counter.
class EditorIcon {
public:
    explicit EditorIcon(std::string imagePath);

    const std::string& GetImagePath() const { return imagePath; }
    int GetId() const { return id; }
    const DisposableTexture& GetTexture() const { return texture; }

private:
    std::string imagePath;
    int id = 0;
    DisposableTexture texture;
};
