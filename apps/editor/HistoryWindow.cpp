#include "apps/editor/HistoryWindow.h"

#include <rttr/registration>

RTTR_REGISTRATION {
    rttr::registration::class_<HistoryWindow>("HistoryWindow").constructor<>();
}
