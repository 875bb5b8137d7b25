// GL comes from libepoxy alone, never from the system header GLFW would include.
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Collider.h"
#include "engine/core/FrameTime.h"
#include "engine/core/Input.h"
#include "engine/core/InputAction.h"
#include "engine/core/Position.h"
#include "engine/core/Scale.h"
#include "engine/core/World.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/DebugDraw.h"
#include "engine/graphics/MainCamera.h"
#include "engine/graphics/PostProcessingComponent.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/TextureManager.h"
#include "game/gameplay/Hazard.h"
#include "game/gameplay/ObeliskBehavior.h"
#include "game/gameplay/ObeliskBullet.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/Velocity.h"
#include "game/ui/DeathVignetteBehavior.h"
#include "game/ui/DeathVignettePostProcessing.h"
#include "game/ui/TransitionPostProcessing.h"
#include "support/GraphicsTestEnvironment.h"

namespace {

using Graphics::Color;

constexpr int kWidth = 320;
constexpr int kHeight = 180;
constexpr float kFrame = 1.0f / 30.0f;

// A small level played through the real systems by injected key input: the shipped "Player" and
// "Obelisk" archetypes, solid walls, a hazard and a camera carrying the transition and vignette
// passes. Each stage is rendered and written beside the test program as a PNG; world changes are
// recorded instead of loaded.
class PlayerSceneGLTest : public GraphicsTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(GraphicsTest::SetUp());
        SetTimeScale(1.0f);
        for (int action = 0; action < TotalKeys; ++action) SetActionKey(action, -1);
        SetActionKey(MoveRight, GLFW_KEY_D);
        SetActionKey(MoveLeft, GLFW_KEY_A);
        SetActionKey(MoveUp, GLFW_KEY_W);
        SetActionKey(MoveDown, GLFW_KEY_S);
        savedLoader = GetWorldHooks().load;
        GetWorldHooks().load = [this](World&, const std::string& path, std::string&) {
            changes.push_back(path);
            return false;
        };

        for (const char* system :
             {"BehaviorSystem", "CollisionSystem", "BehaviorPostCollisionSystem", "PlayerCollision",
              "CollisionCleanup", "AnimationSystem", "RenderSystem"}) {
            world.GetSystemManager().AddSystem(system);
        }
        MakeCamera();
        Block({0, 0, -5}, {60, 40}, Color(0.16f, 0.2f, 0.16f, 1), false);  // ground
        Block({9, 0, -1}, {1, 16}, Color(0.55f, 0.5f, 0.45f, 1), true);    // wall on the right
        Block({0, 8, -1}, {18, 1}, Color(0.55f, 0.5f, 0.45f, 1), true);    // wall above
        hazard = MakeHazard({7, -8, -1});
        player = world.InstantiateArchetype("Player");
        obelisk = world.InstantiateArchetype("Obelisk");
        world.GetComponent<Position>(obelisk)->value = {-9, -6, -0.5f};
        world.GetSystemManager().InitAll();
        Frame();  // the first frame makes the render targets
    }

    void TearDown() override {
        for (int key : {GLFW_KEY_D, GLFW_KEY_A, GLFW_KEY_W, GLFW_KEY_S}) Release(key);
        EndInputFrame();
        world.GetSystemManager().ExitAll();
        GetMainCamera().Choose(nullptr);
        GetWorldHooks().load = savedLoader;
    }

    void MakeCamera() {
        camera = world.CreateEntity();
        world.SetEntityName(camera, "Camera");
        world.AddComponent<Position>(camera)->value = {-2, -1, 0};
        Camera* view = world.AddComponent<Camera>(camera);
        view->orthographicSize = 24.0f;
        view->SetMainCamera(true);
        view->renderTexture.Resize(kWidth, kHeight);
        view->renderTexture.GenerateTexture();
        output = &view->renderTexture;
        auto* effects = world.AddComponent<PostProcessingComponent>(camera);
        effects->AddPass(rttr::type::get<TransitionPostProcessing>());
        vignettePass = static_cast<DeathVignettePostProcessing*>(
            effects->AddPass(rttr::type::get<DeathVignettePostProcessing>()));
        effects->AddUIPass(rttr::type::get<TransitionPostProcessing>());
        world.AddComponent<DeathVignetteBehavior>(camera);
    }

    Entity Block(glm::vec3 at, glm::vec2 size, Color colour, bool solid) {
        const Entity entity = world.CreateEntity();
        world.AddComponent<Position>(entity)->value = at;
        world.AddComponent<Scale>(entity)->value = glm::vec3(size, 1.0f);
        Paint(*world.AddComponent<Renderer>(entity), colour);
        if (solid) world.AddComponent<Collider>(entity)->size = size;
        return entity;
    }

    Entity MakeHazard(glm::vec3 at) {
        const Entity entity = Block(at, {1, 1}, Color(0.9f, 0.35f, 0.05f, 1), false);
        world.SetEntityName(entity, "Lava");
        Hazard* lava = world.AddComponent<Hazard>(entity);
        lava->damage = 25;
        world.GetComponent<Collider>(entity)->isTrigger = true;
        return entity;
    }

    static void Paint(Renderer& renderer, Color colour) {
        renderer.material.SetShader("unlit");
        renderer.material.SetProperty<Color>("Color", colour);
        renderer.material.SetTexture(0, TextureManager::GetTexture("WhiteTexture"));
        renderer.SetMesh("unit_square", 0);
    }

    static void Hold(int key) { HandleKeyEvent(key, GLFW_PRESS, true); }
    static void Release(int key) { HandleKeyEvent(key, GLFW_RELEASE, false); }

    // One frame as the editor's loop runs it: the world, the end of the input frame, and the
    // debug lines cleared for the next frame's boxes.
    void Frame() {
        SetFrameTime(kFrame);
        world.Update();
        EndInputFrame();
        DebugDraw::Clear();
    }
    // Runs frames for that many seconds, or until the condition holds.
    template <class Condition>
    void RunUntil(float seconds, Condition condition) {
        for (float passed = 0.0f; passed < seconds && !condition(); passed += kFrame) Frame();
    }
    void Run(float seconds) {
        RunUntil(seconds, [] { return false; });
    }

    void Snapshot(const std::string& name) {
        std::vector<unsigned char> pixels(kWidth * kHeight * 3);
        glBindFramebuffer(GL_FRAMEBUFFER, output->GetFramebuffer());
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, kWidth, kHeight, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        const auto folder = std::filesystem::read_symlink("/proc/self/exe").parent_path();
        const std::string path = (folder / ("player_scene_" + name + ".png")).string();
        ASSERT_TRUE(WriteBottomUpPng(path, kWidth, kHeight, 3, pixels.data())) << path;
    }

    int Bullets() {
        int count = 0;
        for (Entity entity : world.GetEntityManager().GetEntityList().GetEntities()) {
            if (world.GetComponent<ObeliskBullet>(entity) != nullptr) ++count;
        }
        return count;
    }
    PlayerController& Controller() { return *world.GetComponent<PlayerController>(player); }
    glm::vec3 PlayerAt() { return world.GetComponent<Position>(player)->value; }

    World world{"Scene"};
    Entity camera;
    Entity player;
    Entity obelisk;
    Entity hazard;
    RenderTexture* output = nullptr;
    DeathVignettePostProcessing* vignettePass = nullptr;
    std::vector<std::string> changes;

