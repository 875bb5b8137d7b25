#include "apps/editor/DebugWindow.h"

#include <rttr/registration>

RTTR_REGISTRATION {
    rttr::registration::class_<DebugWindow>("DebugWindow").constructor<>();
}
