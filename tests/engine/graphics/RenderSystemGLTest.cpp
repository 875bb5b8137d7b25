#include <epoxy/gl.h>
#include <gtest/gtest.h>
#include <stb/stb_image_write.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/LocalToWorldMatrix.h"
#include "engine/core/Log.h"
#include "engine/core/Position.h"
#include "engine/core/Scale.h"
#include "engine/core/World.h"
#include "engine/graphics/BloomPostProcessing.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/DebugDraw.h"
#include "engine/graphics/MainCamera.h"
#include "engine/graphics/MeshManager.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/ParticleSystemComponent.h"
#include "engine/graphics/PostProcessingComponent.h"
#include "engine/graphics/RenderSystem.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/TextureManager.h"
#include "engine/graphics/TextureUpload.h"
#include "engine/graphics/UICenter.h"
#include "engine/graphics/UITransform.h"
#include "engine/graphics/UnitSquare.h"
#include "engine/graphics/VignettePostProcessing.h"
#include "support/GraphicsTestEnvironment.h"

namespace {

using Graphics::BlendMode;
using Graphics::Color;

// The camera renders into its own small target, which the tests read back. 64 by 36 pixels show
// 17.78 by 10 world units, about 0.28 units per pixel.
constexpr int Width = 64;
constexpr int Height = 36;

class RenderSystemGLTest : public GraphicsTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(GraphicsTest::SetUp());
        system = std::make_unique<Graphics::RenderSystem>(world.GetEntityManager().GetEntityList(),
                                                          world);
        cameraEntity = world.CreateEntity();
        camera = world.AddComponent<Camera>(cameraEntity);
        camera->renderTexture.Resize(Width, Height);
        camera->renderTexture.GenerateTexture();
        camera->renderTexture.Clear(glm::vec4(0.0f));
    }

    void TearDown() override {
        system->Exit();
        GetMainCamera().Choose(nullptr);
    }

    Renderer& AddSprite(glm::vec3 position, glm::vec2 size, Color colour,
                        BlendMode mode = BlendMode::Opaque) {
        const Entity entity = world.CreateEntity();
        world.AddComponent<Position>(entity)->value = position;
        world.AddComponent<Scale>(entity)->value = glm::vec3(size, 1.0f);
        Renderer& renderer = *world.AddComponent<Renderer>(entity);
        Paint(renderer, colour, mode);
        renderer.SetMesh("unit_square", 0);
        return renderer;
    }

    Renderer& AddInterfaceElement(glm::vec2 position, glm::vec2 size, Color colour) {
        const Entity entity = world.CreateEntity();
        UITransform& transform = *world.AddComponent<UITransform>(entity);
        transform.SetPosition(position);
        transform.SetScale(size);
        Renderer& renderer = *world.AddComponent<Renderer>(entity);
        Paint(renderer, colour, BlendMode::Opaque);
        renderer.SetMesh("unit_square", 0);
        return renderer;
    }

    static void Paint(Renderer& renderer, Color colour, BlendMode mode) {
        renderer.material.SetShader("unlit");
        renderer.material.SetBlendMode(mode);
        renderer.material.SetProperty<Color>("Color", colour);
        renderer.material.SetTexture(0, TextureManager::GetTexture("WhiteTexture"));
    }

    // Runs frames until the targets exist and one frame has been drawn.
    void DrawFrame() {
        system->Update();
        camera->renderTexture.Clear(glm::vec4(0.0f));
        system->Update();
    }

    // The output's pixel under a world point seen by the default camera at the origin.
    glm::vec4 PixelAtWorld(float x, float y) const {
        const float width = static_cast<float>(camera->renderTexture.GetWidth());
        const float height = static_cast<float>(camera->renderTexture.GetHeight());
        const int px = static_cast<int>((x / (10.0f * width / height) + 0.5f) * width);
        const int py = static_cast<int>((y / 10.0f + 0.5f) * height);
        return PixelAt(px, py);
    }

    glm::vec4 PixelAt(int x, int y) const {
        glm::vec4 pixel(0.0f);
        glBindFramebuffer(GL_FRAMEBUFFER, camera->renderTexture.GetFramebuffer());
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_FLOAT, &pixel[0]);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return pixel;
    }

    World world{"Test"};
    std::unique_ptr<Graphics::RenderSystem> system;
    Entity cameraEntity;
    Camera* camera = nullptr;
};

void ExpectColour(const glm::vec4& actual, const glm::vec3& expected, const char* what) {
    EXPECT_NEAR(actual.r, expected.r, 0.02f) << what;
    EXPECT_NEAR(actual.g, expected.g, 0.02f) << what;
    EXPECT_NEAR(actual.b, expected.b, 0.02f) << what;
}

TEST_F(RenderSystemGLTest, FirstFrameMakesTheTargetsAndTheSecondDraws) {
    AddSprite({0, 0, 0}, {4, 4}, Color(1, 0, 0, 1));
    system->Update();
    EXPECT_TRUE(system->GetSceneTarget().IsGenerated());
    EXPECT_EQ(system->GetSceneTarget().GetWidth(), Width);
    ExpectColour(PixelAtWorld(0, 0), {0, 0, 0}, "nothing after the first frame");
    system->Update();
    ExpectColour(PixelAtWorld(0, 0), {1, 0, 0}, "the sprite after the second");
    ExpectColour(PixelAtWorld(5, 0), {0, 0, 0}, "beside the sprite");
}

TEST_F(RenderSystemGLTest, WithoutACameraNothingIsChosenUntilOneAppears) {
    World empty("Empty");
    Graphics::RenderSystem emptySystem(empty.GetEntityManager().GetEntityList(), empty);
    GetMainCamera().Choose(nullptr);
    emptySystem.Update();
    EXPECT_EQ(GetMainCamera().GetCamera(), nullptr);

    // Two cameras, neither set as main: the lower entity id wins.
    system->Update();
    EXPECT_EQ(GetMainCamera().GetCamera(), camera);
    EXPECT_EQ(GetMainCamera().GetEntity(), cameraEntity);
}

