/*
 * Drives the Audio facade over the shipped banks on the null output and checks what is actually
 * rendered. It covers one-shots against loops held under a key built from path and suffix, refusal
 * of duplicate keys, logging when instances run short, volume clamping, mute, pausing the master
 * bus and the pause snapshot, and ClearAll. It also covers a missing or partly bad bank folder.
 * The helpers read the studio system directly, measuring loudness by RMS and counting live
 * instances per event. Tests call Audio::Update after a sound stops or ends and before counting
 * instances.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Audio.h"
#include "engine/core/Log.h"
#include "platform/audio/System.h"
#include "support/TextFiles.h"

namespace {

using namespace AudioStudio;

constexpr const char* kForest = "event:/SFX/Environment/Ambience/Forest";
constexpr const char* kKnightSteps = "event:/SFX/Enemy/Knight/Movement";
constexpr const char* kPlayerHurt = "event:/SFX/Player/Hurt";
// The forest loop is 2 s long: the RMS over one whole cycle does not depend on where it starts.
constexpr int kForestCycle = 2 * kMixRate;

// The buffer is interleaved stereo, frames * 2 floats, so kMixRate / 10 renders a tenth of a
// second. Rendering also advances playback, so later renders continue from where this one stopped.
std::vector<float> Render(int frames) {
    std::vector<float> out(static_cast<std::size_t>(frames) * 2);
    EXPECT_EQ(Audio::GetStudioSystem()->Render(out.data(), frames), Result::Ok);
    return out;
}

// The sum is kept in double so long buffers do not lose precision. An empty buffer gives 0 rather
// than dividing by zero. Tests compare against exactly 0.0 to mean true silence.
float Rms(const std::vector<float>& samples) {
    double sum = 0.0;
    for (float sample : samples) sum += static_cast<double>(sample) * sample;
    return samples.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / samples.size()));
}

// The volume starts at -1 so an unwritten value can never match a real volume in the range 0 to 4.
float MasterVolume() {
    Bus* master = nullptr;
    Audio::GetStudioSystem()->GetBus("bus:/", &master);
    float volume = -1.0f;
    master->GetVolume(&volume);
    return volume;
}

// The count starts at -1, so a count that was never written shows up as a mismatch rather than as
// zero.
int LiveInstances(const char* path) {
    EventDescription* description = nullptr;
    EXPECT_EQ(Audio::GetStudioSystem()->GetEvent(path, &description), Result::Ok) << path;
    int count = -1;
    description->GetInstanceCount(&count);
    return count;
}

// The shipped banks on the null output: nothing reaches a device, every frame is rendered here.
class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Audio::Init(OutputMode::Null));
        // The log written during Init is drained so each test reads only its own lines.
        TakeLogText();
    }
    void TearDown() override { Audio::Shutdown(); }
};

TEST_F(AudioTest, OneShotIsHeardThenFreedAndNeverHeld) {
    Audio::PlaySound(kPlayerHurt, false, "");
    EXPECT_TRUE(Contains(TakeLogText(), std::string(kPlayerHurt) + " played as oneshot"));
    EXPECT_GT(Rms(Render(kMixRate / 10)), 0.01f);
    // A one-shot is never stored under its path, so StopSound finds no key even while it is still
    // audible.
    EXPECT_FALSE(Audio::StopSound(kPlayerHurt));

    // A full second of rendering lets the short sound end, and Update then releases the instance,
    // so the count reaches zero.
    Render(kMixRate);
    Audio::Update();
    EXPECT_EQ(LiveInstances(kPlayerHurt), 0);
    EXPECT_EQ(Rms(Render(kMixRate / 10)), 0.0f);
}

TEST_F(AudioTest, LoopIsHeldUnderItsPathUntilStopped) {
    Audio::PlaySound(kForest, false, "");
    EXPECT_TRUE(Contains(TakeLogText(), std::string(kForest) + " added to instance list"));
    EXPECT_GT(Rms(Render(kForestCycle)), 0.01f);
    // Measuring a second whole cycle shows the loop did not end after one pass.
    EXPECT_GT(Rms(Render(kForestCycle)), 0.01f) << "still playing after a whole cycle";

    Audio::PlaySound(kForest, false, "");
    // Playing the same key while it is held is refused with this exact error line, and no second
    // instance is made.
    EXPECT_EQ(TakeLogText(), "[error] CANNOT PLAY SOUND WITH SAME NAME \n");
    EXPECT_EQ(LiveInstances(kForest), 1);

    EXPECT_TRUE(Audio::StopSound(kForest));
    // The first stop removes the key, so a second stop of the same path fails.
    EXPECT_FALSE(Audio::StopSound(kForest));
    // The output is silent at once, but the instance count is checked only after Update.
    EXPECT_EQ(Rms(Render(kMixRate / 10)), 0.0f);
    Audio::Update();
    EXPECT_EQ(LiveInstances(kForest), 0);

    Audio::PlaySound(kForest, false, "");
    EXPECT_EQ(LiveInstances(kForest), 1) << "plays again once stopped";
}

TEST_F(AudioTest, InstanceNamesAndSuffixesMakeTheKeys) {
    // The key is the path with the suffix appended, for example
    // "event:/SFX/Enemy/Knight/Movement7", so different suffixes let one event play twice.
    Audio::PlaySound(kKnightSteps, false, "7");
    Audio::PlaySound(kKnightSteps, false, "8");
    EXPECT_EQ(LiveInstances(kKnightSteps), 2);
    // A repeated name would otherwise start a loop that nothing could reach to stop.
    TakeLogText();
    Audio::PlaySound(kKnightSteps, false, "7");
    EXPECT_TRUE(Contains(TakeLogText(), "CANNOT PLAY SOUND WITH SAME NAME"));
    EXPECT_EQ(LiveInstances(kKnightSteps), 2);

    EXPECT_TRUE(Audio::StopSound(std::string(kKnightSteps) + "7"));
    Audio::Update();
    EXPECT_EQ(LiveInstances(kKnightSteps), 1);

    // Passing true gives each play a key of its own, so two bare-path plays are not refused, and
    // neither can be stopped by the bare path.
    Audio::PlaySound(kForest, true, "");
    Audio::PlaySound(kForest, true, "");
    EXPECT_EQ(LiveInstances(kForest), 2);
    EXPECT_FALSE(Audio::StopSound(kForest)) << "suffixed keys are not the bare path";
}

TEST_F(AudioTest, UnknownPathPlaysNothingAndLogsNothing) {
    Audio::PlaySound("event:/No/Such/Event", false, "");
    Audio::PlaySound("", false, "");
    EXPECT_EQ(TakeLogText(), "");
    EXPECT_EQ(Rms(Render(kMixRate / 10)), 0.0f);
}

TEST_F(AudioTest, FailedInstanceCreationNeitherPlaysNorHolds) {
    // Sixty-four forest instances use up what the studio will create. The next creation fails, the
    // failure goes to stdout as "FMOD_FAILED:8", and no key is kept for the failed event.
    for (int index = 0; index < 64; ++index) Audio::PlaySound(kForest, true, "");
    testing::internal::CaptureStdout();
    Audio::PlaySound(kKnightSteps, false, "");
    EXPECT_TRUE(Contains(testing::internal::GetCapturedStdout(), "FMOD_FAILED:8"));
    EXPECT_FALSE(Audio::StopSound(kKnightSteps));
    EXPECT_EQ(LiveInstances(kKnightSteps), 0);
}

std::size_t Occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    // The search resumes one character past each hit, so overlapping matches are counted too.
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// One line per event path while its shortage lasts, said again when a later shortage begins.
TEST_F(AudioTest, ShortageOfInstancesIsSaidOncePerEventPathWhileItLasts) {
    // Sixty-three unnamed loops plus one keyed "spare" fill the pool the same way, leaving exactly
    // one instance that can be freed later.
    for (int index = 0; index < 63; ++index) Audio::PlaySound(kForest, true, "");
    Audio::PlaySound(kForest, false, "spare");
    testing::internal::CaptureStdout();
    for (int index = 0; index < 500; ++index) {
        Audio::PlaySound(kKnightSteps, false, std::to_string(index));
        Audio::PlaySound(kPlayerHurt, false, "");
    }
    std::string said = testing::internal::GetCapturedStdout();
    // A thousand failed plays across two paths give only two failure lines, one naming each path.
    EXPECT_EQ(Occurrences(said, "FMOD_FAILED"), 2u) << said;
    EXPECT_EQ(Occurrences(said, std::string("for ") + kKnightSteps), 1u) << said;
    EXPECT_EQ(Occurrences(said, std::string("for ") + kPlayerHurt), 1u) << said;

    // Stopping the spare and running Update frees one slot, which ends the shortage. "fresh" then
    // succeeds and fills the pool again, so the next failure starts a new shortage that is
    // reported once more.
    ASSERT_TRUE(Audio::StopSound(std::string(kForest) + "spare"));
    Audio::Update();
    Audio::PlaySound(kKnightSteps, false, "fresh");
    EXPECT_EQ(LiveInstances(kKnightSteps), 1);
    testing::internal::CaptureStdout();
    for (int index = 0; index < 10; ++index) {
        Audio::PlaySound(kKnightSteps, false, "again" + std::to_string(index));
    }
    said = testing::internal::GetCapturedStdout();
    EXPECT_EQ(Occurrences(said, "FMOD_FAILED"), 1u) << said;
}

TEST_F(AudioTest, ChangeVolumeClampsToZeroAndFour) {
    struct Step {
        float delta;
        float volume;
        const char* log;
    };
    // Each delta is added to the master volume, which starts at 1 (1 + 0.5 = 1.5), and the result
    // is clamped to 0 to 4. Tracing it: 1.5 + 3 = 4.5 clamps to 4, then 4 - 3.75 = 0.25, then 0.25
    // - 0.25 = 0, then 0 - 1 clamps to 0. At the bounds the log uses the words "four" and "zero"
    // instead of the number.
    const Step steps[] = {
        {0.5f, 1.5f, "[debug] Sound set to 1.500000\n"},
        {3.0f, 4.0f, "[debug] Sound set to four \n"},
        {-3.75f, 0.25f, "[debug] Sound set to 0.250000\n"},
        {-0.25f, 0.0f, "[debug] Sound set to zero \n"},
        {-1.0f, 0.0f, "[debug] Sound set to zero \n"},
    };
    for (const Step& step : steps) {
        Audio::ChangeVolume(step.delta);
        EXPECT_EQ(MasterVolume(), step.volume) << step.log;
        EXPECT_EQ(TakeLogText(), step.log);
    }
    // A master volume of zero counts as sound being off.
    EXPECT_FALSE(Audio::IsSoundOn());
}

TEST_F(AudioTest, MuteAndUnmuteRestoreTheVolume) {
    Audio::ChangeVolume(0.5f);
    Audio::Mute();
    EXPECT_EQ(MasterVolume(), 0.0f);
    EXPECT_FALSE(Audio::IsSoundOn());
    Audio::Unmute();
    // Unmute restores the 1.5 saved when Mute ran, not the default of 1.
    EXPECT_EQ(MasterVolume(), 1.5f);
    EXPECT_TRUE(Audio::IsSoundOn());
    EXPECT_TRUE(Contains(TakeLogText(), "[debug] Volume muted \n[debug] Volume unmuted \n"));

    // A second mute saves the muted volume: unmuting then keeps the sound off.
    Audio::Mute();
    Audio::Mute();
    Audio::Unmute();
    EXPECT_EQ(MasterVolume(), 0.0f);
}

TEST_F(AudioTest, PausedMasterBusIsSilentAndResumesWhereItStopped) {
    Audio::PlaySound(kForest, false, "");
    // Half a second of the loop plays before the pause, so the instance has a known position.
    Render(kMixRate / 2);

    Audio::PauseMasterBus();
    // A paused master bus renders exact silence, and the loop does not advance while paused.
    EXPECT_EQ(Rms(Render(kMixRate)), 0.0f);
    Audio::ResumeMasterBus();
    // It goes on from half a second in: the same second a fresh instance plays after half a
    // second, not the one it would play had the pause let it run on.
    const std::vector<float> resumed = Render(kMixRate);
    Audio::StopSound(kForest);
    // A fresh instance rendered for half a second reaches the same position, so its next second
    // must match the resumed output sample for sample.
    Audio::PlaySound(kForest, false, "");
    Render(kMixRate / 2);
    EXPECT_EQ(resumed, Render(kMixRate)) << "the paused second was not skipped";
}

TEST_F(AudioTest, PauseSnapshotLowersTheLevelUntilStopped) {
    Audio::PlaySound(kForest, false, "");
    // Both levels are measured over a whole cycle, so the ratio does not depend on where in the
    // loop each measurement began.
    const float normal = Rms(Render(kForestCycle));
    Audio::PlayPauseSnapshot();
    const float paused = Rms(Render(kForestCycle));
    EXPECT_NEAR(paused / normal, 0.5f, 0.001f);  // the snapshot sets the ambience bus to 0.5

    // The snapshot is held under a key like a loop, so playing it a second time is refused as a
    // duplicate name.
    Audio::PlayPauseSnapshot();
    EXPECT_TRUE(Contains(TakeLogText(), "CANNOT PLAY SOUND WITH SAME NAME"));
    Audio::StopPauseSnapshot();
    // Stopping the snapshot brings the level back to the unpaused value within 0.0001.
    EXPECT_NEAR(Rms(Render(kForestCycle)), normal, 0.0001f);
}

TEST_F(AudioTest, ClearAllStopsEveryHeldInstanceAndKeepsTheVolume) {
    Audio::PlaySound(kForest, false, "");
    Audio::PlaySound(kKnightSteps, false, "3");
    Audio::PlayPauseSnapshot();
    Audio::ChangeVolume(-0.5f);
    TakeLogText();

    // ClearAll writes one info line and stops every held key, including the snapshot held as
    // "snapshot:/Pause_State". It leaves the master volume at the 0.5 that ChangeVolume(-0.5)
    // gave.
    Audio::ClearAll();
    EXPECT_EQ(TakeLogText(), "[info] ALL AUDIO CLEARED \n");
    EXPECT_EQ(MasterVolume(), 0.5f);
    EXPECT_EQ(Rms(Render(kMixRate / 10)), 0.0f);
    EXPECT_FALSE(Audio::StopSound(kForest));
    EXPECT_FALSE(Audio::StopSound(std::string(kKnightSteps) + "3"));
    EXPECT_FALSE(Audio::StopSound("snapshot:/Pause_State"));
    Audio::Update();
    EXPECT_EQ(LiveInstances(kForest) + LiveInstances(kKnightSteps), 0);
}

// Runs in a scratch folder so "assets/SFX" is whatever the test puts there.
class AudioFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The starting folder is saved so TearDown can return to it, and so the second test can
        // copy the shipped banks from it.
        previous = std::filesystem::current_path();
        // The folder name includes the process id so runs in separate processes do not share a
        // folder. It is removed first in case an earlier run left it behind.
        folder = std::filesystem::temp_directory_path() /
                 ("wyrm_audio_folder_" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        std::filesystem::current_path(folder);
    }
    void TearDown() override {
        // Audio is shut down before the working folder changes back and the scratch folder is
        // deleted.
        Audio::Shutdown();
        std::filesystem::current_path(previous);
        std::filesystem::remove_all(folder);
    }

    std::filesystem::path previous;
    std::filesystem::path folder;
};

TEST_F(AudioFolderTest, MissingBankFolderFailsAndLeavesEveryCallSafe) {
    testing::internal::CaptureStdout();
    // With no "assets/SFX" present, Init fails, the reason goes to stdout, and no studio system
    // exists.
    EXPECT_FALSE(Audio::Init(OutputMode::Null));
    EXPECT_TRUE(Contains(testing::internal::GetCapturedStdout(), "\"assets/SFX\" is missing"));
    EXPECT_EQ(Audio::GetStudioSystem(), nullptr);

    TakeLogText();
    // Every call below must do nothing and write nothing to the log while there is no studio
    // system, and IsSoundOn still reports true.
    Audio::Update();
    Audio::PlaySound(kForest, false, "");
    Audio::PlaySound(kForest, false, "");
    Audio::PlayPauseSnapshot();
    EXPECT_FALSE(Audio::StopSound(kForest));
    Audio::StopPauseSnapshot();
    Audio::ChangeVolume(1.0f);
    Audio::Mute();
    Audio::Unmute();
    Audio::PauseMasterBus();
    Audio::ResumeMasterBus();
    Audio::ClearAll();
    EXPECT_TRUE(Audio::IsSoundOn());
    Audio::Shutdown();
    EXPECT_EQ(TakeLogText(), "");
}

TEST_F(AudioFolderTest, BadBanksAreLoggedAndTheOthersLoad) {
    std::filesystem::create_directories("assets/SFX");
    // The shipped banks are copied in so the good banks still load next to the bad files added
    // below.
    std::filesystem::copy(previous / "assets/SFX", "assets/SFX",
                          std::filesystem::copy_options::recursive);
    // A truncated JSON bank must be reported as invalid JSON without stopping the other banks from
    // loading.
    std::ofstream("assets/SFX/Broken.bank") << "{\"events\": [";
    std::ofstream("assets/SFX/notes.txt") << "not a bank";
    // Each bad sound of a bank gets its own line.
    std::ofstream("assets/SFX/Missing.bank") << R"({"events": [
        {"id": "{00000000-0000-0000-0000-0000000000f1}", "sound": "gone1.wav"},
        {"id": "{00000000-0000-0000-0000-0000000000f2}", "sound": "gone2.wav"}]})";
    TakeLogText();

    ASSERT_TRUE(Audio::Init(OutputMode::Null));
    const std::string log = TakeLogText();
    EXPECT_TRUE(
        Contains(log, "[error] Audio: bank not loaded: assets/SFX/Broken.bank: invalid JSON"))
        << log;
    for (const char* sound : {"gone1.wav", "gone2.wav"}) {
        EXPECT_TRUE(Contains(log, std::string("[error] Audio: sound not loaded: assets/SFX/") +
                                      sound + ": not a readable sound file"))
            << log;
    }
    // A file that is not a .bank is skipped without being named in the log.
    EXPECT_FALSE(Contains(log, "notes.txt"));
    Audio::PlaySound(kForest, false, "");
    // The forest event from the copied banks still plays after the bad banks fail.
    EXPECT_GT(Rms(Render(kMixRate / 10)), 0.01f);

    // After shutdown the paths are gone with the studio: playing is safe and silent.
    Audio::Shutdown();
    // Playing after Shutdown finds no studio system and is silent.
    Audio::PlaySound(kForest, false, "");
    EXPECT_EQ(Audio::GetStudioSystem(), nullptr);
}

}  // namespace
