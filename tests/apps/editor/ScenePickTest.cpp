/*
 * Tests the editor's scene picking, texture-path trimming and archetype dropping on entities
 * created in the editor world. AddBox gives an entity from AddEntity a Scale, which picking treats
 * as the full size of a box centred on its position.
 */
#include <filesystem>

#include "apps/editor/EditorTestFixture.h"
#include "apps/editor/ScenePick.h"
#include "apps/editor/WorldDocument.h"
#include "engine/core/Scale.h"

namespace {

class ScenePickTest : public EditorTest {
protected:
    static Entity AddBox(const std::string& name, const glm::vec3& position,
                         const glm::vec3& scale) {
        const Entity entity = AddEntity(name, position);
        EditorWorld().AddComponent<Scale>(entity)->value = scale;
        return entity;
    }
};

TEST_F(ScenePickTest, PicksTheBoxUnderThePointWhosePositionIsNearest) {
    World& world = EditorWorld();
    AddBox("Wide", {0, 0, 0}, {10, 2, 1});
    AddBox("Small", {2, 0, 5}, {1, 1, 1});
    AddBox("Flipped", {-3, 0, 0}, {-2, -2, 1});
    AddBox("Twin", {-3, 0, 0}, {2, 2, 1});
    // This entity has a position but no Scale, and the cases expect it never to be picked.
    AddEntity("NoScale", {6, 6, 0});

    struct Case {
        glm::vec2 point;
        const char* picked;  // "" for nothing
    };
    // Wide has scale (10, 2), so it spans x from -5 to 5 and y from -1 to 1. That puts (4.9, 0.9)
    // inside and (5.0, 0) on the edge, which counts as outside. Flipped spans x from -4 to -2 like
    // Twin, and the two are equally near. Flipped was created first, so it holds the lower id and
    // wins.
    const Case cases[] = {
        {{2.2f, 0.1f}, "Small"},  // inside both: the nearer position wins
        {{0.9f, 0.0f}, "Wide"},   // outside Small's box
        {{4.9f, 0.9f}, "Wide"},   // just inside the edges
        {{5.0f, 0.0f}, ""},       // on an edge: outside
        {{-3.5f, 0.5f},
         "Flipped"},         // a negative scale spans its magnitude; the tie keeps the lower id
        {{6.0f, 6.0f}, ""},  // no Scale: never picked
        {{0.0f, 40.0f}, ""},
    };
    for (const Case& test : cases) {
        const Entity picked = Editor::PickEntity(world, test.point);
        EXPECT_EQ(picked.IsValid() ? world.GetEntityName(picked) : "", test.picked)
            << test.point.x << ", " << test.point.y;
    }
}

TEST_F(ScenePickTest, TexturePathsAreKeptFromTheAssetsFolderOnWithForwardSlashes) {
    // The path is kept from its "assets" folder on, with backslashes turned into slashes. A path
    // with no such folder gives "".
    EXPECT_EQ(Editor::AssetTexturePath("C:\\Games\\Wyrm\\assets\\Art\\Crate.png"),
              "assets/Art/Crate.png");
    EXPECT_EQ(Editor::AssetTexturePath("assets/Art/Tiles/Floor.jpeg"),
              "assets/Art/Tiles/Floor.jpeg");
    EXPECT_EQ(Editor::AssetTexturePath("/home/user/Pictures/Crate.png"), "");
}

TEST_F(ScenePickTest, ADroppedArchetypeBecomesAnInstanceAtThePoint) {
    World& world = EditorWorld();
    const Entity model = AddBox("Knight", {7, 7, 3}, {2, 2, 1});
    std::filesystem::create_directories("assets/Archetype");
    // The archetype file is written under assets/Archetype from the model's components, so the
    // drop can load it.
    world.GetArchetypeManager().Archive("Knight", world.GetComponentManager().GetComponents(model));
    Editor::dirty = false;

    // The drop takes x and y from the point and z (3) from the archetype. The name gets " (1)"
    // because "Knight" is already taken.
    const Entity placed = Editor::DropArchetype(world, "Knight", {-4.0f, 2.5f});
    ASSERT_TRUE(placed.IsValid());
    EXPECT_EQ(world.GetEntityName(placed), "Knight (1)");
    EXPECT_EQ(world.GetComponent<Position>(placed)->value, glm::vec3(-4.0f, 2.5f, 3.0f));
    EXPECT_EQ(world.GetComponent<Scale>(placed)->value, glm::vec3(2, 2, 1));
    EXPECT_TRUE(Editor::dirty);

    // An archetype without a file, or a name that leaves the folder, places nothing.
    Editor::dirty = false;
    // A missing file and a name escaping the folder both yield an invalid entity and leave dirty
    // false.
    for (const char* name : {"Ghost", "../Worlds/Knight"}) {
        EXPECT_FALSE(Editor::DropArchetype(world, name, {0, 0}).IsValid()) << name;
    }
    EXPECT_FALSE(Editor::dirty);
}

}  // namespace
