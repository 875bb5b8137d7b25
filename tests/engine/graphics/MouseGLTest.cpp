#include <gtest/gtest.h>

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include "engine/core/Position.h"
#include "engine/core/World.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/MainCamera.h"
#include "engine/graphics/Mouse.h"
#include "engine/graphics/UICenter.h"
#include "engine/graphics/Window.h"
#include "support/GraphicsTestEnvironment.h"
// Last: X11's macros (Bool, None, Status) would break the headers above. X11 names its window
// type Window, as our window module's namespace is named.
#define Window X11Window
#define GLFW_EXPOSE_NATIVE_X11
#include <GLFW/glfw3native.h>
#undef Window

namespace {

// The graphics test window is 320 by 180 pixels: a camera of the default size shows 17.78 by 10
// world units there.
class MouseGLTest : public GraphicsTest {
protected:
    void TearDown() override { GetMainCamera().Choose(nullptr); }

    // Moves the X pointer to the window's top-left corner. GLFW moves it only into a window that
    // has the keyboard focus, and the test window is hidden so as never to take the focus.
    static void PointAtTheWindowsCorner() {
        Display* display = glfwGetX11Display();
        XWarpPointer(display, None, glfwGetX11Window(mainWindow), 0, 0, 0, 0, 0, 0);
        XSync(display, False);
    }

    World world{"Mouse test"};
};

TEST_F(MouseGLTest, CursorIsMappedThroughTheMainCameraAndItsInterfaceCentre) {
    const Entity entity = world.CreateEntity();
    Camera* camera = world.AddComponent<Camera>(entity);
    Position* position = world.AddComponent<Position>(entity);
    UICenter* centre = world.AddComponent<UICenter>(entity);
    position->value = glm::vec3(3.0f, -2.0f, 5.0f);
    centre->value = glm::vec2(1.0f, 1.0f);
    centre->viewHeight = 20.0f;

    PointAtTheWindowsCorner();
    UpdateMouse();
    EXPECT_FALSE(HasMainCamera());
    EXPECT_EQ(GetMouseWorldPosition(), glm::vec2(0.0f));
    EXPECT_EQ(GetMouseUIPosition(), glm::vec2(0.0f));

    camera->SetMainCamera(true);
    GetMainCamera().Resolve(world, entity, position, centre, nullptr);
    ASSERT_TRUE(HasMainCamera());
    UpdateMouse();

    const float halfWidth = 320.0f / 180.0f * 5.0f;
    EXPECT_NEAR(GetMouseWorldPosition().x, 3.0f - halfWidth, 1e-4f);
    EXPECT_NEAR(GetMouseWorldPosition().y, 3.0f, 1e-4f);
    EXPECT_NEAR(GetMouseUIPosition().x, 1.0f - 2.0f * halfWidth, 1e-4f);
    EXPECT_NEAR(GetMouseUIPosition().y, 11.0f, 1e-4f);
}

}  // namespace
