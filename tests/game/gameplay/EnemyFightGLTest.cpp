#include <epoxy/gl.h>
// After epoxy, which must come before any GL header.
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Collider.h"
#include "engine/core/FrameTime.h"
#include "engine/core/Input.h"
#include "engine/core/InputAction.h"
#include "engine/core/Position.h"
#include "engine/core/Scale.h"
#include "engine/core/World.h"
#include "engine/graphics/Animation.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/MainCamera.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/TextureManager.h"
#include "engine/graphics/UICenter.h"
#include "engine/graphics/UITransform.h"
#include "game/gameplay/CaptainBehavior.h"
#include "game/gameplay/Destructible.h"
#include "game/gameplay/EnemyBehavior.h"
#include "game/gameplay/EnemyCollision.h"
#include "game/gameplay/Follower.h"
#include "game/gameplay/Health.h"
#include "game/gameplay/PlayerAttack.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/Velocity.h"
#include "support/GraphicsTestEnvironment.h"

namespace {

constexpr int Width = 480;
constexpr int Height = 270;
constexpr float kStep = 1.0f / 64.0f;
constexpr int AttackKey = GLFW_KEY_J;

// A small arena run by the level's systems from the shipped archetypes: the player facing right,
// a knight and a crate within reach of its light attack, and the knight's health bar. Stages are
// written next to the test program as PNGs for a person to look at.
class EnemyFightGLTest : public GraphicsTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(GraphicsTest::SetUp());
        SetTimeScale(1.0f);
        SetActionKey(Attack1, AttackKey);
        for (const char* system :
             {"BehaviorSystem", "LayerSystem", "CollisionSystem", "BehaviorPostCollisionSystem",
              "CollisionResolution", "EnemyCollision", "PlayerCollision", "CollisionCleanup",
              "AnimationSystem", "ParticleSystem", "RenderSystem"}) {
            world.GetSystemManager().AddSystem(system);
        }
        camera = world.CreateEntity();
        world.SetEntityName(camera, "Camera");
        Camera* view = world.AddComponent<Camera>(camera);
        view->orthographicSize = 16.0f;
        view->renderTexture.Resize(Width, Height);
        view->renderTexture.GenerateTexture();
        output = &view->renderTexture;
        world.AddComponent<Position>(camera)->value = {2.0f, 0.0f, 0.0f};
        world.AddComponent<UICenter>(camera);

        player = Spawn("Player", {0.0f, 0.0f, 0.0f});
        world.SetEntityName(player, "Player");
        world.GetComponent<Scale>(player)->value.x = -3.5f;  // facing right
    }

    void TearDown() override {
        HandleKeyEvent(AttackKey, GLFW_RELEASE, false);
        EndInputFrame();
        world.GetSystemManager().ExitAll();
        GetMainCamera().Choose(nullptr);
    }

    Entity Spawn(const std::string& archetype, glm::vec3 at) {
        const Entity entity = world.InstantiateArchetype(archetype);
        world.GetComponent<Position>(entity)->value = at;
        return entity;
    }

    void Frame() {
        output->Clear(glm::vec4(0.12f, 0.14f, 0.12f, 1.0f));
        SetFrameTime(kStep);
        world.Update();
        EndInputFrame();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
    void PressAttack() {
        HandleKeyEvent(AttackKey, GLFW_PRESS, true);
        Frame();
        HandleKeyEvent(AttackKey, GLFW_RELEASE, false);
    }
    // What one press of the attack key takes off an enemy, as the shipped player deals it.
    int AttackDamage() const {
        return static_cast<int>(world.GetComponent<PlayerAttack>(player)->lightAttackData.damage);
    }

    void WritePng(const std::string& name) const {
        std::vector<unsigned char> pixels(Width * Height * 3);
        glBindFramebuffer(GL_FRAMEBUFFER, output->GetFramebuffer());
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, Width, Height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        const auto folder = std::filesystem::read_symlink("/proc/self/exe").parent_path();
        const std::string path = (folder / ("enemy_fight_" + name + ".png")).string();
        ASSERT_TRUE(WriteBottomUpPng(path, Width, Height, 3, pixels.data())) << path;
    }

    World world{"Arena"};
    Entity camera;
    Entity player;
    RenderTexture* output = nullptr;
};