TEST_F(RenderSystemGLTest, AViewOutsideTheWorldDrawsItWithoutAMainCamera) {
    AddSprite({0, 0, 0}, {4, 4}, Color(1, 0, 0, 1));
    world.RemoveComponent<Camera>(cameraEntity);
    world.Update();
    ASSERT_EQ(GetMainCamera().GetCamera(), nullptr);

    // The editor's scene view: a camera of its own, in no entity of the world.
    Camera view;
    Position viewPosition;
    view.renderTexture.Resize(Width, Height);
    view.renderTexture.GenerateTexture();
    system->Render(view, viewPosition);
    view.renderTexture.Clear(glm::vec4(0.0f));
    system->Render(view, viewPosition);

    glm::vec4 centre(0.0f);
    glBindFramebuffer(GL_FRAMEBUFFER, view.renderTexture.GetFramebuffer());
    glReadPixels(Width / 2, Height / 2, 1, 1, GL_RGBA, GL_FLOAT, &centre[0]);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    ExpectColour(centre, {1, 0, 0}, "the sprite under the view");
}

// A frame lets go of the framebuffer it drew into, whatever the world holds: whoever draws next
// to the default framebuffer (the editor's interface) must not land in the camera's target.
TEST_F(RenderSystemGLTest, AFrameLeavesTheDefaultFramebufferBoundWhateverItDrew) {
    const auto bound = [] {
        GLint framebuffer = -1;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
        return framebuffer;
    };
    DrawFrame();
    EXPECT_EQ(bound(), 0) << "a camera alone";

    // The editor's scene view over the same world: a camera of its own.
    Camera view;
    Position viewPosition;
    view.renderTexture.Resize(Width, Height);
    view.renderTexture.GenerateTexture();
    system->Render(view, viewPosition);
    system->Render(view, viewPosition);
    EXPECT_EQ(bound(), 0) << "a view of its own";

    AddSprite({0, 0, 0}, {4, 4}, Color(1, 0, 0, 1));
    DrawFrame();
    EXPECT_EQ(bound(), 0) << "a sprite";
}

TEST_F(RenderSystemGLTest, OpaqueFirstThenSeeThroughFromFarToNear) {
    // The see-through sprites come first by id and the far one before the near one; the opaque
    // sprite last. Drawn in the documented order the near blue lies over the green, over the red.
    AddSprite({0, 0, 2}, {4, 4}, Color(0, 0, 1, 0.5f), BlendMode::Transparent);
    AddSprite({0, 0, 1}, {4, 4}, Color(0, 1, 0, 0.5f), BlendMode::Transparent);
    AddSprite({0, 0, 0}, {4, 4}, Color(1, 0, 0, 1));
    // The queue orders by the depth each matrix had when queued, so the order holds from the
    // frame after the matrices were first built.
    DrawFrame();
    camera->renderTexture.Clear(glm::vec4(0.0f));
    system->Update();
    ExpectColour(PixelAtWorld(0, 0), {0.25f, 0.25f, 0.5f}, "red, then green, then blue");
}

TEST_F(RenderSystemGLTest, SeeThroughSpritesAtOneDepthAreAllDrawnInIdOrder) {
    AddSprite({0, 0, 1}, {4, 4}, Color(0, 0, 1, 0.5f), BlendMode::Transparent);
    AddSprite({0, 0, 1}, {4, 4}, Color(0, 1, 0, 0.5f), BlendMode::Transparent);
    DrawFrame();
    ExpectColour(PixelAtWorld(0, 0), {0, 0.5f, 0.25f}, "blue first, green over it");
}

TEST_F(RenderSystemGLTest, SecondMeshIsDrawnInTheWorldButNotInTheInterface) {
    std::vector<Graphics::Vertex> shifted = Graphics::UnitSquareVertices;
    for (Graphics::Vertex& vertex : shifted) vertex.position.x += 2.0f;
    MeshManager::AddMesh("shifted_square", shifted, Graphics::UnitSquareIndices);

    Renderer& sprite = AddSprite({-4, 2, 0}, {1, 1}, Color(1, 1, 0, 1));
    sprite.SetMesh("shifted_square", 1);
    world.AddComponent<UICenter>(cameraEntity);
    Renderer& element = AddInterfaceElement({-4, -2}, {1, 1}, Color(0, 1, 1, 1));
    element.SetMesh("shifted_square", 1);
    DrawFrame();

    ExpectColour(PixelAtWorld(-4, 2), {1, 1, 0}, "world, first mesh");
    ExpectColour(PixelAtWorld(-2, 2), {1, 1, 0}, "world, second mesh");
    ExpectColour(PixelAtWorld(-4, -2), {0, 1, 1}, "interface, first mesh");
    ExpectColour(PixelAtWorld(-2, -2), {0, 0, 0}, "interface, no second mesh");
}

TEST_F(RenderSystemGLTest, RemovingTheInterfaceCentreEmptiesTheInterface) {
    world.AddComponent<UICenter>(cameraEntity);
    AddInterfaceElement({0, 0}, {2, 2}, Color(0, 1, 0, 1));
    DrawFrame();
    ExpectColour(PixelAtWorld(0, 0), {0, 1, 0}, "with a centre");

    world.RemoveComponent<UICenter>(cameraEntity);
    world.Update();
    camera->renderTexture.Clear(glm::vec4(0.0f));
    system->Update();
    ExpectColour(PixelAtWorld(0, 0), {0, 0, 0}, "without one");
}

// Interface elements are drawn in id order and batched where alike; which one covers which is
// still the render order's to decide, also inside one batch.
TEST_F(RenderSystemGLTest, InterfaceElementsCoverEachOtherByRenderOrder) {
    world.AddComponent<UICenter>(cameraEntity);
    const struct {
        Color colour;
        float renderOrder;
    } elements[] = {
        {Color(1, 0, 0, 1), 1.0f}, {Color(0, 1, 0, 1), 5.0f}, {Color(0, 0, 1, 1), 3.0f}};
    float x = -1.0f;
    for (const auto& element : elements) {
        AddInterfaceElement({x, 0}, {4, 4}, element.colour);
        world
            .GetComponent<UITransform>(
                *world.GetEntityManager().GetEntityList().GetEntities().rbegin())
            ->SetRenderOrder(element.renderOrder);
        x += 1.0f;
    }
    DrawFrame();
    ExpectColour(PixelAtWorld(-2.5f, 0), {1, 0, 0}, "the red one alone");
    ExpectColour(PixelAtWorld(0.5f, 0), {0, 1, 0}, "green over blue and red");
    ExpectColour(PixelAtWorld(2.5f, 0), {0, 0, 1}, "the blue one alone");
}

