/*
 * Gives every pass a default recolour area covering the whole picture, and registers the base
 * class for reflection.
 */
#include "engine/graphics/PostProcessingPass.h"

#include <rttr/registration>

Graphics::RecolourArea PostProcessingPass::GetRecolourArea(glm::ivec2) const {
    return Graphics::RecolourArea::Everywhere();
}

RTTR_REGISTRATION {
    rttr::registration::class_<PostProcessingPass>("PostProcessingPass");
}
