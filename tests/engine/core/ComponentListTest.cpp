#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/ComponentList.h"
#include "support/TestComponents.h"

namespace {

std::vector<Entity> ChangedSince(const ComponentList& list, std::uint64_t count) {
    std::vector<Entity> changed;
    EXPECT_TRUE(list.ChangedSince(count, changed)) << "since " << count;
    return changed;
}

// A reader that keeps the change count it saw learns which entities were given, rid of or given a
// new component since; an add alone, a queued removal not yet flushed, tells nothing.
TEST(ComponentListTest, ChangesSinceACountNameTheirEntities) {
    ComponentList list(rttr::type::get<TestMatrix>());
    const Entity first{1}, second{2}, third{3};
    const std::uint64_t start = list.GetChangeCount();
    list.AddComponent(first);
    list.AddComponent(second);
    const std::uint64_t added = list.GetChangeCount();
    EXPECT_EQ(ChangedSince(list, start), (std::vector<Entity>{first, second}));

    list.AddComponent(first);  // already there: no change
    list.RemoveComponent(second);
    EXPECT_TRUE(ChangedSince(list, added).empty());
    list.FlushRemovals();
    EXPECT_TRUE(list.ReplaceComponent(first, rttr::variant(TestMatrix{})));
    list.AddComponent(third);
    EXPECT_EQ(ChangedSince(list, added), (std::vector<Entity>{second, first, third}));
    EXPECT_TRUE(ChangedSince(list, list.GetChangeCount()).empty());
}

// The list remembers a bounded number of changes: a reader that fell further behind is told so and
// must look at every holder; a count the list never reached is refused too.
TEST(ComponentListTest, ChangesTooFarBackAreRefused) {
    ComponentList list(rttr::type::get<TestMatrix>());
    const std::uint64_t start = list.GetChangeCount();
    for (Entity::Id id = 0; id < 10000; ++id) list.AddComponent(Entity(id));
    std::vector<Entity> changed;
    EXPECT_FALSE(list.ChangedSince(start, changed));
    EXPECT_FALSE(list.ChangedSince(list.GetChangeCount() + 1, changed));
    EXPECT_TRUE(changed.empty());
    const std::uint64_t recent = list.GetChangeCount();
    list.AddComponent(Entity(20000));
    EXPECT_EQ(ChangedSince(list, recent), std::vector<Entity>{Entity(20000)});
}

// Lists are told apart by their serial, never by their address.
TEST(ComponentListTest, EveryListHasItsOwnSerial) {
    auto list = std::make_unique<ComponentList>(rttr::type::get<TestMatrix>());
    const std::uint64_t serial = list->GetSerial();
    list.reset();
    ComponentList again(rttr::type::get<TestMatrix>());
    EXPECT_NE(again.GetSerial(), serial);
}

}  // namespace