TEST_F(EnemyFightGLTest, PlayerBeatsAKnightAndBreaksACrate) {
    // The knight's box sits 2.3 below its position: level with the player's attack.
    const Entity knightEntity = Spawn("MeleeEnemy", {1.8f, 2.3f, 0.0f});
    world.SetEntityName(knightEntity, "Knight");
    EnemyBehavior* knight = world.GetComponent<EnemyBehavior>(knightEntity);
    // Three light attacks kill it.
    const int lightDamage = AttackDamage();
    knight->health = 3 * lightDamage;
    const Entity crate = Spawn("Crate", {1.8f, -1.2f, 0.0f});
    world.GetComponent<Destructible>(crate)->health = 20;
    const Entity bar = world.CreateEntity();
    UITransform* barTransform = world.AddComponent<UITransform>(bar);
    barTransform->SetPosition({0.0f, 4.0f});
    barTransform->SetScale({8.0f, 0.5f});
    Renderer* barRenderer = world.AddComponent<Renderer>(bar);
    barRenderer->material.SetShader("unlit");
    barRenderer->material.SetProperty("Color", Graphics::Color(0.85f, 0.1f, 0.1f, 1.0f));
    barRenderer->material.SetTexture(0, TextureManager::GetTexture("WhiteTexture"));
    barRenderer->SetMesh("unit_square", 0);
    Health* health = world.AddComponent<Health>(bar);
    health->target = "Knight";
    world.GetSystemManager().InitAll();
    Frames(2);
    WritePng("start");
    EXPECT_EQ(health->maxHealth, 3 * lightDamage);

    int attacks = 0;
    for (; attacks < 12 && knight->GetState() != EnemyBehavior::Death; ++attacks) {
        PressAttack();
        Frames(40);
        if (attacks == 0) WritePng("first_hit");
        if (attacks == 1) WritePng("second_hit");
    }
    EXPECT_EQ(knight->GetState(), EnemyBehavior::Death);
    EXPECT_LE(knight->health, 0);
    EXPECT_EQ(EnemyCollision::GetKillCount(world), 1);
    EXPECT_EQ(health->health, knight->health);
    // The crate stands in the reach of both fighters' swings: it is broken by now.
    EXPECT_EQ(world.GetComponent<Destructible>(crate), nullptr);
    Frames(64);
    WritePng("knight_dissolving");
    const PlayerController* controller = world.GetComponent<PlayerController>(player);
    EXPECT_GT(controller->health, 0);
    Frames(5 * 64);
    EXPECT_EQ(world.GetComponent<EnemyBehavior>(knightEntity), nullptr);
    EXPECT_EQ(EnemyCollision::GetKillCount(world), 1);
}

