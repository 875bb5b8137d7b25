#pragma once

#include "engine/graphics/RenderTexture.h"

// A render target that takes a copy of another's colour textures, so an effect can read the image
// as it stood while drawing over the original. It follows the source's size, colour-texture count
// and format, remaking its GL objects only when those change.
class ScratchTarget {
public:
    // Copies every colour texture of source (which must be generated) and returns the copy; it
    // stays valid until the next call. Returns source itself when a copy cannot be made (a source
    // of size 0 by 0 has nothing to copy).
    RenderTexture& CopyOf(const RenderTexture& source);

private:
    void MatchLayout(const RenderTexture& source);

    RenderTexture copy;
};
