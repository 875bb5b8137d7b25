#include "engine/graphics/Texture.h"

#include <epoxy/gl.h>

#include <rttr/registration>
#include <utility>

Texture::Texture(std::string name, std::string path, std::uint32_t id, int width, int height,
                 int wrap, int filter, int channels)
    : name(std::move(name)),
      path(std::move(path)),
      id(id),
      width(width),
      height(height),
      wrap(wrap),
      filter(filter),
      channels(channels) {}

bool Texture::operator==(const Texture& other) const {
    return id == other.id && width == other.width && height == other.height && wrap == other.wrap &&
           filter == other.filter && channels == other.channels && name == other.name &&
           path == other.path;
}

bool Texture::IsAcceptedWrap(int wrap) {
    return wrap == GL_REPEAT || wrap == GL_CLAMP_TO_BORDER || wrap == GL_CLAMP_TO_EDGE ||
           wrap == GL_MIRRORED_REPEAT;
}

bool Texture::IsAcceptedFilter(int filter) {
    return filter == GL_NEAREST || filter == GL_LINEAR;
}

RTTR_REGISTRATION {
    rttr::registration::class_<Texture>("Texture")
        .constructor<>()(rttr::policy::ctor::as_std_shared_ptr)
        .constructor<const Texture&>()(rttr::policy::ctor::as_std_shared_ptr);
}