// A knight's shipped health bar rides over its head, placed as a level places it: a bar and its
// frame whose targets name the knight. The pictures show the bar full, after the player's blows
// (drained from the right as far as the knight's health fell), over the knight where it was moved,
// and gone with the dissolved knight.
TEST_F(EnemyFightGLTest, AKnightsHealthBarRidesOverItsHeadAndDrainsAsItIsHit) {
    const Entity knightEntity = Spawn("MeleeEnemy", {1.8f, 2.3f, 0.0f});
    world.SetEntityName(knightEntity, "Knight");
    EnemyBehavior* knight = world.GetComponent<EnemyBehavior>(knightEntity);
    // Enough for the two blows below to leave the knight alive, whatever the shipped damage.
    const int startHealth = 4 * AttackDamage();
    knight->health = startHealth;
    Health* bar = nullptr;
    for (const char* archetype : {"KnightHealthBarFrame", "KnightHealthBar"}) {
        const Entity entity = world.InstantiateArchetype(archetype);
        ASSERT_TRUE(entity.IsValid()) << archetype;
        world.GetComponent<Follower>(entity)->target = "Knight";
        if ((bar = world.GetComponent<Health>(entity))) bar->target = "Knight";
    }
    ASSERT_NE(bar, nullptr);
    world.GetSystemManager().InitAll();
    Frames(2);
    ASSERT_EQ(bar->maxHealth, startHealth);

    // The camera shows 16 units from top to bottom around (2, 0); pixel rows count up from the
    // bottom (the frame's lowest row is its bottom edge).
    const float pixelsPerUnit = Height / 16.0f;
    const auto column = [&](float x) { return (x - 2.0f) * pixelsPerUnit + Width / 2.0f; };
    struct Box {
        glm::ivec2 low{Width, Height}, high{-1, -1};
        bool Empty() const { return high.x < 0; }
        int Span() const { return high.x - low.x + 1; }
        float CentreX() const { return (low.x + high.x + 1) / 2.0f; }
    };
    // The bar's red fill and the dark frame around it; the knight's body is what is none of those,
    // nor the floor or the yellow stun spiral above the bar, in the knight's own columns.
    struct Picture {
        Box fill, frame, body;
    };
    const glm::u8vec4 floor = ReadTargetPixels(*output).front();
    const auto take = [&] {
        Picture picture;
        const Position* knightAt = world.GetComponent<Position>(knightEntity);
        const float knightColumn = knightAt ? column(knightAt->value.x) : -Width;
        const std::vector<glm::u8vec4> pixels = ReadTargetPixels(*output);
        for (int y = 0; y < Height; ++y) {
            for (int x = 0; x < Width; ++x) {
                const glm::u8vec4 pixel = pixels[static_cast<std::size_t>(y * Width + x)];
                Box* box = nullptr;
                if (pixel.r > 190 && pixel.g < 50 && pixel.b < 50) {
                    box = &picture.fill;
                } else if (glm::all(glm::lessThanEqual(
                               glm::abs(glm::ivec3(pixel) - glm::ivec3(20, 15, 13)),
                               glm::ivec3(3)))) {
                    box = &picture.frame;
                } else if (pixel != floor && std::abs(x - knightColumn) < 20.0f &&
                           !(pixel.r > 150 && pixel.g > 120 && pixel.b < 100) &&
                           pixel != glm::u8vec4(0, 255, 255, 255) &&
                           pixel != glm::u8vec4(0, 255, 0, 255)) {
                    box = &picture.body;
                }
                if (box == nullptr) continue;
                box->low = glm::min(box->low, glm::ivec2(x, y));
                box->high = glm::max(box->high, glm::ivec2(x, y));
            }
        }
        return picture;
    };
    // The frame sits centred over the knight, above its head and near it.
    const auto expectOverTheKnight = [&](const Picture& picture, const char* stage) {
        ASSERT_FALSE(picture.frame.Empty()) << stage;
        ASSERT_FALSE(picture.body.Empty()) << stage;
        const glm::vec3 at = world.GetComponent<Position>(knightEntity)->value;
        EXPECT_NEAR(picture.frame.CentreX(), column(at.x), 1.5f) << stage;
        EXPECT_GT(picture.frame.low.y, picture.body.high.y) << stage << ": the bar hides the head";
        EXPECT_LT(picture.frame.low.y - picture.body.high.y, 1.5f * pixelsPerUnit)
            << stage << ": the bar floats far above the head";
    };

    const Picture full = take();
    WritePng("knight_bar_full");
    expectOverTheKnight(full, "full");
    ASSERT_FALSE(full.fill.Empty());
    EXPECT_NEAR(full.fill.CentreX(), full.frame.CentreX(), 1.0f);

    for (int blows = 0; blows < 2; ++blows) {
        PressAttack();
        Frames(40);
    }
    ASSERT_LT(knight->health, startHealth) << "no blow landed";
    ASSERT_GT(knight->health, 0);
    const float ratio = knight->health / static_cast<float>(startHealth);
    // The knight fights back: the picture waits for the sparks of the player's hurt to fade, as
    // they would be taken for the bar's dark frame, and for the knight's swing to end, whose raised
    // blade rises over the bar.
    for (int i = 0; i < 10 * 64 && (std::abs(bar->GetShownFraction() - ratio) > 1e-4f ||
                                    world.GetEntityByName("PlayerHitParticles").IsValid() ||
                                    knight->GetState() == EnemyBehavior::Attack);
         ++i) {
        Frame();
    }
    const Picture hit = take();
    WritePng("knight_bar_hit");
    expectOverTheKnight(hit, "hit");
    EXPECT_NEAR(hit.fill.Span(), full.fill.Span() * ratio, 2.0f);
    // Drained from the right: the fill's left end keeps to the frame's.
    EXPECT_NEAR(hit.fill.low.x - hit.frame.low.x, full.fill.low.x - full.frame.low.x, 1.0f);

    world.GetComponent<Position>(knightEntity)->value = {8.0f, -1.5f, 0.0f};
    // Taken from the fight: a swing begun at the player would go on over the bar.
    knight->SetState(EnemyBehavior::Chase);
    Frames(2);
    const Picture moved = take();
    WritePng("knight_bar_moved");
    expectOverTheKnight(moved, "moved");
    EXPECT_GT(moved.frame.CentreX() - hit.frame.CentreX(), 3.0f * pixelsPerUnit);

    knight->health = 0;
    knight->SetState(EnemyBehavior::Death);
    for (int i = 0; i < 6 * 64 && world.GetComponent<EnemyBehavior>(knightEntity); ++i) Frame();
    ASSERT_EQ(world.GetComponent<EnemyBehavior>(knightEntity), nullptr);
    const Picture gone = take();
    WritePng("knight_bar_gone");
    EXPECT_TRUE(gone.fill.Empty());
    EXPECT_TRUE(gone.frame.Empty());
}

