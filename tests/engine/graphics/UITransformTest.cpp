/*
 * Checks UITransform. Its setters for position, rotation, scale and render order feed a cached
 * matrix that GetMatrix rebuilds after a change. Points are pushed through that matrix and
 * compared with where they should land. Setting a property by name through rttr is checked to
 * reach the same setters, so the cache also sees those edits.
 */
#include <gtest/gtest.h>

#include <rttr/type>

#include "engine/graphics/UITransform.h"

namespace {

// A w of 1 makes the point pick up the matrix's translation.
glm::vec3 Apply(const glm::mat4& matrix, const glm::vec3& point) {
    return glm::vec3(matrix * glm::vec4(point, 1.0f));
}

TEST(UITransformTest, UntouchedTransformYieldsTheZeroMatrix) {
    UITransform transform;
    // Before any setter runs, the matrix is all zeros rather than the identity, so an untouched
    // transform sends every point to the origin.
    EXPECT_EQ(transform.GetMatrix(), glm::mat4(0.0f));
}

TEST(UITransformTest, MatrixFollowsTheSetters) {
    struct Case {
        const char* name;
        void (*set)(UITransform&);
        glm::vec3 origin;  // where the local origin lands
        glm::vec3 unitX;   // where the local point (1, 0, 0) lands
    };
    const Case cases[] = {
        {"position",
         [](UITransform& t) {
             t.SetPosition({2.0f, 3.0f});
         },
         {2, 3, 0},
         {3, 3, 0}},
        {"render order", [](UITransform& t) { t.SetRenderOrder(10.0f); }, {0, 0, 10}, {1, 0, 10}},
        {"rotation and scale",
         [](UITransform& t) {
             t.SetRotation(90.0f);
             // Scale acts before rotation: (1, 0, 0) becomes (2, 0, 0), and a 90-degree turn then
             // gives (0, 2, 0).
             t.SetScale({2.0f, 1.0f});
         },
         {0, 0, 0},
         {0, 2, 0}},
    };
    for (const Case& test : cases) {
        UITransform transform;
        test.set(transform);
        const glm::mat4 matrix = transform.GetMatrix();
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(Apply(matrix, {0, 0, 0})[axis], test.origin[axis], 1e-5f) << test.name;
            EXPECT_NEAR(Apply(matrix, {1, 0, 0})[axis], test.unitX[axis], 1e-5f) << test.name;
        }
        EXPECT_NEAR(Apply(matrix, {0, 0, 1}).z - Apply(matrix, {0, 0, 0}).z, 1.0f, 1e-6f)
            << test.name << ": z is never scaled";
    }
}

TEST(UITransformTest, CachedMatrixIsRebuiltOnlyAfterASetter) {
    UITransform transform;
    transform.SetPosition({1.0f, 1.0f});
    const glm::mat4 first = transform.GetMatrix();
    EXPECT_EQ(transform.GetMatrix(), first);

    // A copy takes the cache and the pending rebuild with it.
    transform.SetScale({4.0f, 4.0f});
    UITransform copy(transform);
    // The copy's rebuild uses the scale set just before copying, so [0][0] reads 4.
    EXPECT_EQ(copy.GetMatrix()[0][0], 4.0f);
}

TEST(UITransformTest, ReflectedPropertiesGoThroughTheSetters) {
    UITransform transform;
    rttr::type type = rttr::type::get<UITransform>();
    ASSERT_TRUE(type.get_property("Position").set_value(transform, glm::vec2(5.0f, 6.0f)));
    EXPECT_EQ(Apply(transform.GetMatrix(), glm::vec3(0.0f)), glm::vec3(5.0f, 6.0f, 0.0f));
    std::vector<std::string> names;
    for (const rttr::property& property : type.get_properties()) {
        names.push_back(property.get_name().to_string());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Position", "Rotation", "Scale", "Render Order"}));
}

}  // namespace
