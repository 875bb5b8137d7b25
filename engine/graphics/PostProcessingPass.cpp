#include "engine/graphics/PostProcessingPass.h"

#include <rttr/registration>

RTTR_REGISTRATION {
    rttr::registration::class_<PostProcessingPass>("PostProcessingPass");
}
