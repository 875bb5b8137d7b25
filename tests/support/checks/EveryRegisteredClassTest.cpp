// Compiled into every test program of the engine, the game and the editor, so each checks the
// reflected classes of everything it links: the engine's alone, or the graphics, gameplay,
// interface and editor classes too.

#include <gtest/gtest.h>

#include <rttr/type>

#include "engine/core/Component.h"
#include "engine/core/ComponentRequireMap.h"
#include "engine/core/Registration.h"
#include "support/TestComponents.h"

namespace {

TEST(EveryRegisteredClass, ResolvesByItsName) {
    for (rttr::type type : rttr::type::get_types()) {
        if (!type.is_class() || type.get_constructors().empty()) continue;
        EXPECT_EQ(rttr::type::get_by_name(type.get_name()), type) << type.get_name();
    }
}

// The copy constructor is what an archetype instance is made with; both hold the object by value.
TEST(EveryRegisteredClass, ComponentsAreCreatedByValueWithTwoConstructors) {
    const rttr::type refusedFixture = rttr::type::get<TestNoDefault>();
    int components = 0;
    for (rttr::type type : rttr::type::get<Component>().get_derived_classes()) {
        // Behavior and other unregistered roots have no constructors.
        if (type.get_constructors().empty() || type == refusedFixture) continue;
        ++components;
        EXPECT_EQ(type.get_constructors().size(), 2u) << type.get_name();
        rttr::variant value = type.create();
        EXPECT_EQ(value.get_type(), type) << type.get_name() << " must be held by value";
        rttr::variant copy = type.create({value});
        EXPECT_EQ(copy.get_type(), type) << type.get_name() << " copy constructor";
    }
    EXPECT_GT(components, 0);
}

// Adding a component by name adds each listed type first, so each must be a creatable component.
TEST(EveryRegisteredClass, RequirementListsNameCreatableComponents) {
    const rttr::type componentType = rttr::type::get<Component>();
    for (rttr::type type : componentType.get_derived_classes()) {
        const rttr::variant requirements = type.get_metadata(Metadata::ComponentRequirements);
        if (!requirements) continue;
        ASSERT_TRUE(requirements.is_type<ComponentRequireMap>()) << type.get_name();
        for (rttr::type required : requirements.get_value<ComponentRequireMap>().GetTypes()) {
            EXPECT_TRUE(required.is_derived_from(componentType))
                << type.get_name() << " requires " << required.get_name();
            EXPECT_FALSE(required.get_constructors().empty())
                << type.get_name() << " requires " << required.get_name();
        }
    }
}

}  // namespace