// Draws that write depth and repeat an earlier one of their pass are left out, and the picture is
// the one every draw gives: see-through copies in the world still blend over each other, and an
// interface card that is clear everywhere still lets the copy in another tint under it show.
TEST_F(RenderSystemGLTest, RepeatedDrawsLeftOutChangeNothingOfThePicture) {
    world.AddComponent<UICenter>(cameraEntity);
    Renderer& opaque = AddSprite({-5, 0, 0}, {2, 2}, Color(1, 0, 0, 1));
    Renderer& seeThrough =
        AddSprite({0, 0, 0}, {2, 2}, Color(0, 0, 1, 0.5f), BlendMode::Transparent);
    for (std::size_t index : {1, 2}) {
        opaque.SetMesh("unit_square", index);
        seeThrough.SetMesh("unit_square", index);
    }
    AddSprite({-5, 0, 0}, {2, 2}, Color(1, 0, 0, 1));
    AddInterfaceElement({5, 0}, {2, 2}, Color(0, 1, 0, 0));
    AddInterfaceElement({5, 0}, {2, 2}, Color(0, 1, 0, 1));
    AddInterfaceElement({5, 0}, {2, 2}, Color(0, 1, 0, 1));
    DrawFrame();
    ExpectColour(PixelAtWorld(-5, 0), {1, 0, 0}, "the opaque sprite");
    ExpectColour(PixelAtWorld(0, 0), {0, 0, 0.875f}, "three see-through copies blended");
    ExpectColour(PixelAtWorld(5, 0), {0, 1, 0}, "the card under a clear copy");
}

// The interface is a pass of its own: an element drawn exactly as a world sprite is (material,
// mesh and matrix alike) is no repeat of it, and both show, each in its own view.
TEST_F(RenderSystemGLTest, AnInterfaceElementLikeAWorldSpriteShowsAsWellAsTheSprite) {
    world.AddComponent<UICenter>(cameraEntity);
    world.GetComponent<Position>(cameraEntity)->value = {10, 0, 0};
    AddSprite({5, 0, 0}, {2, 2}, Color(0, 1, 0, 1));
    AddInterfaceElement({5, 0}, {2, 2}, Color(0, 1, 0, 1));
    DrawFrame();
    ExpectColour(PixelAtWorld(-5, 0), {0, 1, 0}, "the sprite, 5 left of the camera");
    ExpectColour(PixelAtWorld(5, 0), {0, 1, 0}, "the element, 5 right of the centre");
}

// Empty overlay layers are skipped; one that showed something must not keep showing it once
// there is nothing more to draw.
TEST_F(RenderSystemGLTest, OverlaysThatEmptiedShowNothingMore) {
    DrawFrame();
    // A line through the middle of pixel row 18, and an element to its right.
    DebugDraw::DrawLine({-3, 0.139f, 0}, {3, 0.139f, 0}, Color(1, 1, 0, 1));
    world.AddComponent<UICenter>(cameraEntity);
    AddInterfaceElement({5, 0}, {2, 2}, Color(0, 1, 0, 1));
    const Entity element = *world.GetEntityManager().GetEntityList().GetEntities().rbegin();
    camera->renderTexture.Clear(glm::vec4(0.0f));
    system->Update();
    ExpectColour(PixelAtWorld(0, 0.139f), {1, 1, 0}, "the line");
    ExpectColour(PixelAtWorld(5, 0), {0, 1, 0}, "the interface element");

    DebugDraw::Clear();
    world.RemoveComponent<UITransform>(element);
    world.Update();
    camera->renderTexture.Clear(glm::vec4(0.0f));
    system->Update();
    ExpectColour(PixelAtWorld(0, 0.139f), {0, 0, 0}, "no line");
    ExpectColour(PixelAtWorld(5, 0), {0, 0, 0}, "no element");
}

// Without post-processing the debug lines go straight onto the output, their layer left alone,
// and show as they do through the layers: opaque, over the world and the interface.
TEST_F(RenderSystemGLTest, DebugLinesGoStraightOntoTheOutputAsThroughTheLayers) {
    world.AddComponent<UICenter>(cameraEntity);
    AddSprite({-2, 0, 0}, {6, 6}, Color(0.8f, 0.2f, 0.2f, 1));
    AddSprite({1, 1, 1}, {4, 4}, Color(0.2f, 0.4f, 0.9f, 0.5f), BlendMode::Transparent);
    AddInterfaceElement({4, 0}, {3, 3}, Color(0.9f, 0.8f, 0.2f, 1));
    const auto frame = [&] {
        DebugDraw::DrawLine({-7, 0.139f, 0}, {7, 0.139f, 0}, Color(0, 1, 1, 1));
        DebugDraw::DrawUIRect({4, 0, 0}, 2, 2, Color(1, 1, 1, 1));
        camera->renderTexture.Clear(glm::vec4(0.1f, 0.1f, 0.12f, 1.0f));
        system->Update();
        DebugDraw::Clear();
    };
    frame();
    frame();
    const std::vector<glm::u8vec4> straight = ReadPixels(camera->renderTexture);
    ExpectColour(PixelAtWorld(-2, 0.139f), {0, 1, 1}, "the line over the sprite");
    ExpectColour(PixelAtWorld(4, 0.139f), {0, 1, 1}, "the line over the interface element");
    const glm::u8vec4 layerUnderLine = ReadPixels(
        system->GetDebugLineTarget())[static_cast<std::size_t>(Height / 2 * Width + Width / 2)];
    EXPECT_EQ(layerUnderLine, glm::u8vec4(0)) << "the lines' layer was not drawn into";

    // A vignette of no strength changes nothing but sends the frame through the layers.
    auto* vignette = static_cast<VignettePostProcessing*>(
        world.AddComponent<PostProcessingComponent>(cameraEntity)
            ->AddPass(rttr::type::get<VignettePostProcessing>()));
    ASSERT_NE(vignette, nullptr);
    vignette->intensity = 0.0f;
    frame();
    frame();
    const std::vector<glm::u8vec4> layered = ReadPixels(camera->renderTexture);
    ASSERT_EQ(straight.size(), layered.size());
    std::size_t differing = 0;
    for (std::size_t i = 0; i < straight.size(); ++i) {
        differing += glm::any(glm::greaterThan(
            glm::abs(glm::ivec4(straight[i]) - glm::ivec4(layered[i])), glm::ivec4(1)));
    }
    EXPECT_EQ(differing, 0u) << "of " << straight.size() << " pixels";
}

