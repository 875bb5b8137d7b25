/*
 * Tests the editor's play mode, in which Play writes a snapshot of the edited world and Stop
 * restores it, while Pause, Step and Resume start and stop the frame clock. A walker behaviour
 * moves its entity one unit along x on each update and counts its Init calls, so a test can tell
 * whether play really ran. Each test compares the world's text before Play with the text after
 * Stop. The fixture adds the behaviour system and the walker, then resets the count.
 */
#include "apps/editor/AutoSave.h"
#include "apps/editor/EditorTestFixture.h"
#include "apps/editor/PendingAction.h"
#include "apps/editor/PlayMode.h"
#include "apps/editor/Popups.h"
#include "apps/editor/WorldDocument.h"
#include "engine/core/Behavior.h"
#include "engine/core/FrameTime.h"
#include "engine/core/Registration.h"

namespace {

// Walks its entity one unit a frame and counts its starts.
struct PlayModeWalker : Behavior {
    // Static, so it counts across every walker instance; the fixture zeroes it after adding the
    // walker, so any count comes from Play alone.
    static inline int initCalls = 0;
    void Init() override {
        ++initCalls;
        position = world->AddComponent<Position>(owner);
    }
    // Relies on Init having set position first.
    void Update() override { position->value.x += 1.0f; }
    Position* position = nullptr;
    RTTR_ENABLE(Behavior)
};

// Registers the walker under its name with the constructors the component store uses to create it.
RTTR_REGISTRATION {
    rttr::registration::class_<PlayModeWalker> walker("PlayModeWalker");
    AddComponentConstructors(walker);
}

class PlayModeTest : public EditorTest {
protected:
    PlayModeTest() {
        // Without this system no behaviour runs, so Init is never called and initCalls stays 0.
        EditorWorld().GetSystemManager().AddSystem("BehaviorSystem");
        const Entity walker = AddEntity("Walker", {1, 2, 3});
        EditorWorld().AddComponent<PlayModeWalker>(walker);
        PlayModeWalker::initCalls = 0;
    }
};

TEST_F(PlayModeTest, PlayPauseStepAndStopRestoreTheWorldByteForByte) {
    const std::string before = WorldText();
    ASSERT_TRUE(Editor::Play());
    EXPECT_TRUE(Editor::playMode);
    EXPECT_TRUE(IsTimeRunning());
    EXPECT_EQ(GetTimeScale(), 1.0);
    EXPECT_GT(PlayModeWalker::initCalls, 0);

    World& world = EditorWorld();
    world.Update();
    AddEntity("Spawned", {9, 9, 9});
    Editor::Pause();
    EXPECT_TRUE(Editor::paused);
    EXPECT_FALSE(IsTimeRunning());
    // A step lets time run for one update; EndStep must follow to pause again.
    Editor::Step();
    EXPECT_TRUE(Editor::stepPending);
    EXPECT_TRUE(IsTimeRunning());
    world.Update();
    Editor::EndStep();
    EXPECT_FALSE(Editor::stepPending);
    EXPECT_TRUE(Editor::paused);
    EXPECT_FALSE(IsTimeRunning());
    Editor::Resume();
    EXPECT_FALSE(Editor::paused);
    EXPECT_TRUE(IsTimeRunning());
    world.Update();
    // Proves play changed the world, so the equality after Stop shows a real restore.
    ASSERT_NE(WorldText(), before);

    Editor::Stop();
    EXPECT_FALSE(Editor::playMode);
    EXPECT_FALSE(Editor::paused);
    EXPECT_FALSE(IsTimeRunning());
    EXPECT_EQ(GetTimeScale(), 0.0);
    EXPECT_EQ(WorldText(), before);
}

TEST_F(PlayModeTest, SnapshotThatCannotBeWrittenRefusesToPlay) {
    // A directory where the temporary snapshot file goes makes the write fail.
    std::filesystem::create_directory(Editor::SnapshotPath() + ".tmp");
    // Stopped first, so the check below shows Play did not start the clock.
    SetTimeRunning(false);
    EXPECT_FALSE(Editor::Play());
    EXPECT_FALSE(Editor::playMode);
    EXPECT_FALSE(IsTimeRunning());
    EXPECT_EQ(PlayModeWalker::initCalls, 0);
    EXPECT_TRUE(Contains(TakeLogText(), "Play mode not started"));
}

TEST_F(PlayModeTest, StopOutsidePlayModeLeavesTheEditedWorld) {
    ASSERT_TRUE(Editor::Play());
    Editor::Stop();
    AddEntity("Edited after play", {0, 0, 0});
    const std::string edited = WorldText();
    // A second Stop outside play must not reload the snapshot, which would drop the edit.
    Editor::Stop();
    EXPECT_EQ(WorldText(), edited);
}

TEST_F(PlayModeTest, EditsWhilePlayingAreLostAndLeaveTheDirtyStateAsItWas) {
    for (const bool dirtyBefore : {false, true}) {
        Editor::dirty = dirtyBefore;
        ASSERT_TRUE(Editor::Play());
        AddEntity("Played edit", {0, 0, 0});
        // Marking dirty during play is ignored.
        Editor::MarkDirty();
        EXPECT_EQ(Editor::dirty, dirtyBefore);
        Editor::Stop();
        EXPECT_EQ(Editor::dirty, dirtyBefore);
        EXPECT_FALSE(EditorWorld().GetEntityByName("Played edit").IsValid());
        EXPECT_TRUE(EditorWorld().GetEntityByName("Walker").IsValid());
    }
    // Nothing of play mode waits for an autosave either.
    EXPECT_FALSE(Editor::changedSinceAutoSave);
}

// A close asked for while playing with unsaved edits: Save Changes saves the edited world, not
// the one being played, and then closes.
TEST_F(PlayModeTest, SaveChangesWhilePlayingSavesTheEditedWorldAndGoesOn) {
    ASSERT_TRUE(Editor::SaveAs("assets/Worlds/Keep.world"));
    AddEntity("Edit", {0, 0, 0});
    Editor::MarkDirty();
    const std::string edited = WorldText();
    ASSERT_TRUE(Editor::Play());
    EditorWorld().Update();
    AddEntity("Played", {0, 0, 0});

    bool closed = false;
    ASSERT_TRUE(Editor::RequestUnsavedChangesPopup([&closed] { return closed = true; }));
    // The popup must be drawn once before it can be answered.
    Frame();
    Editor::AnswerSaveChanges();
    EXPECT_TRUE(closed);
    EXPECT_FALSE(Editor::playMode);
    EXPECT_FALSE(Editor::unsavedChangesPopupOpen);
    EXPECT_FALSE(Editor::dirty);
    EXPECT_EQ(WorldText(), edited);
    // The edit is saved, without the played entity, and the walker stands where it was placed.
    EXPECT_EQ(ReadText("assets/Worlds/Keep.world"), edited);
}

}  // namespace
