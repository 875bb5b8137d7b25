#pragma once

#include <rttr/type>

// The root of every component. Components are created by their registered type name and live by
// value inside a reflected value owned by their ComponentList; code keeps plain pointers to them,
// valid until the removal flush that destroys them.
class Component {
public:
    virtual ~Component() = default;

    RTTR_ENABLE()
};