TEST_F(EnemyFightGLTest, CaptainFiresAProjectileAtThePlayer) {
    const Entity captainEntity = Spawn("CaptainEnemy", {14.0f, 2.3f, 0.0f});
    CaptainBehavior* captain = world.GetComponent<CaptainBehavior>(captainEntity);
    captain->rangedAttackFrequency = 0.25f;
    world.GetSystemManager().InitAll();
    int frames = 0;
    while (!captain->GetProjectile().IsValid() && frames < 200) {
        Frame();
        ++frames;
    }
    const Entity projectile = captain->GetProjectile();
    ASSERT_TRUE(projectile.IsValid());
    const float startX = world.GetComponent<Position>(projectile)->value.x;
    Frames(16);
    WritePng("captain_projectile");
    const Position* flying = world.GetComponent<Position>(projectile);
    ASSERT_NE(flying, nullptr);
    EXPECT_LT(flying->value.x, startX);  // toward the player on its left
    EXPECT_EQ(captain->health, 560);
}

// The shipped obelisk is hit and broken like a prop: its skeleton's page names it, so its sounds
// are the obelisk's.
TEST_F(EnemyFightGLTest, PlayerBreaksAnObelisk) {
    const Entity obelisk = Spawn("Obelisk", {2.2f, -0.5f, 0.0f});
    world.GetComponent<Destructible>(obelisk)->health = 20;
    world.GetSystemManager().InitAll();
    Frames(2);
    EXPECT_EQ(world.GetComponent<Renderer>(obelisk)->material.GetTexture(0).GetName(),
              "assets/Animation/Obelisk/Obelisk.png");
    for (int attacks = 0; attacks < 6 && world.GetComponent<Destructible>(obelisk); ++attacks) {
        PressAttack();
        Frames(40);
    }
    EXPECT_EQ(world.GetComponent<Destructible>(obelisk), nullptr) << "the obelisk still stands";
}

