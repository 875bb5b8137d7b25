/*
 * Registers the abstract base with RTTR by name, without a constructor.
 */
#include "apps/editor/GenericEditorProperty.h"

#include <rttr/registration>

RTTR_REGISTRATION {
    rttr::registration::class_<GenericEditorProperty>("GenericEditorProperty");
}
