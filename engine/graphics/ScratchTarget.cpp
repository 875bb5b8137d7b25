#include "engine/graphics/ScratchTarget.h"

#include <epoxy/gl.h>

RenderTexture& ScratchTarget::CopyOf(const RenderTexture& source) {
    if (!source.IsGenerated()) return const_cast<RenderTexture&>(source);
    RenderTexture& copy = CopyTargetFor(source);
    if (!copy.IsGenerated()) return const_cast<RenderTexture&>(source);

    // On a software rasteriser (llvmpipe) the copy is made by the CPU, and once other targets were
    // drawn into since (the interface, the debug lines) it does not always wait for the
    // rasteriser's threads to finish the draws into the source: it reads the layer as it stood
    // before them, and the frame loses its world. The copy has to wait for those draws anyway.
    glFinish();
    const std::vector<unsigned>& from = source.GetColorTextures();
    const std::vector<unsigned>& to = copy.GetColorTextures();
    for (std::size_t i = 0; i < from.size() && i < to.size(); ++i) {
        glCopyImageSubData(from[i], GL_TEXTURE_2D, 0, 0, 0, 0, to[i], GL_TEXTURE_2D, 0, 0, 0, 0,
                           source.GetWidth(), source.GetHeight(), 1);
    }
    return copy;
}

RenderTexture& ScratchTarget::CopyTargetFor(const RenderTexture& source) {
    RenderTexture& copy = copies.For({source.GetWidth(), source.GetHeight()});
    const bool sameFormat = copy.GetTextureCount() == source.GetTextureCount() &&
                            copy.GetInternalFormat() == source.GetInternalFormat() &&
                            copy.GetPixelType() == source.GetPixelType();
    if (!sameFormat) {
        copy.DeleteTexture();
        copy.SetTextureCount(source.GetTextureCount());
        copy.SetInternalFormat(source.GetInternalFormat());
        copy.SetPixelType(source.GetPixelType());
    }
    copy.Resize(source.GetWidth(), source.GetHeight());
    copy.GenerateTexture();
    return copy;
}
