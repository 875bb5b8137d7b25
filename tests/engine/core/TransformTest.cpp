/*
 * Checks the transform components and the matrix build. Position, Rotation and Scale each bring a
 * LocalToWorldMatrix. UpdateLocalToWorldMatrices rebuilds that matrix only for entities in the
 * given EntityList whose values differ from the previous values kept from their last build. Tests
 * write a marker into a matrix and build again: a matrix that still equals the marker shows the
 * build skipped it. Also checks the rttr registration of the glm vector types, and
 * BuildModelMatrix, which scales x and y, rotates about z in degrees, then translates.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <limits>
#include <rttr/type>

#include "engine/core/ComponentManager.h"
#include "engine/core/EntityList.h"
#include "engine/core/Transform.h"

namespace {

// Compares element by element with a tolerance, since rotations through sine and cosine are not
// exact; glm indexes the column first.
void ExpectMatrixNear(const glm::mat4& actual, const glm::mat4& expected) {
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            EXPECT_NEAR(actual[column][row], expected[column][row], 1e-5f)
                << "column " << column << ", row " << row;
        }
    }
}

glm::mat4 Translation(glm::vec3 offset) {
    return glm::translate(glm::mat4(1.0f), offset);
}
glm::mat4 Scaling(glm::vec3 factors) {
    return glm::scale(glm::mat4(1.0f), factors);
}
glm::mat4 RotationZ(float degrees) {
    return glm::rotate(glm::mat4(1.0f), glm::radians(degrees), glm::vec3(0, 0, 1));
}

// A component store with entities made by name, and a build over a chosen set of them.
class TransformTest : public ::testing::Test {
protected:
    // Adds the component by its registered type name and returns a reference to the stored value.
    template <class T>
    T& Add(Entity entity) {
        const std::string name = rttr::type::get<T>().get_name().to_string();
        return components.AddComponent(name, entity, nullptr, false)->template get_value<T>();
    }

    // Reads the matrix the transform components added alongside themselves; the entity must
    // already have one.
    glm::mat4& MatrixOf(Entity entity) {
        return components.GetComponentList("LocalToWorldMatrix")
            ->GetComponent(entity)
            ->get_value<LocalToWorldMatrix>()
            .matrix;
    }

    // Builds only the listed entities, as if only they were drawn this frame.
    void Build(std::initializer_list<Entity> drawn) {
        EntityList list(&components, false);
        for (Entity entity : drawn) list.Add(entity);
        UpdateLocalToWorldMatrices(list);
    }

    ComponentManager components;
    const Entity first{1};
    const Entity second{2};
    // Stands for a matrix a build did not touch.
    const glm::mat4 marker = glm::mat4(7.0f);
};

TEST_F(TransformTest, VectorTypesAreRegisteredWithTheirFieldsAndConstructors) {
    struct Case {
        const char* name;
        std::vector<std::string> fields;
    };
    for (const Case& c : {Case{"vec2", {"x", "y"}}, Case{"vec3", {"x", "y", "z"}},
                          Case{"vec4", {"x", "y", "z", "w"}}}) {
        SCOPED_TRACE(c.name);
        rttr::type type = rttr::type::get_by_name(c.name);
        ASSERT_TRUE(type.is_valid());
        std::vector<std::string> fields;
        for (const rttr::property& property : type.get_properties()) {
            fields.push_back(property.get_name().to_string());
        }
        EXPECT_EQ(fields, c.fields);
        // Four constructors each; the one-float form fills every field, as the 2.5 check shows.
        EXPECT_EQ(type.get_constructors().size(), 4u);

        rttr::variant filled = type.create({2.5f});
        for (const std::string& field : c.fields) {
            EXPECT_FLOAT_EQ(type.get_property_value(field, filled).get_value<float>(), 2.5f);
        }
    }

    rttr::variant vector = rttr::type::get_by_name("vec3").create({1.0f, 2.0f, 3.0f});
    ASSERT_TRUE(vector.is_type<glm::vec3>());
    // Setting a property through the glm::vec3 type changes the variant's stored value in place.
    rttr::type::get<glm::vec3>().set_property_value("y", vector, 9.0f);
    EXPECT_EQ(vector.get_value<glm::vec3>(), glm::vec3(1, 9, 3));
}

TEST_F(TransformTest, TransformComponentsBringTheirMatrixAndDefaultToIdentity) {
    for (const char* name : {"Position", "Rotation", "Scale"}) {
        SCOPED_TRACE(name);
        const Entity entity{10};
        // Removes and flushes before each add, so the count of two is the one component plus its
        // matrix, with the matrix first.
        components.RemoveAllComponents(entity);
        components.FlushRemovals();
        components.AddComponent(name, entity, nullptr, false);
        ASSERT_EQ(components.GetComponentCount(entity), 2u);
        EXPECT_EQ(components.GetComponents(entity)[0]->get_type(),
                  rttr::type::get<LocalToWorldMatrix>());
    }
    EXPECT_EQ(Scale().value, glm::vec3(1.0f));
    EXPECT_EQ(LocalToWorldMatrix().matrix, glm::mat4(1.0f));
}

TEST_F(TransformTest, CopiesStartFromTheDefaultLastBuild) {
    Position built(glm::vec3(5, 0, 0));
    built.previous = built.value;
    Rotation turned(30.0f);
    turned.previous = turned.value;
    Scale grown(glm::vec3(2.0f));
    grown.previous = grown.value;

    // A copy starts from the default last build (zero position, zero angle, unit scale), so the
    // next build sees it as changed.
    EXPECT_EQ(Position(built).previous, glm::vec3(0.0f));
    EXPECT_EQ(Rotation(turned).previous, 0.0f);
    EXPECT_EQ(Scale(grown).previous, glm::vec3(1.0f));

    // Assignment takes the value and keeps the target's own last build, so the change shows.
    Position target;
    target = built;
    EXPECT_EQ(target.value, glm::vec3(5, 0, 0));
    EXPECT_EQ(target.previous, glm::vec3(0.0f));
}

TEST_F(TransformTest, DefaultTransformIsNeverRebuilt) {
    Add<Position>(first);
    Add<Rotation>(first);
    Add<Scale>(first);
    // All three default values equal their default last build, so nothing changed and the marker
    // survives.
    MatrixOf(first) = marker;

    Build({first});

    EXPECT_EQ(MatrixOf(first), marker);
}

TEST_F(TransformTest, ChangedPositionRebuildsOnceThenStaysUntouched) {
    Add<Position>(first).value = glm::vec3(1, 2, 3);

    Build({first});
    ExpectMatrixNear(MatrixOf(first), Translation({1, 2, 3}));

    // Once built, the last build matches the value, so a second build leaves the marker in place.
    MatrixOf(first) = marker;
    Build({first});
    EXPECT_EQ(MatrixOf(first), marker);
}

TEST_F(TransformTest, RotationTurnsXTowardY) {
    Add<Position>(first);
    Add<Scale>(first);
    Add<Rotation>(first).value = 90.0f;

    Build({first});

    // A 90-degree turn about z maps (1,0,0) to (0,1,0).
    const glm::vec4 turned = MatrixOf(first) * glm::vec4(1, 0, 0, 1);
    EXPECT_NEAR(turned.x, 0.0f, 1e-6f);
    EXPECT_NEAR(turned.y, 1.0f, 1e-6f);
}

TEST_F(TransformTest, AnyChangeRebuildsTheWholeMatrixFromItsOwnValues) {
    Add<Position>(first).value = glm::vec3(5, 0, 0);
    Add<Rotation>(first);
    Scale& scale = Add<Scale>(first);
    scale.value = glm::vec3(2, 2, 1);
    Build({first});

    // Only the scale changes, yet the result is Translation(5,0,0) times Scaling(3,3,1) from the
    // current values, not the new scale applied on top of the old matrix.
    scale.value = glm::vec3(3, 3, 1);
    Build({first});

    ExpectMatrixNear(MatrixOf(first), Translation({5, 0, 0}) * Scaling({3, 3, 1}));
}

TEST_F(TransformTest, EntityWithoutPositionDoesNotCompoundItsChanges) {
    Rotation& rotation = Add<Rotation>(first);
    Scale& scale = Add<Scale>(second);

    rotation.value = 90.0f;
    scale.value = glm::vec3(2, 2, 1);
    // Neither entity has every component, and each rebuild still replaces the matrix: the result
    // is a 180-degree turn rather than 270, and a scale of 3 rather than 6.
    Build({first, second});
    rotation.value = 180.0f;
    scale.value = glm::vec3(3, 3, 1);
    Build({first, second});

    ExpectMatrixNear(MatrixOf(first), RotationZ(180.0f));
    ExpectMatrixNear(MatrixOf(second), Scaling({3, 3, 1}));
}

TEST_F(TransformTest, NaNCountsAsChangedAtEveryBuild) {
    // NaN never equals itself, so the comparison with the last build always reports a change, and
    // the rebuilt matrix carries the NaN into the y translation at [3][1].
    Add<Position>(first).value.y = std::numeric_limits<float>::quiet_NaN();
    Build({first});

    MatrixOf(first) = marker;
    Build({first});

    EXPECT_NE(MatrixOf(first), marker);
    EXPECT_TRUE(std::isnan(MatrixOf(first)[3][1]));
}

TEST_F(TransformTest, CulledEntityKeepsItsMatrixUntilItIsDrawnAgain) {
    Position& position = Add<Position>(first);
    Add<Position>(second).value = glm::vec3(4, 0, 0);
    MatrixOf(first) = marker;

    position.value = glm::vec3(0, 6, 0);
    // The first entity changed but is not in the list, so its marker stays until a build that
    // includes it.
    Build({second});
    EXPECT_EQ(MatrixOf(first), marker);
    ExpectMatrixNear(MatrixOf(second), Translation({4, 0, 0}));

    Build({first});
    ExpectMatrixNear(MatrixOf(first), Translation({0, 6, 0}));
}

TEST_F(TransformTest, CopiedPositionIsRebuiltAtItsFirstBuild) {
    Position& source = Add<Position>(first);
    source.value = glm::vec3(5, 0, 0);
    Build({first});

    // The new component keeps a default last build rather than the source's, so its first build
    // translates by 5 even though the source was already built.
    Add<Position>(second) = Position(source);
    MatrixOf(second) = marker;
    Build({second});

    ExpectMatrixNear(MatrixOf(second), Translation({5, 0, 0}));
}

TEST(BuildModelMatrix, ScalesOnlyXAndYThenRotatesThenTranslates) {
    const glm::vec3 position(1, 1, 0);
    // Scale (2,3) fills the diagonal, zero rotation adds nothing, and position (1,1,0) fills the
    // last column.
    EXPECT_EQ(BuildModelMatrix({2, 3}, 0.0f, &position),
              glm::mat4(glm::vec4(2, 0, 0, 0), glm::vec4(0, 3, 0, 0), glm::vec4(0, 0, 1, 0),
                        glm::vec4(1, 1, 0, 1)));

    const glm::vec3 origin(0.0f);
    // Scale applies first and then the 90-degree turn, matching RotationZ times Scaling.
    ExpectMatrixNear(BuildModelMatrix({2, 1}, 90.0f, &origin),
                     RotationZ(90.0f) * Scaling({2, 1, 1}));
}

}  // namespace
