/*
 * Tests for Camera and the single main-camera record that GetMainCamera() returns. They cover how
 * the main role passes between cameras, which are copied, destroyed or removed. They also cover
 * what the record caches through Resolve (entity, position, UI centre, post-processing) and when
 * those cached pointers become null. They check the reflected properties too. The record is shared
 * by every test, so the fixture empties it after each one.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/LocalToWorldMatrix.h"
#include "engine/core/Position.h"
#include "engine/core/Registration.h"
#include "engine/core/World.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/MainCamera.h"
#include "engine/graphics/PostProcessingComponent.h"
#include "engine/graphics/UICenter.h"

namespace {

class CameraTest : public ::testing::Test {
protected:
    // Choosing nullptr drops whatever camera a test left as main, often a stack object already
    // gone, so the next test starts with an empty record.
    void TearDown() override { GetMainCamera().Choose(nullptr); }
};

// A camera needs its position, and the position its matrix: adding the camera by name brings both.
TEST_F(CameraTest, AddingACameraByNameAddsItsPositionAndMatrixFirst) {
    World world{"Camera"};
    const Entity entity = world.CreateEntity();
    // The component is added by its registered name rather than its type. The three checks below
    // show that this pulls in the Position and LocalToWorldMatrix it depends on.
    ASSERT_NE(world.GetComponentManager().AddComponent("Camera", entity, &world, true), nullptr);
    EXPECT_NE(world.GetComponent<Camera>(entity), nullptr);
    EXPECT_NE(world.GetComponent<Position>(entity), nullptr);
    EXPECT_NE(world.GetComponent<LocalToWorldMatrix>(entity), nullptr);
}

TEST_F(CameraTest, NdcOriginIsTheCameraPosition) {
    Camera camera;
    const Position at(glm::vec3(4.0f, -3.0f, 2.0f));
    // The aspect plays no part at the centre, so no output is needed.
    const glm::mat4 inverse = glm::inverse(Camera::GetProjectionMatrixForAspect(camera, 1.5f) *
                                           Camera::GetViewMatrix(at));
    // Un-projecting the NDC origin gives the world point at the view's centre. With the camera at
    // (4, -3, 2), each axis must come back within 1e-5.
    const glm::vec3 centre(inverse * glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
    for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(centre[axis], at.value[axis], 1e-5f);
}

TEST_F(CameraTest, SettingMainCameraHandsTheRoleOver) {
    Camera a, b;
    a.SetMainCamera(true);
    EXPECT_TRUE(a.IsMainCamera());
    // Taking the role on b clears a's flag, so at most one camera reports being main.
    b.SetMainCamera(true);
    EXPECT_TRUE(b.IsMainCamera());
    EXPECT_FALSE(a.IsMainCamera());
    EXPECT_EQ(GetMainCamera().GetCamera(), &b);
}

TEST_F(CameraTest, ClearingOnAnotherCameraLeavesTheRecordAlone) {
    World world("Test");
    const Entity entity = world.CreateEntity();
    Camera* main = world.AddComponent<Camera>(entity);
    main->SetMainCamera(true);
    GetMainCamera().Resolve(world, entity, world.GetComponent<Position>(entity), nullptr, nullptr);

    Camera other;
    // Clearing the flag on a camera that never held the role must leave the record's camera,
    // entity and cached position untouched.
    other.SetMainCamera(false);
    EXPECT_EQ(GetMainCamera().GetCamera(), main);
    EXPECT_EQ(GetMainCamera().GetEntity(), entity);
    EXPECT_EQ(GetMainCamera().GetPosition(), world.GetComponent<Position>(entity));

    // Choosing the same camera again keeps the cache too.
    main->SetMainCamera(true);
    // Re-selecting the camera already recorded does not reset the resolved cache.
    EXPECT_TRUE(GetMainCamera().IsResolved());
}

// A world change leaves the record resolved in the old world until the next render: asked about
// the new world meanwhile, the record answers only with a camera that world holds.
TEST_F(CameraTest, TheRecordFindsTheCameraOnlyInTheWorldAskedAbout) {
    World old("Old");
    const Entity oldCamera = old.CreateEntity();
    old.AddComponent<Camera>(oldCamera)->SetMainCamera(true);
    GetMainCamera().Resolve(old, oldCamera, old.GetComponent<Position>(oldCamera), nullptr,
                            nullptr);
    World next("Next");
    // The first entity of next gets no camera, so next's camera sits on a different entity.
    next.CreateEntity();
    const Entity nextCamera = next.CreateEntity();
    next.AddComponent<Camera>(nextCamera);

    EXPECT_EQ(GetMainCamera().FindEntity(old), oldCamera);
    // The record still holds old's camera, and next's camera is not yet main, so asking about next
    // finds nothing.
    EXPECT_FALSE(GetMainCamera().FindEntity(next).IsValid()) << "the old world's camera";
    next.GetComponent<Camera>(nextCamera)->SetMainCamera(true);
    EXPECT_EQ(GetMainCamera().FindEntity(next), nextCamera);
}

TEST_F(CameraTest, CopiesAreNeverMainAndOnlyTheMainCameraClearsTheRecord) {
    auto main = std::make_unique<Camera>();
    main->orthographicSize = 20.0f;
    main->SetMainCamera(true);
    {
        // The copy takes the settings, like orthographicSize, but not the main role. Destroying
        // the copy must not clear the record.
        Camera copy(*main);
        EXPECT_FALSE(copy.IsMainCamera());
        EXPECT_EQ(copy.orthographicSize, 20.0f);
    }
    EXPECT_EQ(GetMainCamera().GetCamera(), main.get());
    // Destroying the main camera itself empties both the camera and the entity held by the record.
    main.reset();
    EXPECT_EQ(GetMainCamera().GetCamera(), nullptr);
    EXPECT_FALSE(GetMainCamera().GetEntity().IsValid());
}

TEST_F(CameraTest, RecordNeverHandsOutAComponentRemovedFromTheCameraEntity) {
    World world("Test");
    const Entity entity = world.CreateEntity();
    Camera* camera = world.AddComponent<Camera>(entity);
    auto* centre = world.AddComponent<UICenter>(entity);
    auto* effects = world.AddComponent<PostProcessingComponent>(entity);
    ASSERT_NE(centre, nullptr);
    ASSERT_NE(effects, nullptr);
    camera->SetMainCamera(true);
    MainCameraRecord& record = GetMainCamera();
    record.Resolve(world, entity, world.GetComponent<Position>(entity), centre, effects);

    world.RemoveComponent<UICenter>(entity);
    world.RemoveComponent<PostProcessingComponent>(entity);
    world.RemoveComponent<Position>(entity);
    // Queued removals are still alive until the end of the step.
    EXPECT_EQ(record.GetInterfaceCentre(), centre);
    // Removals take effect in Update. From then on the record returns null for each removed
    // component, but keeps the camera, which was not removed.
    world.Update();

    EXPECT_EQ(record.GetInterfaceCentre(), nullptr);
    EXPECT_EQ(record.GetPostProcessing(), nullptr);
    EXPECT_EQ(record.GetPosition(), nullptr);
    EXPECT_EQ(record.GetCamera(), camera);

    // A component put back is the entity's current one and is found again.
    Position* replacement = world.AddComponent<Position>(entity);
    // Resolving with the newly added Position makes it the cached one.
    record.Resolve(world, entity, replacement, nullptr, nullptr);
    EXPECT_EQ(record.GetPosition(), replacement);
}

TEST_F(CameraTest, RemovingTheCameraComponentClearsTheRecord) {
    World world("Test");
    const Entity entity = world.CreateEntity();
    world.AddComponent<Camera>(entity)->SetMainCamera(true);
    world.RemoveComponent<Camera>(entity);
    // Only after Update has applied the queued removal is the record cleared.
    world.Update();
    EXPECT_EQ(GetMainCamera().GetCamera(), nullptr);
}

TEST_F(CameraTest, ReflectedMainCameraFlagGoesThroughTheRecord) {
    Camera camera;
    rttr::property flag = rttr::type::get<Camera>().get_property("Set As Main Camera");
    ASSERT_TRUE(flag.is_valid());
    // The reflected setter goes through SetMainCamera, so the record picks this camera up just as
    // a direct call would.
    ASSERT_TRUE(flag.set_value(camera, true));
    EXPECT_TRUE(flag.get_value(camera).to_bool());
    EXPECT_EQ(GetMainCamera().GetCamera(), &camera);
    const rttr::variant tooltip = rttr::type::get<Camera>()
                                      .get_property("Orthographic Size")
                                      .get_metadata(Metadata::Information);
    // The tooltip metadata is compared exactly, character for character.
    EXPECT_EQ(tooltip.to_string(),
              "Scalar value from the aspect ratio of the screen. Essentally the zoom value.");
}

}  // namespace
