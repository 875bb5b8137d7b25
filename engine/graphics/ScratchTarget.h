#pragma once

#include "engine/graphics/RenderTexture.h"
#include "engine/graphics/TargetsBySize.h"

// A render target that takes a copy of another's colour textures, so an effect can read the image
// as it stood while drawing over the original. It follows the source's colour-texture count and
// format, and keeps a copy target for each size of source (TargetsBySize): sources of different
// sizes in turn make or resize nothing.
class ScratchTarget {
public:
    // Copies every colour texture of source (which must be generated) and returns the copy; it
    // stays valid until the next call. Returns source itself when a copy cannot be made (a source
    // of size 0 by 0 has nothing to copy).
    RenderTexture& CopyOf(const RenderTexture& source);

private:
    // The copy target of the source's size, in its layout and generated when it can be.
    RenderTexture& CopyTargetFor(const RenderTexture& source);

    TargetsBySize<RenderTexture> copies;
};