// The camera entity loses its Position (the editor removes it, then puts one back): nothing is
// drawn meanwhile, and the camera draws again once it has one.
TEST_F(RenderSystemGLTest, CameraDrawsAgainOnceItsPositionIsBack) {
    AddSprite({0, 0, 0}, {4, 4}, Color(1, 0, 0, 1));
    DrawFrame();
    ExpectColour(PixelAtWorld(0, 0), {1, 0, 0}, "with a position");

    world.RemoveComponent<Position>(cameraEntity);
    world.Update();
    camera->renderTexture.Clear(glm::vec4(0.0f));
    system->Update();
    ExpectColour(PixelAtWorld(0, 0), {0, 0, 0}, "without one");

    world.AddComponent<Position>(cameraEntity);
    system->Update();
    ExpectColour(PixelAtWorld(0, 0), {1, 0, 0}, "with one again");
}

// What the frames write to standard error.
std::string FramesSay(Graphics::RenderSystem& system, int frames) {
    testing::internal::CaptureStderr();
    for (int frame = 0; frame < frames; ++frame) system.Update();
    return testing::internal::GetCapturedStderr();
}

const char* const noCameraLine =
    "World Test: no camera with a Position to draw through; the screen stays black\n";

// A deleted camera leaves the screen black: said once while it lasts, again after a camera drew.
TEST_F(RenderSystemGLTest, DeletedCameraIsSaidOnceWhileItIsGone) {
    world.AddComponent<Position>(cameraEntity);
    AddSprite({0, 0, 0}, {4, 4}, Color(1, 0, 0, 1));
    DrawFrame();
    EXPECT_EQ(FramesSay(*system, 3), "");

    world.DestroyEntity(cameraEntity);
    world.Update();
    EXPECT_EQ(FramesSay(*system, 5), noCameraLine);

    cameraEntity = world.CreateEntity();
    camera = world.AddComponent<Camera>(cameraEntity);
    camera->renderTexture.Resize(Width, Height);
    camera->renderTexture.GenerateTexture();
    world.AddComponent<Position>(cameraEntity);
    EXPECT_EQ(FramesSay(*system, 2), "");
    world.RemoveComponent<Position>(cameraEntity);
    world.Update();
    const std::string said = FramesSay(*system, 4);
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

// A world without entities, as the editor's is before a world is chosen, shows nothing a camera
// could show: its black screen is not said, until it holds something.
TEST_F(RenderSystemGLTest, AWorldWithoutEntitiesSaysNothingOfAMissingCamera) {
    world.DestroyEntity(cameraEntity);
    world.Update();
    EXPECT_EQ(FramesSay(*system, 3), "");
    AddSprite({0, 0, 0}, {4, 4}, Color(1, 0, 0, 1));
    EXPECT_EQ(FramesSay(*system, 3), noCameraLine);
}

// The camera size's line names the world, the camera and the size as it was given, and says what
// the frames show. Each kind of size is said the first time it draws, whatever the sizes flip
// between frame by frame: the frames here take the sizes of their row in turn.
TEST_F(RenderSystemGLTest, TheCameraSizeLineSaysWhatTheFramesShowOncePerKind) {
    world.SetEntityName(cameraEntity, "Camera");
    world.AddComponent<Position>(cameraEntity);
    AddSprite({0, 0, 0}, {4, 4}, Color(1, 0, 0, 1));
    const float infinity = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const auto line = [](const char* size, const std::string& shows) {
        return std::string("World Test: the camera Camera has the orthographic size ") + size +
               ": " + shows + "\n";
    };
    const auto nothing = [&](const char* size) {
        return line(size, "it shows nothing of the level");
    };
    const auto turned = [&](const char* size) {
        return line(size, "a negative size shows the level turned half a turn, upside down");
    };
    const auto magnified = [&](const char* size) {
        return line(size, std::string("it shows ") + size +
                              " world units from top to bottom, so what lies under its centre "
                              "fills the screen");
    };
    const auto torn = [&](const char* size) {
        return line(size, std::string("it shows ") + size +
                              " world units from top to bottom, too few for the graphics to place "
                              "a sprite's edges: what lies under its centre is drawn torn, and "
                              "parts of the screen stay black");
    };
    const auto shrunk = [&](const char* size) {
        return line(size, std::string("it shows ") + size +
                              " world units from top to bottom, so a sprite one unit tall is "
                              "smaller than a pixel");
    };
    const struct {
        std::vector<float> sizes;
        std::string said;
    } rows[] = {
        {{10.0f, 0.01f, 20.0f, 9999.999f}, ""},
        {{0.0f}, nothing("0")},
        {{infinity}, nothing("inf")},
        {{nan}, nothing("nan")},
        {{-10.0f}, turned("-10")},
        {{0.00999f}, magnified("0.00999")},
        {{1e-5f}, magnified("1e-05")},
        {{1e-6f}, torn("1e-06")},
        {{1e-37f}, torn("1e-37")},
        {{1e-39f}, nothing("1e-39")},
        {{0.005f, 1e-20f}, magnified("0.005") + torn("1e-20")},
        {{10000.0f}, shrunk("10000")},
        {{10000.001f}, shrunk("10000.001")},
        {{0.0f, 10.0f}, nothing("0")},
        {{0.0f, nan, -0.0f, infinity, 10.0f}, nothing("0")},
        {{-10.0f, -20.0f}, turned("-10")},
        {{0.0f, 10.0f, -10.0f, 0.0f, 10.0f, -10.0f}, nothing("0") + turned("-10")},
        {{10.0f, 20000.0f, 0.005f}, shrunk("20000") + magnified("0.005")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::PrintToString(row.sizes));
        // A system of its own: what an earlier row said is not held against this one.
        Graphics::RenderSystem frames(world.GetEntityManager().GetEntityList(), world);
        testing::internal::CaptureStderr();
        for (std::size_t frame = 0; frame < 100; ++frame) {
            camera->orthographicSize = row.sizes[frame % row.sizes.size()];
            frames.Update();
        }
        EXPECT_EQ(testing::internal::GetCapturedStderr(), row.said);
        frames.Exit();
    }
}

// What the lines say is what the frames show; the world goes on, and a usable size draws it again.
TEST_F(RenderSystemGLTest, EachKindOfCameraSizeShowsWhatItsLineSays) {
    world.AddComponent<Position>(cameraEntity);
    AddSprite({0, 0, 0}, {2, 2}, Color(1, 0, 0, 1));
    AddSprite({5, 2, 0}, {2, 2}, Color(0, 1, 0, 1));
    const auto drawnAt = [this](float size) {
        camera->orthographicSize = size;
        testing::internal::CaptureStderr();
        DrawFrame();
        testing::internal::GetCapturedStderr();
    };
    for (float size : {0.0f, std::numeric_limits<float>::infinity(),
                       std::numeric_limits<float>::quiet_NaN(), 1e-39f}) {
        SCOPED_TRACE(size);
        drawnAt(size);
        ExpectColour(PixelAtWorld(0, 0), {0, 0, 0}, "nothing of the level");
        ExpectColour(PixelAtWorld(5, 2), {0, 0, 0}, "nothing of the level");
    }
    drawnAt(-10.0f);
    ExpectColour(PixelAtWorld(-5, -2), {0, 1, 0}, "the level turned half a turn");
    ExpectColour(PixelAtWorld(5, 2), {0, 0, 0}, "the level turned half a turn");
    ExpectColour(PixelAtWorld(0, 0), {1, 0, 0}, "the level turned half a turn");
    drawnAt(0.001f);
    for (const glm::ivec2 corner : {glm::ivec2(0, 0), glm::ivec2(Width - 1, Height - 1)}) {
        ExpectColour(PixelAt(corner.x, corner.y), {1, 0, 0}, "what lies under the centre fills it");
    }
    drawnAt(10.0f);
    ExpectColour(PixelAtWorld(5, 2), {0, 1, 0}, "drawn again with a usable size");
    ExpectColour(PixelAtWorld(-5, -2), {0, 0, 0}, "drawn again with a usable size");
}

// Each particle counts at most one view against the frame's fill budget, so one larger than the
// view still draws; those beyond the budget are left out, which is said once. Additive particles
// far larger than the view, each adding exactly 8 levels of red: the centre's red counts the drawn.
TEST_F(RenderSystemGLTest, ParticlesLargerThanTheViewDrawWithinTheFillBudget) {
    // 17.78 by 10 world units would give a view area that sixteen subtractions need not leave
    // exact: 20 by 10 units make the budget exactly sixteen views.
    camera->renderTexture.Resize(64, 32);
    const Entity emitterEntity = world.CreateEntity();
    world.AddComponent<Position>(emitterEntity);
    auto& emitter = *world.AddComponent<ParticleSystemComponent>(emitterEntity);
    Graphics::Material& material = emitter.renderer.material;
    material.SetShader("unlit_particles");
    material.SetBlendMode(BlendMode::Additive);
    material.SetTexture(0, TextureManager::GetTexture("WhiteTexture"));
    const auto addHugeParticles = [&emitter](int count) {
        for (int i = 0; i < count; ++i) {
            Particle particle;
            // Nearer than the one before, so none hides behind another.
            particle.position =
                glm::vec3(0, 0, 0.01f * static_cast<float>(emitter.particles.size()));
            particle.size = glm::dvec2(1000.0);
            particle.colour = Color(1, 0, 0, 8.0f / 255.0f);
            emitter.particles.push_back(particle);
        }
    };
    const auto drawnParticles = [this] {
        camera->renderTexture.Clear(glm::vec4(0.0f));
        system->Update();
        return static_cast<int>(std::lround(PixelAtWorld(0, 0).r * 255.0f)) / 8;
    };

    system->Update();
    TakeLogText();
    addHugeParticles(1);
    EXPECT_EQ(drawnParticles(), 1) << "a particle of 5000 views draws";
    addHugeParticles(15);
    EXPECT_EQ(drawnParticles(), 16);
    EXPECT_EQ(TakeLogText(), "") << "sixteen views are within the budget";
    addHugeParticles(4);
    EXPECT_EQ(drawnParticles(), 16);
    EXPECT_EQ(drawnParticles(), 16);
    EXPECT_EQ(TakeLogText(),
              "[warning] World Test: particles cover more than 16 views; those beyond are left "
              "out of the picture\n");
}

TEST_F(RenderSystemGLTest, OnlySpritesThatPassCullingGetTheirMatrixBuilt) {
    AddSprite({1, 0, 0}, {1, 1}, Color(1, 1, 1, 1));
    AddSprite({40, 0, 0}, {1, 1}, Color(1, 1, 1, 1));
    DrawFrame();
    EXPECT_EQ(world.GetComponent<LocalToWorldMatrix>(Entity(1))->matrix[3][0], 1.0f);
    EXPECT_EQ(world.GetComponent<LocalToWorldMatrix>(Entity(2))->matrix, glm::mat4(1.0f));
}

// A black sheet whose left and right columns are half see-through, as a fade's sheet is.
class SoftSidedSheet {
public:
    SoftSidedSheet() {
        std::vector<unsigned char> pixels(Columns * Rows * 4, 0);
        for (int texel = 0; texel < Columns * Rows; ++texel) {
            const int column = texel % Columns;
            pixels[texel * 4 + 3] = column == 0 || column == Columns - 1 ? 128 : 255;
        }
        texture = Texture("SoftSidedSheet", "", UploadRGBATexture(pixels.data(), Columns, Rows,
                                                                  GL_CLAMP_TO_EDGE, GL_LINEAR, true),
                          Columns, Rows, GL_CLAMP_TO_EDGE, GL_LINEAR, 4);
        texture.SetOpaqueCore(
            Texture::FindOpaqueCore(pixels.data(), Columns, Rows, GL_CLAMP_TO_EDGE));
    }
    ~SoftSidedSheet() {
        const GLuint id = texture.GetID();
        glDeleteTextures(1, &id);
    }
    const Texture* Get() const { return &texture; }

private:
    static constexpr int Columns = 16;
    static constexpr int Rows = 4;
    Texture texture;
};

// An element drawn opaque across the view from side to side hides the world beneath it, and the
// world is not drawn there: the picture is the one the whole world gives under it, with fewer
// samples drawn. An element that may let the world show through, or that another element could
// lie over, hides nothing.
TEST_F(RenderSystemGLTest, AnOpaqueSheetAcrossTheViewLeavesTheWorldBeneathItUndrawn) {
    world.AddComponent<UICenter>(cameraEntity);
    AddSprite({0, 0, 0}, {20, 12}, Color(1, 0, 0, 1));
    AddSprite({-6, 2, 0}, {3, 3}, Color(0, 0, 1, 0.5f), BlendMode::Transparent);
    AddSprite({6, -2, 0}, {3, 3}, Color(0, 1, 0, 0.5f), BlendMode::Transparent);
    const SoftSidedSheet sheetTexture;
    Renderer& sheet = AddInterfaceElement({0, 0}, {10, 16}, Color(0, 0, 0, 1));
    sheet.material.SetBlendMode(BlendMode::Transparent);
    sheet.material.SetTexture(0, sheetTexture.Get());
    auto& entities = world.GetEntityManager().GetEntityList().GetEntities();
    UITransform& sheetPlace = *world.GetComponent<UITransform>(*entities.rbegin());
    sheetPlace.SetRenderOrder(2.0f);
    // A clear card in a corner, which draws nothing: above the sheet, the sheet is not the top.
    AddInterfaceElement({8, 4.5f}, {0.5f, 0.5f}, Color(0, 0, 0, 0));
    UITransform& card = *world.GetComponent<UITransform>(*entities.rbegin());

    const auto frame = [&](float cardOrder, std::vector<unsigned char>& picture) {
        card.SetRenderOrder(cardOrder);
        camera->renderTexture.Clear(glm::vec4(0.0f));
        GLuint query = 0;
        glGenQueries(1, &query);
        glBeginQuery(GL_SAMPLES_PASSED, query);
        system->Update();
        glEndQuery(GL_SAMPLES_PASSED);
        GLuint samples = 0;
        glGetQueryObjectuiv(query, GL_QUERY_RESULT, &samples);
        glDeleteQueries(1, &query);
        picture.assign(Width * Height * 4, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, camera->renderTexture.GetFramebuffer());
        glReadPixels(0, 0, Width, Height, GL_RGBA, GL_UNSIGNED_BYTE, picture.data());
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return samples;
    };
    // The view spans x from -8.9 to 8.9; a column of the output is 0.28 units wide.
    const struct {
        const char* what;
        float x;
        float turnDegrees;
        float tintAlpha;
        bool hides;
    } cases[] = {
        {"over the left", -5.0f, 0.0f, 1.0f, true},
        {"over the right", 6.0f, 0.0f, 1.0f, true},
        {"a little see-through", -5.0f, 0.0f, 0.99f, false},
        {"turned a little", -5.0f, 1.0f, 1.0f, false},
        {"in the middle, over neither side", 0.0f, 0.0f, 1.0f, false},
    };
    DrawFrame();
    for (const auto& testCase : cases) {
        sheetPlace.SetPosition({testCase.x, 0.0f});
        sheetPlace.SetRotation(testCase.turnDegrees);
        sheet.material.SetProperty<Color>("Color", Color(0, 0, 0, testCase.tintAlpha));
        std::vector<unsigned char> seen;
        std::vector<unsigned char> whole;
        const GLuint hiddenSamples = frame(-5.0f, seen);
        const GLuint allSamples = frame(3.0f, whole);
        EXPECT_EQ(seen, whole) << testCase.what;
        // More than half the sheet's 35 columns of the world's 36 rows are left out.
        if (testCase.hides) {
            EXPECT_LT(hiddenSamples + 18u * Height, allSamples) << testCase.what;
        } else {
            EXPECT_EQ(hiddenSamples, allSamples) << testCase.what;
        }
    }

    // Over the whole view, the world is not drawn at all: only the sheet's samples pass.
    sheetPlace.SetPosition({0.0f, 0.0f});
    sheetPlace.SetRotation(0.0f);
    sheetPlace.SetScale({24.0f, 16.0f});
    sheet.material.SetProperty<Color>("Color", Color(0, 0, 0, 1));
    std::vector<unsigned char> covered;
    std::vector<unsigned char> coveredWhole;
    EXPECT_EQ(frame(-5.0f, covered), static_cast<GLuint>(Width * Height));
    frame(3.0f, coveredWhole);
    EXPECT_EQ(covered, coveredWhole);
}

TEST_F(RenderSystemGLTest, VignetteDarkensTheCorners) {
    AddSprite({0, 0, 0}, {40, 40}, Color(1, 1, 1, 1));
    auto& effects = *world.AddComponent<PostProcessingComponent>(cameraEntity);
    ASSERT_NE(effects.AddPass(rttr::type::get<VignettePostProcessing>()), nullptr);
    DrawFrame();
    const glm::vec4 centre = PixelAt(Width / 2, Height / 2);
    const glm::vec4 corner = PixelAt(0, 0);
    EXPECT_GT(centre.r, 0.9f);
    EXPECT_LT(corner.r, centre.r - 0.1f);
}

TEST_F(RenderSystemGLTest, BloomBrightensAroundABrightSprite) {
    AddSprite({0, 0, 0}, {2, 2}, Color(4, 4, 4, 1));
    DrawFrame();
    const float without = PixelAtWorld(2.0f, 0).r;

    auto& effects = *world.AddComponent<PostProcessingComponent>(cameraEntity);
    ASSERT_NE(effects.AddPass(rttr::type::get<BloomPostProcessing>()), nullptr);
    GetMainCamera().ResetCache();  // an added component is found when the camera is resolved
    camera->renderTexture.Clear(glm::vec4(0.0f));
    system->Update();
    EXPECT_GT(PixelAtWorld(2.0f, 0).r, without + 0.05f);
}

// The editor draws one world through its scene view and its game view, at two sizes, every frame.
// Each size keeps its own targets - the layers, the passes' copies and blur targets - so once both
// views have drawn, later frames make and resize none, and both still show the world.
TEST_F(RenderSystemGLTest, TwoViewsOfDifferentSizesSpecifyNoStorageAfterTheirFirstFrame) {
    AddSprite({0, 0, 0}, {4, 4}, Color(1, 0, 0, 1));
    auto& effects = *world.AddComponent<PostProcessingComponent>(cameraEntity);
    ASSERT_NE(effects.AddPass(rttr::type::get<VignettePostProcessing>()), nullptr);
    ASSERT_NE(effects.AddPass(rttr::type::get<BloomPostProcessing>()), nullptr);
    Camera view;
    Position viewPosition;
    view.renderTexture.Resize(Width / 2 + 7, Height / 2 + 3);
    view.renderTexture.GenerateTexture();
    const auto frame = [&] {
        camera->renderTexture.Clear(glm::vec4(0.0f));
        view.renderTexture.Clear(glm::vec4(0.0f));
        DebugDraw::DrawLine({-3, 3, 0}, {3, 3, 0}, Color(1, 1, 0, 1));
        system->Update();
        system->RenderWithPostProcessing(view, viewPosition, effects);
        DebugDraw::Clear();
    };

    frame();
    const std::uint64_t afterFirstFrame = RenderTexture::GetStorageSpecificationCount();
    for (int later = 0; later < 5; ++later) frame();
    EXPECT_EQ(RenderTexture::GetStorageSpecificationCount(), afterFirstFrame);
    EXPECT_EQ(system->GetTargetSizeCount(), 2u);

    EXPECT_GT(PixelAtWorld(0, 0).r, 0.5f) << "the sprite in the camera's output";
    glm::vec4 centre(0.0f);
    glBindFramebuffer(GL_FRAMEBUFFER, view.renderTexture.GetFramebuffer());
    glReadPixels(view.renderTexture.GetWidth() / 2, view.renderTexture.GetHeight() / 2, 1, 1,
                 GL_RGBA, GL_FLOAT, &centre[0]);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    EXPECT_GT(centre.r, 0.5f) << "the sprite in the other view";
}

// A sprite whose alpha fades out over its width, drawn through the scene target and composited,
// must look as the same sprite drawn straight onto the output does: colour blended into an empty
// target and then blended again would darken the half-covered pixels into a dark fringe.
TEST_F(RenderSystemGLTest, SoftEdgeOverTheClearColourMatchesADirectDraw) {
    std::vector<unsigned char> ramp(64 * 4);
    for (int x = 0; x < 64; ++x) {
        ramp[x * 4 + 0] = 255;
        ramp[x * 4 + 1] = 200;
        ramp[x * 4 + 2] = 40;
        ramp[x * 4 + 3] = static_cast<unsigned char>(x * 255 / 63);
    }
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("soft-edge-" + std::to_string(getpid()) + ".png"))
                                 .string();
    ASSERT_NE(stbi_write_png(path.c_str(), 64, 1, 4, ramp.data(), 64 * 4), 0);
    Renderer& sprite = AddSprite({0, 0, 0}, {16, 8}, Color(1, 1, 1, 1), BlendMode::Transparent);
    sprite.material.SetTexture(0, TextureManager::GetTexture(path));
    std::filesystem::remove(path);

    const glm::vec4 clearColour(0.2f, 0.4f, 0.6f, 1.0f);
    system->Update();
    camera->renderTexture.Clear(clearColour);
    system->Update();

    // The same draw onto a target of the output's size holding the clear colour, with the
    // projection, view and model the frame left on the shader (the world holds this one sprite).
    RenderTexture direct;
    direct.Resize(Width, Height);
    direct.GenerateTexture();
    direct.Clear(clearColour);
    glViewport(0, 0, Width, Height);
    Graphics::DrawMesh(sprite.material, sprite.GetMesh(0), direct);

    float worst = 0.0f;
    for (int x = 0; x < Width; ++x) {
        const glm::vec4 composited = PixelAt(x, Height / 2);
        glm::vec4 expected;
        glBindFramebuffer(GL_FRAMEBUFFER, direct.GetFramebuffer());
        glReadPixels(x, Height / 2, 1, 1, GL_RGBA, GL_FLOAT, &expected[0]);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        for (int channel = 0; channel < 3; ++channel) {
            worst = std::max(worst, std::abs(composited[channel] - expected[channel]));
        }
    }
    direct.DeleteTexture();
    EXPECT_LT(worst, 2.5f / 255.0f);
}

