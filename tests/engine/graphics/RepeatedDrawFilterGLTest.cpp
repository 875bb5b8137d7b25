#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <limits>
#include <vector>

#include "engine/graphics/Material.h"
#include "engine/graphics/MeshManager.h"
#include "engine/graphics/RepeatedDrawFilter.h"
#include "engine/graphics/UnitSquare.h"
#include "support/GraphicsTestEnvironment.h"

namespace {

using Graphics::Color;
using Graphics::Material;
using Graphics::Mesh;

class RepeatedDrawFilterGLTest : public GraphicsTest {
protected:
    static Material Tinted(Color tint) {
        Material material;
        material.SetShader("unlit");
        material.SetProperty<Color>("Color", tint);
        return material;
    }
};

// Only the same mesh data, drawn alike in the same tint at the same matrix, is a repeat, whichever
// handles and material objects bring it; a NaN matrix never is, and Clear forgets.
TEST_F(RepeatedDrawFilterGLTest, OnlyADrawThatChangesNoPixelRepeats) {
    const Mesh square = MeshManager::GetMesh("unit_square");
    const Mesh sameSquare = MeshManager::GetMesh("unit_square");
    Mesh ownSquare = MeshManager::CreateUniqueMesh();
    ownSquare.SetVertices(Graphics::UnitSquareVertices);
    ownSquare.SetIndices(Graphics::UnitSquareIndices);
    const Material red = Tinted(Color(1, 0, 0, 1));
    const Material alsoRed = Tinted(Color(1, 0, 0, 1));
    const Material green = Tinted(Color(0, 1, 0, 1));
    Material additive = Tinted(Color(1, 0, 0, 1));
    additive.SetBlendMode(Graphics::BlendMode::Additive);
    const glm::mat4 here(1.0f);
    const glm::mat4 there = glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, 0.0f, 1.0f));
    glm::mat4 noNumber(1.0f);
    noNumber[3][0] = std::numeric_limits<float>::quiet_NaN();

    Graphics::RepeatedDrawFilter filter;
    EXPECT_FALSE(filter.Repeats(red, square, here));
    EXPECT_TRUE(filter.Repeats(red, square, here));
    EXPECT_TRUE(filter.Repeats(alsoRed, sameSquare, here)) << "another handle, a material alike";
    EXPECT_FALSE(filter.Repeats(green, square, here)) << "another tint";
    EXPECT_FALSE(filter.Repeats(additive, square, here)) << "another blend";
    EXPECT_FALSE(filter.Repeats(red, ownSquare, here)) << "other mesh data";
    EXPECT_FALSE(filter.Repeats(red, square, there)) << "another place";
    EXPECT_FALSE(filter.Repeats(red, square, noNumber));
    EXPECT_FALSE(filter.Repeats(red, square, noNumber));
    filter.Clear();
    EXPECT_FALSE(filter.Repeats(red, square, here));
}

// Thousands of draws, past every size the filter's storage starts with: each is found again after
// it grew, and a cleared filter, whatever it held, finds none of them.
TEST_F(RepeatedDrawFilterGLTest, FindsRepeatsAmongThousandsOfDrawsUntilCleared) {
    const Mesh square = MeshManager::GetMesh("unit_square");
    const Material white = Tinted(Color(1, 1, 1, 1));
    std::vector<glm::mat4> places;
    for (int index = 0; index < 5000; ++index) {
        places.push_back(glm::translate(glm::mat4(1.0f), glm::vec3(index % 70, index / 70, 0)));
    }
    Graphics::RepeatedDrawFilter filter;
    for (int pass = 0; pass < 2; ++pass) {
        int firstSeen = 0;
        for (const glm::mat4& place : places)
            firstSeen += filter.Repeats(white, square, place) ? 0 : 1;
        int repeats = 0;
        for (const glm::mat4& place : places)
            repeats += filter.Repeats(white, square, place) ? 1 : 0;
        EXPECT_EQ(firstSeen, 5000) << "pass " << pass;
        EXPECT_EQ(repeats, 5000) << "pass " << pass;
        filter.Clear();
    }
}

}  // namespace