private:
    decltype(WorldHooks::load) savedLoader;
};

TEST_F(PlayerSceneGLTest, PlayerWalksIntoAWallTakesHazardDamageAndDiesIntoGameOver) {
    ASSERT_TRUE(player.IsValid());
    ASSERT_EQ(Controller().health, 100);
    Snapshot("0_start");

    // Right into the wall: stopped against its face (the player's box is 1.2 wide), still trying
    // to run.
    Hold(GLFW_KEY_D);
    Run(2.0f);
    const float wallFace = 9.0f - 0.5f;
    EXPECT_LT(PlayerAt().x + 0.6f, wallFace);
    EXPECT_GT(PlayerAt().x + 0.6f, wallFace - 0.01f);
    EXPECT_EQ(Controller().GetState(), PlayerState::Run);
    EXPECT_EQ(Controller().health, 100);
    Snapshot("1_wall");
    Release(GLFW_KEY_D);

    // Down into the lava: one hit of its damage on entering, none while standing in it.
    Hold(GLFW_KEY_S);
    RunUntil(2.0f, [this] { return Controller().GetState() == PlayerState::Hurt; });
    Release(GLFW_KEY_S);
    ASSERT_EQ(Controller().GetState(), PlayerState::Hurt);
    EXPECT_EQ(Controller().health, 75);
    Frame();
    Snapshot("2_hurt");
    Run(1.0f);
    EXPECT_EQ(Controller().health, 75);
    EXPECT_EQ(Controller().GetState(), PlayerState::Idle);

    // Left, out of the lava and into the obelisk's range: it cools down, then its bullet flies
    // at the player and costs its damage.
    Hold(GLFW_KEY_A);
    Run(0.5f);
    Release(GLFW_KEY_A);
    RunUntil(3.0f, [this] { return Bullets() > 0; });
    ASSERT_EQ(Bullets(), 1);
    Run(0.5f);
    Snapshot("3_bullet");
    RunUntil(3.0f, [this] { return Controller().GetState() == PlayerState::Hurt; });
    EXPECT_EQ(Controller().health, 65);
    Frame();
    EXPECT_EQ(Bullets(), 0);

    // Low health: the vignette pulses on the camera.
    Controller().health = 12;
    Run(0.5f);
    Snapshot("4_low_health");

    // Back down into the lava, which threw the player up out of it: the last hit kills, and the
    // death ends in the game-over world.
    Hold(GLFW_KEY_D);
    Hold(GLFW_KEY_S);
    RunUntil(1.0f, [this] { return Controller().GetState() == PlayerState::Death; });
    Release(GLFW_KEY_D);
    Release(GLFW_KEY_S);
    ASSERT_EQ(Controller().GetState(), PlayerState::Death);
    Run(0.75f);  // the death cooldown, then the circle closing
    EXPECT_TRUE(changes.empty());
    Snapshot("5_dying");
    RunUntil(3.0f, [this] { return !changes.empty(); });
    EXPECT_EQ(changes, std::vector<std::string>{"assets/Worlds/GameOver.world"});
    Snapshot("6_dead");
}

}  // namespace