// The world pass draws runs of alike sprites as one instanced draw each; the picture must be the
// one the sprites give drawn one at a time in the documented order (opaque ones by id, then the
// see-through ones from the lowest z, by id among equal z), exactly.
TEST_F(RenderSystemGLTest, BatchedSceneEqualsTheSceneDrawnOneSpriteAtATime) {
    constexpr int Size = 160;
    camera->renderTexture.Resize(Size, Size * Height / Width);
    struct Sprite {
        Entity entity;
        Renderer* renderer;
    };
    std::vector<Sprite> sprites;
    const auto add = [&](glm::vec3 position, glm::vec2 size, Color colour, BlendMode mode,
                         const char* shader = "unlit", const char* texture = "WhiteTexture") {
        Renderer& renderer = AddSprite(position, size, colour, mode);
        renderer.material.SetShader(shader);
        renderer.material.SetBlendMode(mode);
        renderer.material.SetProperty<Color>("Color", colour);
        renderer.material.SetTexture(0, TextureManager::GetTexture(texture));
        sprites.push_back(
            {*world.GetEntityManager().GetEntityList().GetEntities().rbegin(), &renderer});
    };
    // A row of opaque tinted sprites (one run), two textured dissolving enemies, a bright one.
    for (int i = 0; i < 5; ++i) {
        add({-7.0f + 2.5f * i, 2.5f, 0}, {2, 2}, Color(0.2f * i, 0.5f, 1 - 0.2f * i, 1),
            BlendMode::Opaque);
    }
    add({-4, -2, 0.5f}, {3, 3}, Color(1, 1, 1, 1), BlendMode::Opaque, "enemy", "ErrorTexture");
    add({-2, -2, -0.5f}, {3, 3}, Color(0.5f, 1, 0.5f, 1), BlendMode::Opaque, "enemy",
        "ErrorTexture");
    sprites.back().renderer->material.SetProperty("Cutoff", 0.5f);
    add({5, -2, 0}, {3, 3}, Color(3, 3, 3, 1), BlendMode::Opaque);
    // See-through sprites over them: several at one z in id order, others nearer and farther,
    // ids not in depth order, two textures and an additive one.
    add({-3, 1, 2}, {4, 4}, Color(1, 0, 0, 0.5f), BlendMode::Transparent);
    add({-1, 1, 1}, {4, 4}, Color(0, 1, 0, 0.5f), BlendMode::Transparent);
    add({1, 1, 1}, {4, 4}, Color(0, 0, 1, 0.5f), BlendMode::Transparent, "unlit", "ErrorTexture");
    add({3, 1, 1}, {4, 4}, Color(1, 1, 0, 0.5f), BlendMode::Transparent);
    add({0, -1, 3}, {6, 2}, Color(0.3f, 0.3f, 0.9f, 0.7f), BlendMode::Additive);
    add({2, -3, 1}, {4, 2}, Color(0.9f, 0.3f, 0.3f, 0.6f), BlendMode::Transparent);

    // The frame after sorts by the depths the first drawn frame built.
    DrawFrame();
    camera->renderTexture.Clear(glm::vec4(0.0f));
    system->Update();
    ASSERT_NO_FATAL_FAILURE(WritePng(camera->renderTexture, "render_batched.png"));
    const std::vector<glm::u8vec4> batched = ReadPixels(camera->renderTexture);

    // The reference: the same kind of target, each sprite drawn on its own with the projection
    // and view the frame left on the shaders.
    RenderTexture reference;
    reference.Resize(camera->renderTexture.GetWidth(), camera->renderTexture.GetHeight());
    reference.GenerateTexture();
    reference.Clear(glm::vec4(0.0f));
    glViewport(0, 0, reference.GetWidth(), reference.GetHeight());
    const auto isOpaque = [](const Sprite& sprite) {
        return sprite.renderer->material.GetBlendMode() == BlendMode::Opaque;
    };
    const auto depth = [&](const Sprite& sprite) {
        return world.GetComponent<LocalToWorldMatrix>(sprite.entity)->matrix[3][2];
    };
    std::vector<Sprite> order = sprites;
    std::stable_sort(order.begin(), order.end(), [&](const Sprite& a, const Sprite& b) {
        if (isOpaque(a) != isOpaque(b)) return isOpaque(a);
        return !isOpaque(a) && depth(a) < depth(b);
    });
    for (const Sprite& sprite : order) {
        const Graphics::Material& material = sprite.renderer->material;
        const GLuint program = material.GetShader()->program;
        const glm::mat4& model = world.GetComponent<LocalToWorldMatrix>(sprite.entity)->matrix;
        glDepthMask(isOpaque(sprite) ? GL_TRUE : GL_FALSE);
        glUseProgram(program);
        glUniformMatrix4fv(glGetUniformLocation(program, "Model"), 1, GL_FALSE, &model[0][0]);
        Graphics::DrawMesh(material, sprite.renderer->GetMesh(0), reference);
    }
    glDepthMask(GL_TRUE);
    ASSERT_NO_FATAL_FAILURE(WritePng(reference, "render_one_by_one.png"));
    const std::vector<glm::u8vec4> oneByOne = ReadPixels(reference);
    reference.DeleteTexture();

    std::size_t differing = 0;
    for (std::size_t i = 0; i < batched.size(); ++i) differing += batched[i] != oneByOne[i];
    EXPECT_EQ(differing, 0u) << "of " << batched.size() << " pixels";
}

