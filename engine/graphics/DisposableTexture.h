#pragma once

#include <string>

#include "engine/graphics/Texture.h"

// Editor only: a texture that lives outside the texture store, owned by whoever holds it (editor
// icons and previews). Its GL texture is replaced by the next Load of the same object and is not
// released on destruction.
class DisposableTexture : public Texture {
public:
    // Decodes path and makes a GL texture of its own, first deleting the one a previous Load made.
    // Failures print one line and leave the object not created.
    void Load(const std::string& path, int wrap, int filter);

    bool IsCreated() const { return created; }

private:
    bool created = false;
};
