/*
 * Exercises spine animation support against a real window. It covers the AnimationManager
 * registry, which loads each named asset from assets/Animation/<name>/, and the Animation
 * component's state, skin, speed and copy behaviour. It also covers the AnimationSystem, which
 * advances each skeleton, poses it, and rebuilds the entity's Renderer mesh every frame. Each
 * fixture opens a window and the built-in meshes in SetUp, then unloads animations, meshes,
 * textures and the window in TearDown. The out-of-view fixture adds a RenderSystem and a camera to
 * check that a skeleton the camera cannot see is advanced but not posed until it is seen again.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Archetype.h"
#include "engine/core/FrameTime.h"
#include "engine/core/LocalToWorldMatrix.h"
#include "engine/core/Log.h"
#include "engine/core/Position.h"
#include "engine/core/Scale.h"
#include "engine/core/World.h"
#include "engine/graphics/Animation.h"
#include "engine/graphics/AnimationManager.h"
#include "engine/graphics/AnimationSystem.h"
#include "engine/graphics/BuildSkeletonMesh.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/MainCamera.h"
#include "engine/graphics/MeshManager.h"
#include "engine/graphics/RenderSystem.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/ShaderManager.h"
#include "engine/graphics/Texture.h"
#include "engine/graphics/TextureManager.h"
#include "engine/graphics/Window.h"
#include "support/GraphicsTestEnvironment.h"

namespace {

// Every case runs in its own process: the registry starts empty each time.
class AnimationGLTest : public ::testing::Test {
protected:
    // TakeLogText discards whatever window and mesh start-up logged, so each test reads only its
    // own lines.
    void SetUp() override {
        GraphicsTestEnvironment::GiveWayToOwnWindow();
        ASSERT_TRUE(Window::Create(320, 180, "Animation test"));
        MeshManager::CreateBuiltInMeshes();
        TakeLogText();
    }
    void TearDown() override {
        AnimationManager::UnloadAll();
        MeshManager::Clear();
        TextureManager::Shutdown();
        Window::Shutdown();
    }

    // Matches names by content with strcmp, since the list holds char pointers rather than
    // strings.
    static bool Listed(const char* name) {
        const std::vector<char*>& names = AnimationManager::GetAnimationNames();
        return std::any_of(names.begin(), names.end(),
                           [name](const char* each) { return std::strcmp(each, name) == 0; });
    }
};

TEST_F(AnimationGLTest, RegistryLoadsEachNameOnceFromItsFolder) {
    SpineAsset* raptor = AnimationManager::GetAnimation("raptor");
    // Both paths follow assets/Animation/<name>/<name> with the .atlas and .json extensions.
    EXPECT_EQ(raptor->atlasPath, "assets/Animation/raptor/raptor.atlas");
    EXPECT_EQ(raptor->skeletonPath, "assets/Animation/raptor/raptor.json");
    ASSERT_TRUE(raptor->skeletonData && raptor->atlas && raptor->animationStateData);
    EXPECT_FLOAT_EQ(raptor->animationStateData->getDefaultMix(), 0.25f);

    // The page's texture comes from the texture store's internal map, with its pixel size.
    const spine::AtlasPage& page = *raptor->atlas->getPages()[0];
    auto* texture = static_cast<Texture*>(page.getRendererObject());
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->GetName(), "assets/Animation/raptor/raptor.png");
    EXPECT_EQ(page.width, texture->GetWidth());

    // A second GetAnimation returns the same cached asset rather than loading again.
    EXPECT_EQ(AnimationManager::GetAnimation("raptor"), raptor);
    AnimationManager::LoadAnimation("raptor");
    EXPECT_FALSE(Listed("raptor"));  // loaded through GetAnimation first

    // Listing the folder adds each subfolder's name to the names list and loads its asset.
    AnimationManager::LoadAllAnimations();
    for (const char* name : {"Darkness", "Player", "MeleeEnemy", "CaptainEnemy", "Obelisk"}) {
        EXPECT_TRUE(Listed(name)) << name;
        EXPECT_NE(AnimationManager::GetAnimation(name)->skeletonData, nullptr) << name;
    }
    AnimationManager::UnloadAll();
    // UnloadAll empties the names list, and the next GetAnimation loads the asset afresh.
    EXPECT_TRUE(AnimationManager::GetAnimationNames().empty());
    // Graphics started again find every asset again.
    EXPECT_NE(AnimationManager::GetAnimation("raptor")->skeletonData, nullptr);
}

TEST_F(AnimationGLTest, MissingAssetsAndFolderAreLoggedOnce) {
    SpineAsset* missing = AnimationManager::GetAnimation("Nowhere");
    std::string log = TakeLogText();
    EXPECT_NE(log.find("Couldn't find a spine atlas at assets/Animation/Nowhere/Nowhere.atlas or "
                       "a spine skeleton at assets/Animation/Nowhere/Nowhere.json so this model "
                       "won't work"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("Might be folder and files name mismatch"), std::string::npos);
    EXPECT_EQ(missing->atlas, nullptr);
    // A failed load is still cached: asking again returns the same entry and logs nothing.
    EXPECT_EQ(AnimationManager::GetAnimation("Nowhere"), missing);
    EXPECT_EQ(TakeLogText(), "");

    const std::filesystem::path root = std::filesystem::current_path();
    const std::filesystem::path empty =
        std::filesystem::temp_directory_path() / ("no_assets_" + std::to_string(::getpid()));
    std::filesystem::create_directories(empty);
    // Asset paths are relative to the working directory, so an empty temporary directory leaves
    // assets/Animation impossible to list. The directory is changed back before the folder is
    // removed.
    std::filesystem::current_path(empty);
    AnimationManager::LoadAllAnimations();
    std::filesystem::current_path(root);
    std::filesystem::remove_all(empty);
    EXPECT_NE(TakeLogText().find("Couldn't list the animation folder assets/Animation"),
              std::string::npos);
    EXPECT_TRUE(AnimationManager::GetAnimationNames().empty());
}

// Bones that only skins use are posed as the skin says: nothing to warn about.
TEST_F(AnimationGLTest, ASkeletonWithSkinBoundBonesLoadsWithoutAWarning) {
    const std::filesystem::path root = std::filesystem::current_path();
    // The process id in the folder name keeps test processes running at the same time from sharing
    // a folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("skin_bones_" + std::to_string(::getpid()));
    const std::filesystem::path asset = folder / "assets/Animation/Extra";
    std::filesystem::create_directories(asset);
    std::filesystem::copy_file(root / "tests/data/skeleton/features.atlas", asset / "Extra.atlas");
    std::filesystem::copy_file(root / "tests/data/skeleton/features.png", asset / "features.png");
    // A minimal skeleton whose two child bones are marked skin-only. Loading it must log nothing
    // that mentions Extra.json.
    std::ofstream(asset / "Extra.json") << R"({ "bones": [ { "name": "root" },
        { "name": "cape", "parent": "root", "skin": true },
        { "name": "hood", "parent": "root", "skin": true } ] })";
    std::filesystem::current_path(folder);
    SpineAsset* extra = AnimationManager::GetAnimation("Extra");
    std::filesystem::current_path(root);
    std::filesystem::remove_all(folder);

    EXPECT_NE(extra->skeletonData, nullptr);
    const std::string log = TakeLogText();
    EXPECT_EQ(log.find("Extra.json"), std::string::npos) << log;
}

TEST_F(AnimationGLTest, DefaultsAndStateChanges) {
    Animation animation;
    EXPECT_EQ(animation.GetAnimationName(), "raptor");
    EXPECT_EQ(animation.GetStateName(), "");
    EXPECT_EQ(animation.GetSkinName(), "Default");
    EXPECT_TRUE(animation.IsPlaying());
    EXPECT_TRUE(animation.IsLooping());
    EXPECT_FLOAT_EQ(animation.GetSpeed(), 1.0f);
    ASSERT_NE(animation.GetSkeleton(), nullptr);
    EXPECT_EQ(animation.GetAnimationState()->getCurrent(0), nullptr);

    animation.SetStateName("walk");
    spine::TrackEntry* walking = animation.GetAnimationState()->getCurrent(0);
    ASSERT_NE(walking, nullptr);
    animation.GetAnimationState()->update(0.3f);
    // Setting the state that is already playing does not restart it, and an empty name leaves the
    // current entry alone, so the track time stays at 0.3.
    animation.SetStateName("walk");
    animation.SetStateName("");
    EXPECT_EQ(animation.GetAnimationState()->getCurrent(0), walking);
    EXPECT_FLOAT_EQ(walking->getTrackTime(), 0.3f);

    animation.SetLoop(false);
    EXPECT_FALSE(walking->getLoop());
    // SetLoop applies to the current entry; Restart sets its track time back to 0.
    animation.Restart();
    EXPECT_FLOAT_EQ(walking->getTrackTime(), 0.0f);

    animation.SetSpeed(2.0f);
    // At speed 2 the duration halves from 0.8 to 0.4, and the state runs twice as fast: after
    // Restart, update(0.1) gives a track time of 0.2.
    EXPECT_FLOAT_EQ(animation.GetStateDuration(), 0.4f);  // "walk" lasts 0.8 s
    animation.GetAnimationState()->update(0.1f);
    EXPECT_FLOAT_EQ(walking->getTrackTime(), 0.2f);

    // The old pose is applied first so that the idle entry that follows mixes from walking.
    animation.GetAnimationState()->apply(*animation.GetSkeleton());
    animation.SetStateName("idle");  // a new entry starts with the stored loop setting
    EXPECT_FALSE(animation.GetAnimationState()->getCurrent(0)->getLoop());
    EXPECT_EQ(animation.GetAnimationState()->getCurrent(0)->getMixingFrom(), walking);

    // SetAnimationName clears the track even when the name is unchanged. The stored state name is
    // then "idle", so setting "idle" again starts nothing.
    animation.SetAnimationName("raptor");
    EXPECT_EQ(animation.GetAnimationState()->getCurrent(0), nullptr);
    animation.SetStateName("idle");  // still the stored name: not started
    EXPECT_EQ(animation.GetAnimationState()->getCurrent(0), nullptr);

    EXPECT_EQ(animation.GetAnimationNames().size(), 2u);
    std::vector<const char*> skins{"stale"};
    // GetSkinNames replaces the vector's contents; "default" here is the skeleton's own skin name,
    // which differs from the component's "Default".
    animation.GetSkinNames(skins);
    ASSERT_EQ(skins.size(), 1u);
    EXPECT_STREQ(skins[0], "default");
}

// Worlds copy, load and reset animations all the time; the log tells only a skeleton changed.
TEST_F(AnimationGLTest, ASkeletonChangeIsLoggedOnceAndNothingElseIs) {
    // Counts the occurrences of the message, moving one character past each match so the next
    // search finds the following one.
    const auto changesLogged = [] {
        const std::string log = TakeLogText();
        int count = 0;
        for (std::size_t at = log.find("Changing animation state"); at != std::string::npos;
             at = log.find("Changing animation state", at + 1)) {
            ++count;
        }
        return count;
    };
    TakeLogText();
    Animation animation;
    Animation copy(animation);
    copy = animation;
    animation.SetAnimationName("raptor");
    // Construction, copy construction, copy assignment and re-setting the same skeleton name log
    // nothing.
    EXPECT_EQ(changesLogged(), 0) << "made, copied and given its own skeleton again";
    animation.SetAnimationName("MeleeEnemy");
    // Switching to another skeleton logs once at debug level, with the new name in brackets.
    EXPECT_NE(TakeLogText().find("[debug] [MeleeEnemy]Changing animation state"),
              std::string::npos);
    animation.SetAnimationName("MeleeEnemy");
    copy = animation;
    EXPECT_EQ(changesLogged(), 0);
}

TEST_F(AnimationGLTest, SkinsAndCopies) {
    Animation knight;
    knight.SetAnimationName("MeleeEnemy");
    knight.SetSkinName("Knight");
    EXPECT_EQ(knight.GetSkeleton()->getSkin()->getName(), "Knight");
    knight.SetStateName("run");
    knight.SetSpeed(0.5f);

    // The copy keeps the animation, state and skin names and the time scale, but has its own
    // skeleton and no track entry started yet.
    Animation copy(knight);
    EXPECT_EQ(copy.GetAnimationName(), "MeleeEnemy");
    EXPECT_EQ(copy.GetStateName(), "run");
    EXPECT_EQ(copy.GetSkeleton()->getSkin()->getName(), "Knight");
    EXPECT_NE(copy.GetSkeleton(), knight.GetSkeleton());
    EXPECT_EQ(copy.GetAnimationState()->getCurrent(0), nullptr);
    EXPECT_FLOAT_EQ(copy.GetAnimationState()->getTimeScale(), 0.5f);

    copy.SetSkinName("Queen");
    // An unknown skin logs an error and leaves the skeleton with no skin.
    EXPECT_EQ(copy.GetSkeleton()->getSkin(), nullptr);
    EXPECT_NE(TakeLogText().find("has no skin named Queen"), std::string::npos);
}

TEST_F(AnimationGLTest, BadNamesAndMissingSkeletonsAreLoggedNotFatal) {
    Animation animation;
    animation.SetStateName("walk");
    // An unknown state name is logged and the walk entry keeps playing, yet GetStateDuration then
    // returns 0.
    animation.SetStateName("fly");
    EXPECT_NE(TakeLogText().find("has no animation named fly"), std::string::npos);
    EXPECT_EQ(animation.GetAnimationState()->getCurrent(0)->getAnimation()->getName(), "walk");
    EXPECT_FLOAT_EQ(animation.GetStateDuration(), 0.0f);

    animation.SetStateName("walk");
    // A speed of 0 also gives a duration of 0.
    animation.SetSpeed(0.0f);
    EXPECT_FLOAT_EQ(animation.GetStateDuration(), 0.0f);

    spine::Skeleton* kept = animation.GetSkeleton();
    // An invalid animation name is logged as an error, and the previous skeleton is kept.
    animation.SetAnimationName("Nowhere");
    EXPECT_NE(TakeLogText().find("[error] Animation Nowhere is invalid"), std::string::npos);
    EXPECT_EQ(animation.GetSkeleton(), kept);

    // A copy of that component has no skeleton, so every call below must return quietly with empty
    // results.
    Animation orphan(animation);  // built from "Nowhere": no skeleton at all
    EXPECT_EQ(orphan.GetSkeleton(), nullptr);
    orphan.SetStateName("idle");
    orphan.SetSkinName("Knight");
    orphan.SetLoop(false);
    orphan.SetSpeed(2.0f);
    orphan.Play();
    orphan.Restart();
    EXPECT_FLOAT_EQ(orphan.GetStateDuration(), 0.0f);
    EXPECT_TRUE(orphan.GetAnimationNames().empty());
    std::vector<const char*> skins;
    orphan.GetSkinNames(skins);
    EXPECT_TRUE(skins.empty());
}

class AnimationSystemGLTest : public AnimationGLTest {
protected:
    void SetUp() override {
        AnimationGLTest::SetUp();
        // The Renderer starts on the shared built-in "unit_square" mesh in slot 0; the animation
        // system replaces it with a mesh of its own.
        world.GetSystemManager().AddSystem<Graphics::AnimationSystem>();
        entity = world.CreateEntity();
        animation = world.AddComponent<Animation>(entity);
        renderer = world.AddComponent<Renderer>(entity);
        renderer->SetMesh("unit_square", 0);
    }
    void Step(float seconds) {
        SetFrameTime(seconds);
        world.Update();
    }
    // Reads the local y of bone index 1, which is used to tell one pose from another.
    float BodyY() { return animation->GetSkeleton()->getBones()[1].y; }

    World world{"Animated"};
    Entity entity;
    Animation* animation = nullptr;
    Renderer* renderer = nullptr;
};

TEST_F(AnimationSystemGLTest, AdvancesPosesAndRebuildsTheMeshEveryFrame) {
    animation->SetStateName("walk");
    Step(0.0f);
    ASSERT_EQ(renderer->GetMeshCount(), 1u);
    Graphics::Mesh mesh = renderer->GetMesh(0);
    // After the first frame, slot 0 holds a unique mesh built from the skeleton rather than the
    // shared square.
    EXPECT_TRUE(mesh.IsUnique());
    std::vector<Graphics::Vertex> first = mesh.GetVertices();
    EXPECT_FALSE(first.empty());

    Step(0.2f);
    // Later frames rewrite the same buffers with new vertices, and the track time is the sum of
    // the frame times.
    EXPECT_TRUE(renderer->GetMesh(0).SharesBuffersWith(mesh));  // reused, not replaced
    std::vector<Graphics::Vertex> later = renderer->GetMesh(0).GetVertices();
    ASSERT_EQ(later.size(), first.size());
    EXPECT_NE(later[0].position, first[0].position);
    EXPECT_FLOAT_EQ(animation->GetAnimationState()->getCurrent(0)->getTrackTime(), 0.2f);
}

TEST_F(AnimationSystemGLTest, StoppedSkeletonsHoldTheirPoseWhileTimeRunsOn) {
    animation->SetStateName("walk");
    Step(0.2f);
    const float posed = BodyY();
    animation->Stop();
    Step(0.2f);
    EXPECT_FLOAT_EQ(BodyY(), posed);
    // Stop freezes the pose but not the clock: two steps of 0.2 s bring the track to 0.4.
    EXPECT_FLOAT_EQ(animation->GetAnimationState()->getCurrent(0)->getTrackTime(), 0.4f);

    animation->Play();
    // Play puts the bone back to its setup value, and the zero-length step then poses it at 0.4,
    // which differs from the pose held at 0.2.
    EXPECT_FLOAT_EQ(BodyY(), animation->GetSkeleton()->getData()->bones[1]->y);
    Step(0.0f);  // edit mode: no time passes, the pose is applied at the state's time
    EXPECT_FLOAT_EQ(animation->GetAnimationState()->getCurrent(0)->getTrackTime(), 0.4f);
    EXPECT_NE(BodyY(), posed);
}

// The material shows the last page texture of the pose; a texture put there in between frames is
// replaced at the next one.
TEST_F(AnimationSystemGLTest, MaterialShowsThePageTextureAfterEveryFrame) {
    ASSERT_TRUE(ShaderManager::LoadAllShaders());
    renderer->material.SetShader("unlit");
    const spine::AtlasPage& page = *AnimationManager::GetAnimation("raptor")->atlas->getPages()[0];
    const Texture& pageTexture = *static_cast<Texture*>(page.getRendererObject());
    Step(0.0f);
    EXPECT_EQ(renderer->material.GetTexture(0), pageTexture);

    // Given an ID one above the page texture's, so the comparison tells the two apart.
    const Texture other("other", "", pageTexture.GetID() + 1, 1, 1, 0, 0, 4);
    renderer->material.SetTexture(0, &other);
    Step(0.1f);
    EXPECT_EQ(renderer->material.GetTexture(0), pageTexture);
    ShaderManager::DeleteAllShaders();
}

// An archetype's Renderer holds a unique mesh once it has been drawn or read back from a file;
// every entity made from it copies that Renderer. Each skeleton must still draw into its own mesh.
TEST_F(AnimationSystemGLTest, EntitiesFromOneArchetypeEachDrawTheirOwnPose) {
    Archetype archetype;
    archetype.name = "Raptor";
    Renderer drawn;
    drawn.AddMesh();
    // Storing a Renderer that already holds a unique mesh copies that mesh into every instance
    // made from the archetype.
    archetype.Store(drawn);
    archetype.Store(Animation());
    const Entity walker = world.CreateEntityFromArchetype(archetype);
    const Entity idler = world.CreateEntityFromArchetype(archetype);
    world.GetComponent<Animation>(walker)->SetStateName("walk");
    Step(0.3f);

    Graphics::Mesh& walking = world.GetComponent<Renderer>(walker)->GetMesh(0);
    Graphics::Mesh& idling = world.GetComponent<Renderer>(idler)->GetMesh(0);
    // After one frame the two instances draw into separate buffers, and the walker's pose differs
    // from the idler's.
    EXPECT_FALSE(walking.SharesBuffersWith(idling));
    std::vector<Graphics::Vertex> walkingPose = walking.GetVertices();
    std::vector<Graphics::Vertex> idlingPose = idling.GetVertices();
    ASSERT_EQ(walkingPose.size(), idlingPose.size());
    EXPECT_NE(walkingPose[0].position, idlingPose[0].position);

    Step(0.1f);  // from then on each entity keeps reusing its own mesh
    EXPECT_TRUE(world.GetComponent<Renderer>(walker)->GetMesh(0).SharesBuffersWith(walking));
}

// A skeleton the camera cannot see is advanced but neither posed nor meshed; the frame that draws
// it again shows the pose of the time it has reached.
class AnimationOutOfViewGLTest : public AnimationSystemGLTest {
protected:
    void SetUp() override {
        AnimationSystemGLTest::SetUp();
        ASSERT_TRUE(ShaderManager::LoadAllShaders());
        // A camera entity at the origin lets the RenderSystem decide visibility; the animated
        // entity gets position, scale and a world matrix so it can be placed in view or out of it.
        world.GetSystemManager().AddSystem<Graphics::RenderSystem>();
        const Entity eye = world.CreateEntity();
        world.AddComponent<Position>(eye);
        world.AddComponent<Camera>(eye);
        world.AddComponent<Position>(entity);
        world.AddComponent<Scale>(entity);
        world.AddComponent<LocalToWorldMatrix>(entity);
        renderer->material.SetShader("unlit");
        animation->SetStateName("walk");
    }
    void TearDown() override {
        // Systems exit and the main camera is cleared before the shaders are deleted.
        world.GetSystemManager().ExitAll();
        GetMainCamera().Choose(nullptr);
        ShaderManager::DeleteAllShaders();
        AnimationSystemGLTest::TearDown();
    }
    void PlaceAt(float x) { world.GetComponent<Position>(entity)->value.x = x; }
    std::vector<Graphics::Vertex> Drawn() { return renderer->GetMesh(0).GetVertices(); }
    // The mesh of a skeleton of the same animation that has played for the time, posed in view.
    static std::vector<Graphics::Vertex> PoseAt(float seconds) {
        Animation reference;
        reference.SetStateName("walk");
        reference.GetAnimationState()->update(seconds);
        reference.Pose();
        Renderer drawn;
        BuildSkeletonMesh(reference, drawn);
        return drawn.GetMesh(0).GetVertices();
    }
    static void ExpectSamePose(const std::vector<Graphics::Vertex>& actual,
                               const std::vector<Graphics::Vertex>& expected) {
        ASSERT_EQ(actual.size(), expected.size());
        for (std::size_t i = 0; i < actual.size(); ++i) {
            // Compares only vertex positions, and stops at the first mismatch.
            ASSERT_EQ(actual[i].position, expected[i].position) << "vertex " << i;
        }
    }
};

TEST_F(AnimationOutOfViewGLTest, IsAdvancedUnseenAndDrawnAtItsTimeWhenSeenAgain) {
    // The skeleton is in view at 0.1 s, so it is drawn as posed at 0.1.
    Step(0.1f);
    ExpectSamePose(Drawn(), PoseAt(0.1f));
    PlaceAt(1000.0f);
    Step(0.1f);  // posed before the drawing left it out
    const std::vector<Graphics::Vertex> left = Drawn();
    // Out of view, the track reaches 0.4 while the mesh keeps the pose from 0.2, and the component
    // reports that its pose is behind.
    Step(0.2f);
    EXPECT_TRUE(animation->IsPoseBehind());
    EXPECT_FLOAT_EQ(animation->GetAnimationState()->getCurrent(0)->getTrackTime(), 0.4f);
    ExpectSamePose(Drawn(), left);

    PlaceAt(0.0f);
    // Back in view at 0.5 s, the drawn mesh shows the pose for 0.5 rather than the stale one.
    Step(0.1f);
    EXPECT_FALSE(animation->IsPoseBehind());
    ExpectSamePose(Drawn(), PoseAt(0.5f));
    Step(0.1f);  // in view again, the animation system poses it itself
    ExpectSamePose(Drawn(), PoseAt(0.6f));
}

}  // namespace
