#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/ComponentRequireMap.h"
#include "engine/core/Registration.h"
#include "support/TestComponents.h"

namespace {

TEST(RegistrationTest, EveryRegisteredNameResolvesToItsType) {
    for (rttr::type type : rttr::type::get_types()) {
        if (!type.is_class() || type.get_constructors().empty()) continue;
        EXPECT_EQ(rttr::type::get_by_name(type.get_name()), type) << type.get_name();
    }
}

TEST(RegistrationTest, EveryComponentIsCreatedByValueWithTwoConstructors) {
    const rttr::type componentType = rttr::type::get<Component>();
    const rttr::type refusedFixture = rttr::type::get<TestNoDefault>();
    int components = 0;
    for (rttr::type type : componentType.get_derived_classes()) {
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

TEST(RegistrationTest, RequirementMetadataReadsBack) {
    rttr::variant requirements =
        rttr::type::get_by_name("TestCamera").get_metadata(Metadata::ComponentRequirements);
    ASSERT_TRUE(requirements.is_type<ComponentRequireMap>());
    EXPECT_EQ(requirements.get_value<ComponentRequireMap>().GetTypes(),
              std::vector<rttr::type>{rttr::type::get<TestTransform>()});
    EXPECT_FALSE(rttr::type::get<TestMatrix>().get_metadata(Metadata::ComponentRequirements));
}

TEST(RegistrationTest, RequirementListIsCreatedAsSharedPointer) {
    rttr::variant created = rttr::type::get_by_name("ComponentRequireMap").create();
    EXPECT_TRUE(created.is_type<std::shared_ptr<ComponentRequireMap>>());
}

TEST(RegistrationTest, PropertiesAreListedInRegistrationOrder) {
    std::vector<std::string> names;
    for (rttr::property property : rttr::type::get<TestTransform>().get_properties()) {
        names.push_back(property.get_name().to_string());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Y Value", "X Value"}));
}

}  // namespace
