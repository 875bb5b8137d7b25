#include <gtest/gtest.h>

#include <vector>

#include "engine/core/FrameTime.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/graphics/PostProcessingComponent.h"
#include "engine/graphics/WorldFile.h"
#include "game/ui/LoseTransitionState.h"
#include "game/ui/TransitionBehavior.h"
#include "game/ui/TransitionPostProcessing.h"
#include "support/TemporaryFolder.h"

namespace {

// A "Camera" entity with a transition pass in each list (or only the ones asked for) and the
// behaviour world running, stepped with hand-set frame times.
class TransitionScene {
public:
    explicit TransitionScene(bool scenePass = true, bool interfacePass = true) {
        world.GetSystemManager().AddSystem("BehaviorSystem");
        camera = world.CreateEntity();
        world.SetEntityName(camera, "Camera");
        const rttr::type pass = rttr::type::get<TransitionPostProcessing>();
        if (scenePass || interfacePass) {
            auto* effects = world.AddComponent<PostProcessingComponent>(camera);
            if (scenePass) scene = static_cast<TransitionPostProcessing*>(effects->AddPass(pass));
            if (interfacePass) {
                ui = static_cast<TransitionPostProcessing*>(effects->AddUIPass(pass));
            }
        }
        transition = world.AddComponent<TransitionBehavior>(camera);
    }
    ~TransitionScene() { SetTimeScale(1.0f); }

    // One world update after a frame of the given length; the scene pass's offset during it.
    float Frame(float seconds) {
        SetFrameTime(seconds);
        world.Update();
        return Offset();
    }
    // The offset of the scene pass, else of the interface pass; 0 without either.
    float Offset() const {
        if (scene != nullptr) return scene->transitionOffset;
        return ui != nullptr ? ui->transitionOffset : 0.0f;
    }

