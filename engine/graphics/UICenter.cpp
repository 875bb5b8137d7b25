/*
 * Registers UICenter for reflection, exposing only value; viewHeight stays unregistered.
 */
#include "engine/graphics/UICenter.h"

#include "engine/core/Registration.h"

RTTR_REGISTRATION {
    rttr::registration::class_<UICenter> center("UICenter");
    AddComponentConstructors(center);
    center.property("value", &UICenter::value);
}