// The obelisk is struck wherever it is drawn: its hurt box holds every pixel of its body in every
// pose - the crystal bobbing at rest and swelling with its glow as it shoots - so a blow that lands
// on the picture lands on the obelisk.
TEST_F(EnemyFightGLTest, TheObelisksHurtBoxCoversItsDrawnBody) {
    const glm::vec3 at{2.0f, -5.0f, 0.0f};
    const Entity obelisk = Spawn("Obelisk", at);
    world.GetComponent<Position>(player)->value = {40.0f, 40.0f, 0.0f};  // out of sight and range
    world.GetSystemManager().InitAll();
    Frames(2);
    // The camera looks at (2, 0) with 16 units over the height: one unit is Height / 16 pixels.
    const float pixelsPerUnit = Height / 16.0f;
    glm::vec2 low(INFINITY), high(-INFINITY);
    const auto measure = [&] {
        const std::vector<glm::u8vec4> pixels = ReadTargetPixels(*output);
        for (int y = 0; y < Height; ++y) {
            for (int x = 0; x < Width; ++x) {
                const glm::u8vec4 pixel = pixels[static_cast<std::size_t>(y * Width + x)];
                // Every colour of the obelisk has more red than the floor; the editor form's
                // outlines of colliders (cyan and green) have none.
                if (pixel.r < 50) continue;
                const glm::vec2 point{2.0f + (x + 0.5f - Width / 2.0f) / pixelsPerUnit,
                                      (y + 0.5f - Height / 2.0f) / pixelsPerUnit};
                low = glm::min(low, point);
                high = glm::max(high, point);
            }
        }
    };
    Animation* animation = world.GetComponent<Animation>(obelisk);
    for (const char* pose : {"idle", "Attack"}) {
        animation->SetStateName(pose);
        for (int frame = 0; frame < 96; frame += 4) {
            Frames(4);
            measure();
        }
    }
    WritePng("obelisk");
    ASSERT_LT(low.x, high.x) << "nothing drawn";
    const Collider* hurtBox = world.GetComponent<Collider>(obelisk);
    const glm::vec2 centre = glm::vec2(at) + hurtBox->offset;
    const glm::vec2 half = 0.5f * hurtBox->size;
    const float pixel = 1.0f / pixelsPerUnit;
    EXPECT_LE(centre.x - half.x, low.x + pixel) << "drawn from x " << low.x << " to " << high.x;
    EXPECT_GE(centre.x + half.x, high.x - pixel) << "drawn from x " << low.x << " to " << high.x;
    EXPECT_LE(centre.y - half.y, low.y + pixel) << "drawn from y " << low.y << " to " << high.y;
    EXPECT_GE(centre.y + half.y, high.y - pixel) << "drawn from y " << low.y << " to " << high.y;
}

// A dead knight lies where it fell until its dissolve takes it, and its shadow lies under it for as
// long: two seconds after its death both still show, and the shadow goes as the dissolve takes the
// last half of it.
TEST_F(EnemyFightGLTest, ADeadKnightsShadowGoesWithItsBody) {
    const Entity knightEntity = Spawn("MeleeEnemy", {2.0f, 0.0f, 0.0f});
    EnemyBehavior* knight = world.GetComponent<EnemyBehavior>(knightEntity);
    world.GetComponent<Position>(player)->value = {-10.0f, -6.0f, 0.0f};
    world.GetSystemManager().InitAll();
    Frames(2);
    const glm::u8vec4 floor = ReadTargetPixels(*output).front();
    // Pixels of the body and its shadow, standing or lying where it stood: right of the player,
    // neither floor nor the editor's collider lines.
    const auto bodyPixels = [&] {
        int count = 0;
        const std::vector<glm::u8vec4> pixels = ReadTargetPixels(*output);
        for (int y = 0; y < Height; ++y) {
            for (int x = Width / 4; x < Width; ++x) {
                const glm::u8vec4 pixel = pixels[static_cast<std::size_t>(y * Width + x)];
                if (pixel != floor && pixel != glm::u8vec4(0, 255, 255, 255) &&
                    pixel != glm::u8vec4(0, 255, 0, 255)) {
                    ++count;
                }
            }
        }
        return count;
    };
    const int alive = bodyPixels();
    ASSERT_GT(alive, 200) << "no knight drawn";
    knight->health = 0;
    knight->SetState(EnemyBehavior::Death);
    Frames(2 * 64);
    WritePng("knight_lying_dead");
    const int lying = bodyPixels();
    EXPECT_GT(lying, alive / 2) << "the body is gone two seconds after the death";
    EXPECT_TRUE(world.GetEntityByName("EnemyShadow").IsValid());
    Frames(64 + 33);  // 0.48 seconds of dissolve left: about half the body is gone
    EXPECT_FALSE(world.GetEntityByName("EnemyShadow").IsValid()) << "the shadow outlasts the body";
    EXPECT_LT(bodyPixels(), lying) << "the dissolve took nothing of the body";
}

