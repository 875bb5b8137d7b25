/*
 * Tests the y-sort layering. During InitAll, LayerSystem measures the y extent of every positioned
 * entity into shared layer bounds and a level y range. Each LayerComponent's Update then turns its
 * entity's y, moved by its Collider's offset and height, into a z depth on the Position. The
 * bounds are global and outlive a World, so ExitAll and the fixture reset them, and a second Init
 * without an exit builds on the first result. The last test checks the reflected property names
 * and the editor metadata.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/core/Collider.h"
#include "engine/core/Log.h"
#include "engine/core/Position.h"
#include "engine/core/Registration.h"
#include "engine/core/World.h"
#include "engine/graphics/LayerComponent.h"
#include "engine/graphics/LayerSystem.h"

namespace {

class LayerSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The layer bounds are shared by every world, so they are reset on both sides of each test
        // to keep one measurement from leaking into the next.
        GetLayerBounds() = LayerBounds();
        world.GetSystemManager().AddSystem<LayerSystem>();
    }
    void TearDown() override { GetLayerBounds() = LayerBounds(); }

    // An entity with only a Position counts toward the extent but is never sorted.
    Entity At(float y) {
        Entity entity = world.CreateEntity();
        world.AddComponent<Position>(entity)->value = {0.0f, y, 0.0f};
        return entity;
    }
    // An entity at y sorted by a LayerComponent (with a Collider of the given offset).
    Entity Sorted(float y, float colliderOffsetY = 0.0f) {
        Entity entity = At(y);
        world.AddComponent<Collider>(entity)->offset.y = colliderOffsetY;
        world.AddComponent<LayerComponent>(entity);
        return entity;
    }
    float DepthAfterUpdate(Entity entity) {
        // Update is called directly, not through the system, and its result is read back from
        // Position z.
        world.GetComponent<LayerComponent>(entity)->Update();
        return world.GetComponent<Position>(entity)->value.z;
    }

    World world{"Layers"};
};

TEST_F(LayerSystemTest, MeasuresTheExtentAndSortsByHeight) {
    At(-30.0f);
    At(20.0f);
    Entity sorted = Sorted(15.0f);
    // The log is drained first, so the searches only see what InitAll printed.
    TakeLogText();
    world.GetSystemManager().InitAll();

    std::string log = TakeLogText();
    EXPECT_NE(log.find("(minY, maxY):: (-30.000000,20.000000)"), std::string::npos) << log;
    EXPECT_NE(log.find("MaxY Denominator: 30.000000"), std::string::npos) << log;
    // The level range keeps the raw extent, −30 to 20, while the logged denominator for that
    // extent is 30.
    EXPECT_FLOAT_EQ(GetLevelYRange().lowest, -30.0f);
    EXPECT_FLOAT_EQ(GetLevelYRange().highest, 20.0f);

    // y = 15 over the extent −30..20 gives z = −4.45. The component keeps yOffset as the positive
    // 4.45, with maxY 30 and the entity's position.
    EXPECT_FLOAT_EQ(DepthAfterUpdate(sorted), -4.45f);
    LayerComponent* layer = world.GetComponent<LayerComponent>(sorted);
    EXPECT_FLOAT_EQ(layer->yOffset, 4.45f);
    EXPECT_FLOAT_EQ(layer->maxY, 30.0f);
    EXPECT_FLOAT_EQ(layer->entPosition.y, 15.0f);

    // The collider's offset moves the compared point, not the sprite.
    Entity footed = Sorted(15.0f, -15.0f);
    // An offset of −15 moves the compared point to y = 0, which gives depth 0, while the sprite
    // stays at y = 15.
    EXPECT_FLOAT_EQ(DepthAfterUpdate(footed), 0.0f);
    EXPECT_FLOAT_EQ(world.GetComponent<Position>(footed)->value.y, 15.0f);
    // So does its height: the bottom edge of the box is where the sprite stands, so a tall box
    // (a captain) and a short one (a knight) whose boxes end on one line sort alike.
    Entity tall = Sorted(15.0f, -10.0f);
    world.GetComponent<Collider>(tall)->size.y = 10.0f;
    // A box centred at 15 − 10 = 5 with height 10 has its bottom edge at 0, the same line as the
    // footed entity.
    EXPECT_FLOAT_EQ(DepthAfterUpdate(tall), 0.0f);
}

TEST_F(LayerSystemTest, DenominatorCases) {
    struct Case {
        std::initializer_list<float> ys;
        bool exitBetween;
        float denominator;
        float levelHighest;
    } cases[] = {
        {{5.0f, 20.0f}, true, 20.0f, 20.0f},   // lowest stays positive
        {{-3.0f, 2.0f}, false, 20.0f, 20.0f},  // a second Init starts from the first result
        {{}, true, 10000.0f, -10000.0f},       // nothing measured
    };
    for (const Case& test : cases) {
        // ExitAll on the fixture's world resets the shared bounds. The second case skips it, so
        // its Init starts from the 20 already measured.
        if (test.exitBetween) world.GetSystemManager().ExitAll();
        // A new World per case still writes to the one set of global bounds.
        World fresh{"Case"};
        fresh.GetSystemManager().AddSystem<LayerSystem>();
        for (float y : test.ys) {
            Entity entity = fresh.CreateEntity();
            fresh.AddComponent<Position>(entity)->value.y = y;
        }
        fresh.GetSystemManager().InitAll();
        // After Init, the bounds' highest field holds the denominator.
        EXPECT_FLOAT_EQ(GetLayerBounds().highest, test.denominator);
        EXPECT_FLOAT_EQ(GetLevelYRange().highest, test.levelHighest);
    }
    world.GetSystemManager().ExitAll();
    // After ExitAll, the bounds are the inverted sentinels: highest −10000 and lowest 10000.
    EXPECT_FLOAT_EQ(GetLayerBounds().highest, -10000.0f);
    EXPECT_FLOAT_EQ(GetLayerBounds().lowest, 10000.0f);
}

TEST_F(LayerSystemTest, ZeroDenominatorAndMissingColliderLeaveFiniteDepths) {
    Entity sorted = Sorted(0.0f);
    world.GetSystemManager().InitAll();
    // A single entity at 0 leaves a denominator of 0. Moving it to y = 3 before Update checks that
    // this case still gives a finite depth.
    ASSERT_FLOAT_EQ(GetLayerBounds().highest, 0.0f);
    world.GetComponent<Position>(sorted)->value.y = 3.0f;
    EXPECT_TRUE(std::isfinite(DepthAfterUpdate(sorted)));

    Entity bare = At(4.0f);
    world.GetComponent<Position>(bare)->value.z = 2.5f;
    // Without a Collider, Update leaves the existing z of 2.5 untouched.
    world.AddComponent<LayerComponent>(bare)->Update();
    EXPECT_FLOAT_EQ(world.GetComponent<Position>(bare)->value.z, 2.5f);
}

TEST(LayerRegistration, NamesPropertiesAndEditorFlag) {
    rttr::type layer = rttr::type::get_by_name("LayerComponent");
    ASSERT_TRUE(layer.is_valid());
    std::vector<std::string> names;
    for (const rttr::property& property : layer.get_properties()) {
        names.push_back(property.get_name().to_string());
    }
    // Display names are expected in registration order.
    EXPECT_EQ(names, (std::vector<std::string>{"Ent Position", "Ent Scale", "Y offset", "MaxY"}));
    rttr::type system = rttr::type::get_by_name("LayerSystem");
    ASSERT_TRUE(system.is_valid());
    // LayerSystem carries the RunEditor metadata.
    EXPECT_TRUE(system.get_metadata(Metadata::RunEditor).is_valid());
}

}  // namespace
