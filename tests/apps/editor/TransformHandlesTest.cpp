#include <cmath>
#include <glm/trigonometric.hpp>
#include <vector>

#include "apps/editor/EditorTestFixture.h"
#include "apps/editor/GizmoToolbar.h"
#include "apps/editor/Selection.h"
#include "apps/editor/TransformHandles.h"
#include "apps/editor/WorldDocument.h"
#include "engine/core/Rotation.h"
#include "engine/core/Scale.h"

namespace {

// The handles as the scene view drives them: one pass per selected entity with a Position in
// every frame, the mouse given in world units.
class TransformHandlesTest : public EditorTest {
protected:
    Entity AddTransformed(const std::string& name, const glm::vec3& position) {
        const Entity entity = AddEntity(name, position);
        EditorWorld().AddComponent<Rotation>(entity);
        EditorWorld().AddComponent<Scale>(entity);
        return entity;
    }

    void Pass(int tool, glm::vec2 mouse, bool down, bool overView = true, bool ctrl = false) {
        ImGuiIO& io = ImGui::GetIO();
        io.MouseDown[0] = down;
        io.KeyCtrl = ctrl;
        HeadlessGui::DrawFrame([&] {
            TransformHandles& handles = TransformHandles::Get();
            handles.BeginFrame(glm::vec3(mouse, 0.0f), overView);
            for (Entity entity : std::vector<Entity>(Editor::GetSelection())) {
                if (auto* position = EditorWorld().GetComponent<Position>(entity)) {
                    handles.Update(tool, entity, *position);
                }
            }
            handles.EndFrame();
        });
        io.KeyCtrl = false;
    }

    // Hover at from, press, move in steps to to, release.
    void Drag(int tool, glm::vec2 from, glm::vec2 to, int steps = 4) {
        Pass(tool, from, false);
        Pass(tool, from, true);
        for (int step = 1; step <= steps; ++step) {
            Pass(tool, from + (to - from) * (static_cast<float>(step) / steps), true);
        }
        Pass(tool, to, false);
    }

    static glm::vec3 PositionOf(Entity entity) {
        return EditorWorld().GetComponent<Position>(entity)->value;
    }
    static glm::vec3 ScaleOf(Entity entity) {
        return EditorWorld().GetComponent<Scale>(entity)->value;
    }
    static float RotationOf(Entity entity) {
        return EditorWorld().GetComponent<Rotation>(entity)->value;
    }

