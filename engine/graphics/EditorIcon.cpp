/*
 * Constructs editor icons. Each icon takes the next counter id, starting at 0, and loads its
 * image.
 */
#include "engine/graphics/EditorIcon.h"

#include <epoxy/gl.h>

#include <utility>

namespace {
int nextIconId = 0;
}

EditorIcon::EditorIcon(std::string path) : imagePath(std::move(path)), id(nextIconId++) {
    texture.Load(imagePath, GL_REPEAT, GL_LINEAR);
}