    World world{"Transitions"};
    Entity camera;
    TransitionPostProcessing* scene = nullptr;
    TransitionPostProcessing* ui = nullptr;
    TransitionBehavior* transition = nullptr;
};

struct MotionCase {
    const char* name;
    float duration, from, to, frame;
    std::vector<float> offsets;  // shown in the frames until the one after which it is done
};

// offset = (1 - t) from + t to with t = elapsed / duration x 2.2, taken before the frame's time is
// added: the first frame shows `from`, the last one is just short of t = 2.2.
TEST(TransitionBehaviorTest, OffsetsRunPastTheTargetAndFinishAfterTheDuration) {
    const MotionCase cases[] = {
        {"door out", 0.5f, 0.0f, 1.0f, 0.125f, {0.0f, 0.55f, 1.1f, 1.65f}},
        {"door in", 0.75f, 1.0f, 0.0f, 0.25f, {1.0f, 0.2667f, -0.4667f}},
        {"death", 1.5f, 1.0f, -1.0f, 0.5f, {1.0f, -0.4667f, -1.9333f}},
        {"lose", 1.5f, -1.0f, 1.0f, 0.75f, {-1.0f, 1.2f}},
        // The frame ends the motion before the offset reached `to`: it shows the end instead.
        {"frame longer than the motion", 0.5f, 0.0f, 1.0f, 2.0f, {2.2f}},
        // A motion of no length shows where it would have ended and is done at once.
        {"zero duration", 0.0f, 0.0f, 1.0f, 0.1f, {2.2f}},
        {"negative duration", -1.0f, 1.0f, -1.0f, 0.1f, {-3.4f}},
    };
    for (const MotionCase& c : cases) {
        TransitionScene scene;
        scene.transition->StartTransition(c.duration, c.from, c.to);
        EXPECT_EQ(scene.Offset(), c.from) << c.name << ": a start shows `from` at once";
        for (std::size_t frame = 0; frame < c.offsets.size(); ++frame) {
            EXPECT_FALSE(scene.transition->IsDone()) << c.name << " frame " << frame;
            EXPECT_NEAR(scene.Frame(c.frame), c.offsets[frame], 1e-4f) << c.name << " " << frame;
            EXPECT_EQ(scene.ui->transitionOffset, scene.scene->transitionOffset) << c.name;
        }
        EXPECT_TRUE(scene.transition->IsDone()) << c.name;
        const float last = scene.Offset();
        scene.Frame(c.frame);
        EXPECT_EQ(scene.Offset(), last) << c.name << ": the passes keep the last offset";
    }
}

TEST(TransitionBehaviorTest, SmallFramesEndCloseToTheOvershoot) {
    TransitionScene scene;
    scene.transition->StartTransition(0.5f, 0.0f, 1.0f);
    int frames = 0;
    while (!scene.transition->IsDone() && frames < 1000) {
        scene.Frame(1.0f / 128.0f);
        ++frames;
    }
    EXPECT_EQ(frames, 64);
    EXPECT_NEAR(scene.Offset(), 2.2f, 0.05f);
    EXPECT_LT(scene.Offset(), 2.2f);
}

TEST(TransitionBehaviorTest, ASecondStartRestartsFromItsNewFrom) {
    TransitionScene scene;
    scene.transition->StartTransition(0.5f, 0.0f, 1.0f);
    scene.Frame(0.25f);
    scene.Frame(0.25f);
    ASSERT_TRUE(scene.transition->IsDone());

    scene.transition->StartDeathTransition(1.0f, 1.0f, -1.0f);
    EXPECT_FALSE(scene.transition->IsDone());
    EXPECT_EQ(scene.Frame(0.5f), 1.0f);
    scene.transition->StartTransition(1.0f, 0.5f, 0.0f);
    EXPECT_EQ(scene.Frame(0.5f), 0.5f) << "the running motion is replaced";
    EXPECT_NEAR(scene.Frame(0.5f), 0.5f - 1.1f * 0.5f, 1e-5f);
    EXPECT_TRUE(scene.transition->IsDone());
}

// Pausing is a time scale of 0: the motion stands still and a caller waiting for it waits.
TEST(TransitionBehaviorTest, PausedTransitionNeverCompletes) {
    TransitionScene scene;
    scene.transition->StartTransition(0.5f, 0.0f, 1.0f);
    scene.Frame(0.125f);
    scene.Frame(0.125f);
    SetTimeScale(0.0f);
    for (int frame = 0; frame < 100; ++frame) scene.Frame(0.125f);
    EXPECT_FALSE(scene.transition->IsDone());
    EXPECT_NEAR(scene.Offset(), 1.1f, 1e-5f);
    SetTimeScale(1.0f);
    scene.Frame(0.125f);
    scene.Frame(0.125f);
    EXPECT_TRUE(scene.transition->IsDone());
}

struct MissingPassCase {
    const char* name;
    bool scenePass, interfacePass;
};

// A door or a death waits for the done flag: a camera lacking a pass must not stall it. The pass
// that is there still moves.
TEST(TransitionBehaviorTest, MissingPassesStillFinish) {
    const MissingPassCase cases[] = {
        {"no interface pass", true, false},
        {"no scene pass", false, true},
        {"no post-processing at all", false, false},
    };
    for (const MissingPassCase& c : cases) {
        TransitionScene scene(c.scenePass, c.interfacePass);
        scene.transition->StartTransition(0.5f, 0.0f, 1.0f);
        scene.Frame(0.25f);
        const float moved = scene.Frame(0.25f);
        EXPECT_TRUE(scene.transition->IsDone()) << c.name;
        if (c.scenePass || c.interfacePass) {
            EXPECT_NEAR(moved, 1.1f, 1e-5f) << c.name;
        }
    }
}

// The passes are looked up at each start: a camera given its passes after the behaviour
// still transitions.
TEST(TransitionBehaviorTest, PassesAddedAfterTheBehaviourAreFoundAtTheStart) {
    TransitionScene scene(false, false);
    auto* effects = scene.world.AddComponent<PostProcessingComponent>(scene.camera);
    scene.scene = static_cast<TransitionPostProcessing*>(
        effects->AddPass(rttr::type::get<TransitionPostProcessing>()));
    scene.transition->StartTransition(0.5f, 0.0f, 1.0f);
    EXPECT_NEAR(scene.Frame(0.25f), 0.0f, 1e-6f);
    EXPECT_NEAR(scene.Frame(0.25f), 1.1f, 1e-5f);
}

// The editor may replace the camera's post-processing while a transition runs: the motion goes on
// in the new passes and never reaches the old ones.
TEST(TransitionBehaviorTest, ReplacedPassesTakeOverARunningMotion) {
    TransitionScene scene;
    scene.transition->StartTransition(0.5f, 0.0f, 1.0f);
    scene.Frame(0.125f);
    scene.world.RemoveComponent<PostProcessingComponent>(scene.camera);
    scene.scene = nullptr;  // both passes went with the component
    scene.ui = nullptr;
    scene.Frame(0.125f);
    ASSERT_EQ(scene.world.GetComponent<PostProcessingComponent>(scene.camera), nullptr);

    auto* effects = scene.world.AddComponent<PostProcessingComponent>(scene.camera);
    scene.scene = static_cast<TransitionPostProcessing*>(
        effects->AddPass(rttr::type::get<TransitionPostProcessing>()));
    EXPECT_NEAR(scene.Frame(0.125f), 1.1f, 1e-5f);
    EXPECT_NEAR(scene.Frame(0.125f), 1.65f, 1e-5f);
    EXPECT_TRUE(scene.transition->IsDone());
}

// A camera saved with its behaviour and a pass offset holds that offset until something starts a
// transition: a never-started behaviour has no motion to follow.
TEST(TransitionBehaviorTest, NeverStartedBehaviourFromAFileLeavesThePassesAlone) {
    TemporaryFolder folder;
    const std::string path = folder.File("camera.world");
    {
        TransitionScene saved;
        saved.scene->transitionOffset = 0.7f;
        saved.ui->transitionOffset = -0.3f;
        ASSERT_TRUE(SaveWorldFile(saved.world, path));
    }
    World world("Loaded");
    ASSERT_TRUE(world.LoadWorld(path));
    world.GetSystemManager().InitAll();
    const Entity camera = world.GetEntityByName("Camera");
    const auto* effects = world.GetComponent<PostProcessingComponent>(camera);
    ASSERT_NE(effects, nullptr);
    const TransitionPostProcessing* scenePass = effects->GetPass<TransitionPostProcessing>();
    const TransitionPostProcessing* uiPass = effects->GetUIPass<TransitionPostProcessing>();
    ASSERT_NE(scenePass, nullptr);
    ASSERT_NE(uiPass, nullptr);
    TransitionBehavior* transition = world.GetComponent<TransitionBehavior>(camera);
    ASSERT_NE(transition, nullptr);

    for (int frame = 0; frame < 3; ++frame) {
        SetFrameTime(0.1f);
        world.Update();
    }
    EXPECT_EQ(scenePass->transitionOffset, 0.7f);
    EXPECT_EQ(uiPass->transitionOffset, -0.3f);
    EXPECT_FALSE(transition->IsDone());

    transition->StartTransition(0.5f, 0.0f, 1.0f);
    EXPECT_EQ(scenePass->transitionOffset, 0.0f);
}

// The game-over world opens with the death transition from -1 to 1 over 1.5 seconds as soon as
// its behaviours start.
TEST(LoseTransitionStateTest, StartPlaysTheLoseTransitionOnTheCamera) {
    TransitionScene scene;
    scene.world.AddComponent<LoseTransitionState>(scene.world.CreateEntity());
    scene.world.GetSystemManager().InitAll();
    EXPECT_EQ(scene.Offset(), -1.0f);
    EXPECT_EQ(scene.Frame(0.75f), -1.0f);
    EXPECT_NEAR(scene.Frame(0.75f), 1.2f, 1e-5f);
    EXPECT_TRUE(scene.transition->IsDone());
}

// On a loaded machine the frame after the world's load can outlast the whole motion: the screen
// still opens, it does not stay black.
TEST(LoseTransitionStateTest, AFrameLongerThanTheMotionStillOpensTheScreen) {
    TransitionScene scene;
    scene.world.AddComponent<LoseTransitionState>(scene.world.CreateEntity());
    scene.world.GetSystemManager().InitAll();
    EXPECT_EQ(scene.Frame(0.02f), -1.0f);
    EXPECT_NEAR(scene.Frame(2.5f), 3.4f, 1e-5f);
    EXPECT_TRUE(scene.transition->IsDone());
    EXPECT_NEAR(scene.Frame(0.02f), 3.4f, 1e-5f);
}

// The game-over world is loaded under the fade-in that holds the world's time: the screen opens
// beneath it, so that the fade-in shows the game-over screen rather than a black one that only
// starts to open when the fade-in is over. A pause still stops it.
TEST(LoseTransitionStateTest, TheScreenOpensWhileTheFadeInHoldsTheWorldsTime) {
    TransitionScene scene;
    scene.world.AddComponent<LoseTransitionState>(scene.world.CreateEntity());
    scene.world.GetSystemManager().InitAll();
    SetGameTimeHeld(true);
    EXPECT_EQ(scene.Frame(0.5f), -1.0f);
    SetTimeScale(0.0f);
    EXPECT_NEAR(scene.Frame(0.5f), -1.0f + 2.0f * 2.2f / 3.0f, 1e-5f);
    SetTimeScale(1.0f);
    EXPECT_NEAR(scene.Frame(0.5f), -1.0f + 2.0f * 2.2f / 3.0f, 1e-5f);
    scene.Frame(0.5f);
    SetGameTimeHeld(false);
    EXPECT_TRUE(scene.transition->IsDone());
}

struct LoseCase {
    const char* name;
    const char* cameraName;
    bool withBehaviour;
};

TEST(LoseTransitionStateTest, WithoutCameraOrBehaviourNothingHappens) {
    const LoseCase cases[] = {
        {"no entity named Camera", "Main View", true},
        {"camera without a transition", "Camera", false},
    };
    for (const LoseCase& c : cases) {
        World world("Game Over");
        world.GetSystemManager().AddSystem("BehaviorSystem");
        const Entity camera = world.CreateEntity();
        world.SetEntityName(camera, c.cameraName);
        TransitionBehavior* transition =
            c.withBehaviour ? world.AddComponent<TransitionBehavior>(camera) : nullptr;
        world.AddComponent<LoseTransitionState>(world.CreateEntity());
        world.GetSystemManager().InitAll();
        SetFrameTime(2.0f);
        world.Update();
        if (transition != nullptr) {
            EXPECT_FALSE(transition->IsDone()) << c.name << ": nothing was started";
        }
    }
}

}  // namespace