// The captain dissolves after its death: its shader has the "Cutoff" its death step lowers.
TEST_F(EnemyFightGLTest, TheCaptainsCorpseDissolves) {
    const Entity captainEntity = Spawn("CaptainEnemy", {2.5f, 3.0f, 0.0f});
    CaptainBehavior* captain = world.GetComponent<CaptainBehavior>(captainEntity);
    world.GetSystemManager().InitAll();
    Frames(2);
    captain->health = 1;
    PressAttack();
    for (int i = 0; i < 6 * 64 && captain->GetState() != CaptainBehavior::Death; ++i) Frame();
    ASSERT_EQ(captain->GetState(), CaptainBehavior::Death);
    Frames(static_cast<int>(3.5f * 64));
    const auto cutoff = world.GetComponent<Renderer>(captainEntity)->material.GetProperty("Cutoff");
    ASSERT_NE(cutoff, nullptr) << "the captain's shader cannot dissolve it";
    EXPECT_LT(cutoff->GetValue().get_value<float>(), 1.0f);
    WritePng("captain_dissolving");
}

// The knight and the captain, each put into a state by its own number.
struct EnemyKind {
    const char* archetype;
    int stun;
    int death;
};

const EnemyKind kEnemyKinds[] = {
    {"MeleeEnemy", EnemyBehavior::Stun, EnemyBehavior::Death},
    {"CaptainEnemy", CaptainBehavior::Stun, CaptainBehavior::Death},
};

void SetEnemyState(World& world, Entity enemy, int state) {
    if (auto* knight = world.GetComponent<EnemyBehavior>(enemy)) {
        knight->health = state == EnemyBehavior::Death ? 0 : knight->health;
        knight->SetState(state);
    }
    if (auto* captain = world.GetComponent<CaptainBehavior>(enemy)) {
        captain->health = state == CaptainBehavior::Death ? 0 : captain->health;
        captain->SetState(state);
    }
}

Graphics::Color TintOf(World& world, Entity entity) {
    const auto property = world.GetComponent<Renderer>(entity)->material.GetProperty("Color");
    return static_cast<Graphics::MaterialProperty<Graphics::Color>*>(property.get())->value;
}

// A corpse is not stunned: an enemy killed while stunned (by a pit, or a blow that throws it back)
// lies untinted.
TEST_F(EnemyFightGLTest, ACorpseLosesTheStunTint) {
    world.GetComponent<Position>(player)->value = {-10.0f, 0.0f, 0.0f};
    for (const EnemyKind& kind : kEnemyKinds) {
        const Entity enemy = Spawn(kind.archetype, {4.0f, 2.0f, 0.0f});
        world.GetSystemManager().InitAll();
        Frame();
        SetEnemyState(world, enemy, kind.stun);
        EXPECT_LT(TintOf(world, enemy).g, 1.0f) << kind.archetype << " shows no stun";
        SetEnemyState(world, enemy, kind.death);
        Frame();
        const Graphics::Color tint = TintOf(world, enemy);
        EXPECT_EQ(glm::vec4(tint.r, tint.g, tint.b, tint.a), glm::vec4(1.0f))
            << kind.archetype << "'s corpse keeps the stun tint";
        world.GetSystemManager().ExitAll();
        world.DestroyEntity(enemy);
        Frame();
    }
}

// Where the enemies' bodies are drawn: pixels bluer or redder than they are green, which the
// floor, the shadows and the editor form's collider outlines (green, cyan) are not.
bool IsBodyPixel(const glm::u8vec4& pixel) {
    return pixel.b > pixel.g || pixel.r > pixel.g;
}

