/*
 * Checks what registration leaves in rttr's registry. TestCamera carries a ComponentRequireMap
 * listing TestTransform, and a type with no requirements carries none. ComponentRequireMap is
 * created as a shared pointer, and properties come back in the order they were registered.
 */
#include <gtest/gtest.h>

#include "engine/core/ComponentRequireMap.h"
#include "engine/core/Registration.h"
#include "support/TestComponents.h"

namespace {

TEST(RegistrationTest, RequirementMetadataReadsBack) {
    rttr::variant requirements =
        rttr::type::get_by_name("TestCamera").get_metadata(Metadata::ComponentRequirements);
    ASSERT_TRUE(requirements.is_type<ComponentRequireMap>());
    EXPECT_EQ(requirements.get_value<ComponentRequireMap>().GetTypes(),
              std::vector<rttr::type>{rttr::type::get<TestTransform>()});
    // Missing metadata comes back as an empty variant, which tests false.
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
    // Y Value comes before X Value, which shows registration order rather than name order.
    EXPECT_EQ(names, (std::vector<std::string>{"Y Value", "X Value"}));
}

}  // namespace
