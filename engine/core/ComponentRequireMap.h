#pragma once

#include <initializer_list>
#include <rttr/type>
#include <vector>

// The value of a component type's "__comprequirments" metadata: the component types an entity must
// hold before a component of the carrying type is added. Adding a component adds these first.
class ComponentRequireMap final {
public:
    ComponentRequireMap() = default;
    ComponentRequireMap(std::initializer_list<rttr::type> required) : types(required) {}

    const std::vector<rttr::type>& GetTypes() const { return types; }

    RTTR_ENABLE()

private:
    std::vector<rttr::type> types;
};