// The camera looks at (2, 0) with 16 units over the height.
constexpr float kPixelsPerUnit = Height / 16.0f;
float WorldX(int column) {
    return 2.0f + (column + 0.5f - Width / 2.0f) / kPixelsPerUnit;
}
float WorldY(int row) {
    return (row + 0.5f - Height / 2.0f) / kPixelsPerUnit;
}

// A dying enemy falls away from the player that struck it; with a wall at its back it falls the
// other way, not across the wall into the next room.
TEST_F(EnemyFightGLTest, ADyingEnemyFallsClearOfAWallAtItsBack) {
    world.GetComponent<Position>(player)->value = {-6.0f, -3.0f, 0.0f};
    const float wallX = 3.5f;
    const Entity wall = world.CreateEntity();
    world.AddComponent<Position>(wall)->value = {wallX + 0.5f, 0.0f, 0.0f};
    world.AddComponent<Collider>(wall)->size = {1.0f, 20.0f};
    for (const EnemyKind& kind : kEnemyKinds) {
        // Its back to the wall, facing the player on its left.
        const Entity enemy = Spawn(kind.archetype, {1.5f, 0.0f, 0.0f});
        world.GetSystemManager().InitAll();
        Frame();
        SetEnemyState(world, enemy, kind.death);
        Frames(64);
        WritePng(std::string("fallen_") + kind.archetype);
        const std::vector<glm::u8vec4> pixels = ReadTargetPixels(*output);
        int left = 0;
        int beyond = 0;
        for (int y = 0; y < Height; ++y) {
            for (int x = 0; x < Width; ++x) {
                if (!IsBodyPixel(pixels[static_cast<std::size_t>(y * Width + x)])) continue;
                ++(WorldX(x) > wallX ? beyond : left);
            }
        }
        EXPECT_GT(left, 100) << kind.archetype << " is not drawn";
        EXPECT_EQ(beyond, 0) << kind.archetype << " fell across the wall";
        world.GetSystemManager().ExitAll();
        world.DestroyEntity(enemy);
        Frame();
    }
}

// The shadow lies under the feet in every animation: over the course of each animation of the
// knight and the captain, the lowest point the legs reach (standing, walking, swinging, hurt) stays
// at the middle of the shadow, and the body fallen in "die" lies across it.
TEST_F(EnemyFightGLTest, TheShadowStaysUnderTheFeetInEveryAnimation) {
    // Without a player the enemies leave their animations as they are set.
    world.SetEntityName(player, "Bystander");
    world.GetComponent<Position>(player)->value = {40.0f, 40.0f, 0.0f};
    const struct {
        const char* animation;
        bool fallen;  // measured lying, at its end
    } animations[] = {{"idle", false}, {"run", false},    {"attack", false},
                      {"hurt", false}, {"hurt 2", false}, {"die", true}};
    for (const EnemyKind& kind : kEnemyKinds) {
        const Entity enemy = Spawn(kind.archetype, {2.0f, 2.0f, 0.0f});
        world.GetSystemManager().InitAll();
        Frame();
        const Entity shadow = world.GetEntityByName("EnemyShadow");
        ASSERT_TRUE(shadow.IsValid());
        const glm::vec3 middle = world.GetComponent<Position>(shadow)->value;
        // The lowest and the highest body pixel in the feet's columns (under the soles, as far as
        // a stride takes them either way), from the shadow's middle.
        const float stride = 0.35f * world.GetComponent<Scale>(enemy)->value.y;
        const auto feetColumns = [&] {
            const std::vector<glm::u8vec4> pixels = ReadTargetPixels(*output);
            glm::vec2 reach(INFINITY, -INFINITY);
            for (int x = 0; x < Width; ++x) {
                if (std::fabs(WorldX(x) - middle.x) > stride) continue;
                for (int y = 0; y < Height; ++y) {
                    if (!IsBodyPixel(pixels[static_cast<std::size_t>(y * Width + x)])) continue;
                    reach = {std::min(reach.x, WorldY(y) - middle.y),
                             std::max(reach.y, WorldY(y) - middle.y)};
                }
            }
            return reach;
        };
        Animation* animation = world.GetComponent<Animation>(enemy);
        for (const auto& played : animations) {
            const std::string pose = std::string(kind.archetype) + " " + played.animation;
            animation->SetLoop(!played.fallen);
            animation->SetStateName(played.animation);
            // Its whole course (the longest lasts 1.2 s), a frame in four.
            for (int frame = 0; frame < 80; frame += 4) {
                Frames(4);
                if (played.fallen) continue;
                const float lowest = feetColumns().x;
                EXPECT_NEAR(lowest, 0.0f, 0.3f)
                    << pose << ": the feet reach " << lowest << " from the shadow's middle";
            }
            if (played.fallen) {
                const glm::vec2 lying = feetColumns();
                EXPECT_NEAR(0.5f * (lying.x + lying.y), 0.0f, 0.3f)
                    << pose << ": the body lies from " << lying.x << " to " << lying.y
                    << " about the shadow's middle";
            }
        }
        WritePng(std::string("shadow_") + kind.archetype);
        world.GetSystemManager().ExitAll();
        world.DestroyEntity(enemy);
        Frames(2);  // the enemy goes, then its companions
    }
}

}  // namespace

