#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/FrameTime.h"
#include "engine/core/Position.h"
#include "engine/core/Scale.h"
#include "engine/core/World.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/MainCamera.h"
#include "engine/graphics/RenderSystem.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/StillPicture.h"
#include "engine/graphics/TextureManager.h"
#include "engine/graphics/UICenter.h"
#include "engine/graphics/UITransform.h"
#include "support/GraphicsTestEnvironment.h"

namespace {

using Graphics::BlendMode;
using Graphics::Color;

constexpr int Width = 64;
constexpr int Height = 36;
const glm::vec4 FrameLoopBlack(0.0f, 0.0f, 0.0f, 1.0f);

// A paused level in small: sprites under a darkening see-through backdrop and a menu page, drawn
// with the world's clock stopped and still pictures kept, as in the game.
// The cases of a table reach the fixture through a reference to it: its members are public.
class StillPictureGLTest : public GraphicsTest {
public:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(GraphicsTest::SetUp());
        keptBefore = Graphics::StillPicture::IsEnabled();
        scaleBefore = static_cast<float>(GetTimeScale());
        Graphics::StillPicture::SetEnabled(true);
        SetTimeScale(0.0f);
        system = std::make_unique<Graphics::RenderSystem>(world.GetEntityManager().GetEntityList(),
                                                          world);
        const Entity cameraEntity = world.CreateEntity();
        camera = world.AddComponent<Camera>(cameraEntity);
        cameraPosition = world.AddComponent<Position>(cameraEntity);
        world.AddComponent<UICenter>(cameraEntity);
        camera->renderTexture.Resize(Width, Height);
        camera->renderTexture.GenerateTexture();

        sprite = AddSprite({-3.0f, 1.0f, 0.0f}, Color(0.9f, 0.3f, 0.2f, 1.0f));
        spritePosition = lastPosition;
        AddSprite({3.0f, -1.0f, 0.0f}, Color(0.2f, 0.8f, 0.3f, 1.0f));
        AddElement({0.0f, 0.0f}, {18.0f, 10.2f}, 1.0f, Color(0.0f, 0.0f, 0.0f, 0.65f));
        page = AddElement({0.0f, 0.0f}, {4.0f, 5.0f}, 2.0f, Color(0.3f, 0.25f, 0.2f, 1.0f));
    }

    void TearDown() override {
        system->Exit();
        GetMainCamera().Choose(nullptr);
        SetTimeScale(scaleBefore);
        Graphics::StillPicture::SetEnabled(keptBefore);
    }

    Renderer* AddSprite(glm::vec3 position, Color colour) {
        const Entity entity = world.CreateEntity();
        lastPosition = world.AddComponent<Position>(entity);
        lastPosition->value = position;
        world.AddComponent<Scale>(entity)->value = glm::vec3(3.0f, 3.0f, 1.0f);
        return Paint(*world.AddComponent<Renderer>(entity), colour);
    }

    Renderer* AddElement(glm::vec2 position, glm::vec2 size, float order, Color colour) {
        const Entity entity = world.CreateEntity();
        UITransform& transform = *world.AddComponent<UITransform>(entity);
        transform.SetPosition(position);
        transform.SetScale(size);
        transform.SetRenderOrder(order);
        return Paint(*world.AddComponent<Renderer>(entity), colour);
    }

    static Renderer* Paint(Renderer& renderer, Color colour) {
        renderer.material.SetShader("unlit");
        renderer.material.SetBlendMode(colour.a < 1.0f ? BlendMode::Transparent
                                                       : BlendMode::Opaque);
        renderer.material.SetProperty<Color>("Color", colour);
        renderer.material.SetTexture(0, TextureManager::GetTexture("WhiteTexture"));
        renderer.SetMesh("unit_square", 0);
        return &renderer;
    }

    // A frame of the game's loop: the output cleared to black, then drawn.
    std::vector<glm::u8vec4> Frame(const glm::vec4& under = FrameLoopBlack) {
        camera->renderTexture.Clear(under);
        system->Update();
        return ReadPixels(camera->renderTexture);
    }

    // The frame drawn through, as with the clock running or pictures not kept.
    std::vector<glm::u8vec4> DrawnFrame() {
        Graphics::StillPicture::SetEnabled(false);
        std::vector<glm::u8vec4> pixels = Frame();
        Graphics::StillPicture::SetEnabled(true);
        return pixels;
    }

    World world{"Still"};
    std::unique_ptr<Graphics::RenderSystem> system;
    Camera* camera = nullptr;
    Position* cameraPosition = nullptr;
    Renderer* sprite = nullptr;
    Position* spritePosition = nullptr;
    Position* lastPosition = nullptr;
    Renderer* page = nullptr;
    bool keptBefore = false;
    float scaleBefore = 1.0f;
};

// Frames that draw the same show the kept copy of the picture, pixel for pixel: the copy is taken
// over the frame loop's black, so one shown over another colour still shows that black.
TEST_F(StillPictureGLTest, AStillFrameIsTheKeptPictureOfTheSameFrame) {
    Frame();  // the targets are made
    const std::vector<glm::u8vec4> drawn = Frame();
    Frame();  // drawn the same twice: kept
    EXPECT_EQ(Frame(), drawn);
    EXPECT_EQ(Frame(glm::vec4(0.0f, 0.0f, 1.0f, 1.0f)), drawn) << "the frame was drawn again";
    EXPECT_EQ(DrawnFrame(), drawn);
}

// Whatever changes while the clock stands still shows in the next frame as drawing it would show
// it: a frame shown from a stale picture would keep the old one.
TEST_F(StillPictureGLTest, AChangeShowsInTheNextFrameAsDrawn) {
    struct Case {
        const char* change;
        void (*apply)(StillPictureGLTest&);
    };
    const Case cases[] = {
        {"a page's colour (a button lit up)",
         [](StillPictureGLTest& test) {
             test.page->material.SetProperty<Color>("Color", Color(0.9f, 0.8f, 0.1f, 1.0f));
         }},
        {"a page's texture",
         [](StillPictureGLTest& test) {
             test.page->material.SetTexture(0, TextureManager::GetTexture("ErrorTexture"));
         }},
        {"a sprite moved", [](StillPictureGLTest& test) { test.spritePosition->value.x += 2.0f; }},
        {"a sprite faded",
         [](StillPictureGLTest& test) {
             test.sprite->material.SetBlendMode(BlendMode::Transparent);
             test.sprite->material.SetProperty<Color>("Color", Color(0.9f, 0.3f, 0.2f, 0.4f));
         }},
        {"a page opened",
         [](StillPictureGLTest& test) {
             test.AddElement({2.0f, 1.0f}, {2.0f, 1.0f}, 3.0f, Color(1.0f, 1.0f, 1.0f, 1.0f));
         }},
        {"the camera moved",
         [](StillPictureGLTest& test) { test.cameraPosition->value.y += 1.5f; }},
    };
    Frame();
    for (const Case& entry : cases) {
        Frame();
        const std::vector<glm::u8vec4> before = Frame();  // kept
        entry.apply(*this);
        const std::vector<glm::u8vec4> shown = Frame();
        EXPECT_NE(shown, before) << entry.change << " did not show";
        EXPECT_EQ(shown, DrawnFrame()) << entry.change;
    }
}

}  // namespace