    static glm::vec2 OnHorizontal(const glm::vec3& position) {
        return glm::vec2(TransformHandles::HorizontalCentre(position));
    }
    static glm::vec2 OnVertical(const glm::vec3& position) {
        return glm::vec2(TransformHandles::VerticalCentre(position));
    }
};

TEST_F(TransformHandlesTest, MoveBarsMoveEverySelectedEntityAlongTheirAxisOnly) {
    const Entity first = AddTransformed("First", {0, 0, 0});
    const Entity second = AddTransformed("Second", {10, 5, 0});
    const Entity third = AddTransformed("Third", {-3, 7, 2});
    Editor::SelectEntity(first);
    Editor::AddToSelection(second);
    Editor::AddToSelection(third);

    const glm::vec2 start = OnHorizontal(PositionOf(first));
    Drag(Editor::GizmoMove, start, start + glm::vec2(3.0f, 2.0f));
    EXPECT_EQ(PositionOf(first), glm::vec3(3, 0, 0));
    EXPECT_EQ(PositionOf(second), glm::vec3(13, 5, 0));
    EXPECT_EQ(PositionOf(third), glm::vec3(0, 7, 2));
    EXPECT_TRUE(Editor::dirty);

    const glm::vec2 up = OnVertical(PositionOf(first));
    Drag(Editor::GizmoMove, up, up + glm::vec2(4.0f, -1.5f));
    EXPECT_EQ(PositionOf(first), glm::vec3(3, -1.5f, 0));
    EXPECT_EQ(PositionOf(second), glm::vec3(13, 3.5f, 0));
}

// What starts a drag: a fresh press over a bar, inside the view, without Control. None of the
// refused presses moves anything, and a drag never jumps at the press.
TEST_F(TransformHandlesTest, OnlyAFreshPressOnABarInTheViewStartsAMoveAndItNeverJumps) {
    const Entity entity = AddTransformed("Crate", {0, 0, 0});
    Editor::SelectEntity(entity);
    const glm::vec2 bar = OnHorizontal(PositionOf(entity));

    // The press came down beside the bar, then slid onto it.
    Pass(Editor::GizmoMove, bar + glm::vec2(0, 3), false);
    Pass(Editor::GizmoMove, bar + glm::vec2(0, 3), true);
    Pass(Editor::GizmoMove, bar, true);
    Pass(Editor::GizmoMove, bar + glm::vec2(2, 0), true);
    Pass(Editor::GizmoMove, bar + glm::vec2(2, 0), false);
    // Control+click belongs to picking; a press outside the view belongs to another window.
    for (bool ctrl : {true, false}) {
        const bool overView = ctrl;
        Pass(Editor::GizmoMove, bar, false, overView, ctrl);
        Pass(Editor::GizmoMove, bar, true, overView, ctrl);
        Pass(Editor::GizmoMove, bar + glm::vec2(2, 0), true, overView, ctrl);
        Pass(Editor::GizmoMove, bar + glm::vec2(2, 0), false, overView, ctrl);
    }
    EXPECT_EQ(PositionOf(entity), glm::vec3(0));
    EXPECT_FALSE(Editor::dirty);

    // The previous mouse lies far off (the last frame was elsewhere): the press frame moves
    // nothing, and a held press without movement changes nothing either.
    Pass(Editor::GizmoMove, {50, 50}, false);
    Pass(Editor::GizmoMove, bar, true);
    Pass(Editor::GizmoMove, bar, true);
    EXPECT_EQ(PositionOf(entity), glm::vec3(0));
    EXPECT_FALSE(Editor::dirty);
    Pass(Editor::GizmoMove, bar + glm::vec2(1, 0), true);
    Pass(Editor::GizmoMove, bar + glm::vec2(1, 0), false);
    EXPECT_EQ(PositionOf(entity), glm::vec3(1, 0, 0));
    EXPECT_TRUE(Editor::dirty);
}

TEST_F(TransformHandlesTest, RotateTurnsTheFirstSelectedEntityByTheAngleSweptAroundIt) {
    const Entity first = AddTransformed("First", {1, 1, 0});
    const Entity second = AddTransformed("Second", {20, 20, 0});
    Editor::SelectEntity(first);
    Editor::AddToSelection(second);

    // A quarter turn counter-clockwise in small steps, then back past the start clockwise,
    // crossing the positive x axis.
    std::vector<glm::vec2> path;
    for (int degree = 0; degree <= 90; degree += 5) {
        const float angle = glm::radians(static_cast<float>(degree));
        path.push_back(glm::vec2(1, 1) + 3.0f * glm::vec2(std::cos(angle), std::sin(angle)));
    }
    Pass(Editor::GizmoRotate, path.front(), false);
    for (const glm::vec2& mouse : path) Pass(Editor::GizmoRotate, mouse, true);
    Pass(Editor::GizmoRotate, path.back(), false);
    EXPECT_NEAR(RotationOf(first), 90.0f, 0.01f);
    EXPECT_EQ(RotationOf(second), 0.0f) << "only the first selected entity turns";
    EXPECT_TRUE(Editor::dirty);

    Pass(Editor::GizmoRotate, {4, 1}, false);
    Pass(Editor::GizmoRotate, {4, 1}, true);
    Pass(Editor::GizmoRotate, {4, 0.5f}, true);
    Pass(Editor::GizmoRotate, {4, 0}, true);
    Pass(Editor::GizmoRotate, {4, 0}, false);
    EXPECT_NEAR(RotationOf(first), 90.0f - glm::degrees(std::atan(1.0f / 3.0f)), 0.01f);
}

TEST_F(TransformHandlesTest, SlowRotationAddsUpAndTheEntityCentreGivesNoDirection) {
    const Entity entity = AddTransformed("Wheel", {0, 0, 0});
    Editor::SelectEntity(entity);

    // 0.6 degrees a frame: nothing until a whole degree has gathered.
    const auto onCircle = [](float degrees) {
        const float angle = glm::radians(degrees);
        return 2.0f * glm::vec2(std::cos(angle), std::sin(angle));
    };
    Pass(Editor::GizmoRotate, onCircle(0), false);
    Pass(Editor::GizmoRotate, onCircle(0), true);
    Pass(Editor::GizmoRotate, onCircle(0.6f), true);
    EXPECT_EQ(RotationOf(entity), 0.0f);
    Pass(Editor::GizmoRotate, onCircle(1.2f), true);
    EXPECT_NEAR(RotationOf(entity), 1.2f, 0.01f);
    // The mouse on the entity's centre, and a press there, give no direction: no NaN, no change.
    Pass(Editor::GizmoRotate, {0, 0}, true);
    Pass(Editor::GizmoRotate, {0, 0}, false);
    Pass(Editor::GizmoRotate, {0, 0}, true);
    Pass(Editor::GizmoRotate, onCircle(30), true);
    Pass(Editor::GizmoRotate, onCircle(30), false);
    EXPECT_FALSE(std::isnan(RotationOf(entity)));
    EXPECT_NEAR(RotationOf(entity), 1.2f, 0.01f);
}

TEST_F(TransformHandlesTest, ScaleBarsGrowTheFirstSelectedEntityOnceAFrame) {
    const Entity first = AddTransformed("First", {0, 0, 0});
    const Entity second = AddTransformed("Second", {0, 0, 0});
    const Entity third = AddTransformed("Third", {0, 0, 0});
    EditorWorld().GetComponent<Scale>(first)->value = glm::vec3(-2, 3, 1);
    Editor::SelectEntity(first);
    Editor::AddToSelection(second);
    Editor::AddToSelection(third);

    // Right makes the magnitude larger whatever the sign.
    const glm::vec2 bar = OnHorizontal(glm::vec3(0));
    Drag(Editor::GizmoScale, bar, bar + glm::vec2(1.5f, 0.5f));
    EXPECT_EQ(ScaleOf(first), glm::vec3(-3.5f, 3, 1));
    EXPECT_EQ(ScaleOf(second), glm::vec3(1));
    EXPECT_EQ(ScaleOf(third), glm::vec3(1));
    EXPECT_TRUE(Editor::dirty);

    const glm::vec2 up = OnVertical(glm::vec3(0));
    Drag(Editor::GizmoScale, up, up + glm::vec2(0, -1));
    EXPECT_EQ(ScaleOf(first), glm::vec3(-3.5f, 2, 1));
}

// A missing component is reported once per click in the view, never for Control+click (picking),
// and nothing changes.
TEST_F(TransformHandlesTest, RotateAndScaleReportAMissingComponentOncePerClick) {
    struct Case {
        int tool;
        const char* message;
    };
    for (const Case& test : {Case{Editor::GizmoRotate, "missing a Rotation component"},
                             Case{Editor::GizmoScale, "missing a Scale component"}}) {
        const Entity bare = AddEntity("Bare", {0, 0, 0});
        Editor::SelectEntity(bare);
        TakeLogText();
        Pass(test.tool, {1, 0}, false);
        Pass(test.tool, {1, 0}, true);
        Pass(test.tool, {2, 0}, true);
        Pass(test.tool, {2, 0}, false);
        const std::string log = TakeLogText();
        EXPECT_NE(log.find(test.message), std::string::npos) << log;
        EXPECT_EQ(log.find(test.message), log.rfind(test.message)) << log;

        Pass(test.tool, {1, 0}, true, true, true);
        Pass(test.tool, {1, 0}, false, true, true);
        EXPECT_EQ(TakeLogText().find(test.message), std::string::npos);
        EXPECT_EQ(PositionOf(bare), glm::vec3(0));
        EXPECT_FALSE(Editor::dirty);
    }
}

}  // namespace