namespace {

// The shipped first level: each knight notices the player where the player fights it and comes
// all the way - near enough to swing, and its swings landing - rather than walking in
// place against a wall. The player stands still in the middle of the hall, within the hall
// knight's sight (its start lies beyond it, for a fair first few seconds), then just inside the
// east chamber's gap, then by its door.
TEST(EnemyLevelGLTest, LevelOneKnightsReachThePlayer) {
    ASSERT_NO_FATAL_FAILURE(GraphicsTestEnvironment::Start());
    SetTimeScale(1.0f);
    // The knights spread their chase targets at random: the seed a fresh process starts with
    // makes the run the same whatever earlier tests of the process drew.
    std::srand(1);
    World world("Level check");
    ASSERT_TRUE(world.LoadWorld("assets/Worlds/MurkvaleLevelOne.world"));
    world.GetSystemManager().InitAll();
    const Entity player = world.GetEntityByName("Player");
    ASSERT_TRUE(player.IsValid());
    auto* controller = world.GetComponent<PlayerController>(player);
    const struct {
        std::vector<const char*> knights;
        glm::vec2 playerAt;  // where the player waits
    } stages[] = {{{"Knight Hall"}, glm::vec2(-4.0f, -2.0f)},
                  {{"Knight Chamber"}, glm::vec2(4.0f, 0.0f)},
                  {{"Knight Pit"}, glm::vec2(11.0f, -7.5f)}};
    for (const auto& stage : stages) {
        glm::vec3& at = world.GetComponent<Position>(player)->value;
        at = {stage.playerAt.x, stage.playerAt.y, at.z};
        controller->health = 100;
        // A knight swings only once the swing would land: each must come that close.
        std::vector<bool> swung(stage.knights.size(), false);
        const auto reached = [&] {
            return controller->health < 100 &&
                   std::all_of(swung.begin(), swung.end(), [](bool done) { return done; });
        };
        for (int i = 0; i < 15 * 64 && !reached(); ++i) {
            SetFrameTime(kStep);
            world.Update();
            for (std::size_t k = 0; k < stage.knights.size(); ++k) {
                const auto* knight =
                    world.GetComponent<EnemyBehavior>(world.GetEntityByName(stage.knights[k]));
                ASSERT_NE(knight, nullptr) << stage.knights[k];
                swung[k] = swung[k] || knight->GetState() == EnemyBehavior::Attack;
            }
        }
        for (std::size_t k = 0; k < stage.knights.size(); ++k) {
            EXPECT_TRUE(swung[k]) << stage.knights[k] << " never came near enough to swing";
        }
        EXPECT_LT(controller->health, 100) << stage.knights[0] << " never hit the player";
    }
    world.GetSystemManager().ExitAll();
    GetMainCamera().Choose(nullptr);
}

}  // namespace
