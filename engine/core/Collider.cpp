/*
 * Registers Collider for reflection with its component constructors and its size, trigger flag and
 * offset properties.
 */
#include "engine/core/Collider.h"

#include "engine/core/Registration.h"

RTTR_REGISTRATION {
    rttr::registration::class_<Collider> collider("Collider");
    AddComponentConstructors(collider);
    collider.property("size", &Collider::size)
        .property("Is Trigger", &Collider::isTrigger)
        .property("offset", &Collider::offset);
}
