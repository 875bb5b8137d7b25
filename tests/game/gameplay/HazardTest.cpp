/*
 * Tests the hazard component: adding it forces a fixed drawn scale and collider size, adding those
 * components if missing, with default damage values. A save and reload keeps only the damage.
 * Hazard type indices outside the three named ones fall back to the default type, and each setting
 * is logged.
 */
#include <gtest/gtest.h>

#include "engine/core/Collider.h"
#include "engine/core/Log.h"
#include "engine/core/Scale.h"
#include "engine/core/World.h"
#include "engine/graphics/WorldFile.h"
#include "game/gameplay/Hazard.h"
#include "support/TemporaryFolder.h"
#include "support/TextFiles.h"

namespace {

// Which components the entity already holds before the hazard is added.
struct SizeCase {
    const char* name;
    bool hasScale;
    bool hasCollider;
};

// Whatever the entity held before, a hazard is drawn 4 times larger and its box is the square round
// its drawn disc, 113 of the picture's 128 pixels across.
TEST(HazardTest, InitFixesScaleAndColliderSizeAddingThemWhenMissing) {
    const SizeCase cases[] = {
        {"neither", false, false},
        {"scale only", true, false},
        {"collider only", false, true},
        {"both", true, true},
    };
    for (const SizeCase& c : cases) {
        // A fresh world for each case, so components from an earlier case cannot satisfy a later
        // one.
        World world("Hazards");
        const Entity entity = world.CreateEntity();
        if (c.hasScale) world.AddComponent<Scale>(entity)->value = glm::vec3(0.5f, 7.0f, 2.0f);
        if (c.hasCollider) world.AddComponent<Collider>(entity)->size = glm::vec2(1.0f, 9.0f);
        // The sizes are read straight after the add, with no world update, so the fix-up happens
        // as the component is added.
        Hazard* hazard = world.AddComponent<Hazard>(entity);
        ASSERT_NE(hazard, nullptr) << c.name;

        EXPECT_EQ(world.GetComponent<Scale>(entity)->value, glm::vec3(4.0f)) << c.name;
        // The drawn size times the disc's share of the picture: 4 × 113 / 128 = 3.53125.
        EXPECT_EQ(world.GetComponent<Collider>(entity)->size, glm::vec2(3.53125f)) << c.name;
        EXPECT_EQ(hazard->damage, 10) << c.name;
        EXPECT_EQ(hazard->damageOverTime, 1) << c.name;
    }
}

// Only "Damage" is stored: a reloaded hazard keeps it, takes the fixed size again whatever the
// file says, and comes back with the default damage over time and type.
TEST(HazardTest, ReloadKeepsDamageOnlyAndFixesTheSizeAgain) {
    TemporaryFolder folder;
    const std::string path = folder.File("hazards.world");
    {
        World world("Hazards");
        const Entity entity = world.CreateEntity();
        world.SetEntityName(entity, "Lava Pool");
        Hazard* hazard = world.AddComponent<Hazard>(entity);
        hazard->damage = 25;
        // Every value set here differs from its default, so the reload shows which ones are
        // stored.
        hazard->damageOverTime = 7;
        hazard->SetHazardType(2);
        world.GetComponent<Scale>(entity)->value = glm::vec3(2.0f);
        world.GetComponent<Collider>(entity)->size = glm::vec2(3.0f, 1.0f);
        ASSERT_TRUE(SaveWorldFile(world, path));
    }

    World world("Loaded");
    ASSERT_TRUE(world.LoadWorld(path));
    const Entity entity = world.GetEntityByName("Lava Pool");
    const Hazard* hazard = world.GetComponent<Hazard>(entity);
    ASSERT_NE(hazard, nullptr);
    EXPECT_EQ(hazard->damage, 25);
    // Back to the defaults: damage over time 1 and type 0, though 7 and 2 were saved.
    EXPECT_EQ(hazard->damageOverTime, 1);
    EXPECT_EQ(hazard->GetHazardType(), 0);
    EXPECT_EQ(world.GetComponent<Scale>(entity)->value, glm::vec3(4.0f));
    EXPECT_EQ(world.GetComponent<Collider>(entity)->size, glm::vec2(3.53125f));
}

struct TypeCase {
    int requested;
    int stored;
    const char* name;
    const char* logged;
};

TEST(HazardTest, HazardTypesAreDefaultHoleAndLavaAnythingElseIsDefault) {
    EXPECT_EQ(Hazard::GetHazardTypeNames(),
              (std::vector<std::string>{"default hazard", "Hole", "Lava"}));
    // Index 3 and index -1 lie outside the three names and are stored as 0.
    const TypeCase cases[] = {
        {0, 0, "default hazard", "setting hazard to default"},
        {1, 1, "Hole", "setting hazard to Hole"},
        {2, 2, "Lava", "setting hazard to Lava"},
        {3, 0, "default hazard", "setting hazard to default"},
        {-1, 0, "default hazard", "setting hazard to default"},
    };
    // One hazard serves every case, so case 3 follows Lava and shows that an invalid index resets
    // the type instead of keeping the old one.
    Hazard hazard;
    for (const TypeCase& c : cases) {
        // Drains the log so the check below sees only this call's line.
        TakeLogText();
        hazard.SetHazardType(c.requested);
        EXPECT_EQ(hazard.GetHazardType(), c.stored) << c.requested;
        EXPECT_EQ(Hazard::GetHazardTypeName(c.requested), c.name) << c.requested;
        EXPECT_TRUE(Contains(TakeLogText(), c.logged)) << c.requested;
    }
}

}  // namespace