// Renders a small scene of everything the system draws and writes it next to the test program,
// for a person to look at: sprites at several depths, see-through overlap, a particle emitter,
// interface elements, debug lines and a vignette.
TEST_F(RenderSystemGLTest, WritesASceneForInspection) {
    camera->renderTexture.Resize(320, 180);
    world.AddComponent<UICenter>(cameraEntity);
    AddSprite({-5, 0, 0}, {5, 5}, Color(0.8f, 0.2f, 0.2f, 1));
    AddSprite({-3, 1, 1}, {4, 4}, Color(0.2f, 0.4f, 0.9f, 0.6f), BlendMode::Transparent);
    AddSprite({4, -1, 0}, {3, 6}, Color(0.2f, 0.8f, 0.3f, 1));
    AddInterfaceElement({0, -4}, {12, 1}, Color(0.9f, 0.8f, 0.2f, 1));

    const Entity emitterEntity = world.CreateEntity();
    world.AddComponent<Position>(emitterEntity)->value = glm::vec3(2, 2, 2);
    auto& emitter = *world.AddComponent<ParticleSystemComponent>(emitterEntity);
    emitter.SetTemplate(ParticlePreset::Fire);
    emitter.emissionCount = 20.0f;
    emitter.renderer.material.SetShader("unlit_particles");
    for (int frame = 0; frame < 30; ++frame) {
        ParticleSystem::UpdateEmitter(emitter, *world.GetComponent<Position>(emitterEntity),
                                      1.0 / 30.0);
    }

    DebugDraw::DrawRect({4, -1, 3}, 3, 6, Color(1, 1, 1, 1));
    DebugDraw::DrawCircle({-5, 0}, 3, Color(1, 1, 0, 1));
    world.AddComponent<PostProcessingComponent>(cameraEntity)
        ->AddPass(rttr::type::get<VignettePostProcessing>());

    system->Update();
    // The layers are composited over what the output holds: a dark backdrop, as a window has.
    camera->renderTexture.Clear(glm::vec4(0.1f, 0.1f, 0.12f, 1.0f));
    system->Update();
    DebugDraw::Clear();

    ASSERT_NO_FATAL_FAILURE(WritePng(camera->renderTexture, "render_system_scene.png"));

    const glm::vec4 green = PixelAtWorld(4, -3);
    EXPECT_GT(green.g, 0.5f) << "the green sprite is in the picture";
    EXPECT_GT(green.g, green.r + 0.3f);
}

}  // namespace
