/*
 * Tests the AudioStudio System through its null output: each fixture test writes tones and a bank
 * to a temporary folder, starts event instances, renders stereo frames by hand and checks the mix
 * as RMS. The tones are square waves whose RMS equals their amplitude, so volumes, snapshots,
 * pauses and clamping show up as exact levels. Render advances playback, while Update is what
 * frees released instances that have stopped and runs stop callbacks, and the tests depend on that
 * split. The remaining tests cover string tables, rejected banks, damaged, shared and over-budget
 * sounds, and calls made before Initialize.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio/Sound.h"
#include "platform/audio/StudioFixture.h"
#include "platform/audio/System.h"

namespace {

using namespace AudioStudio;
using AudioStudioTest::Render;
using AudioStudioTest::Rms;

// Fixed ids shared by the bank text in SetUp and the lookups below; kBusId belongs to a bus, so
// looking it up as an event must fail.
constexpr const char* kOneShotId = "{00000000-0000-0000-0000-000000000001}";
constexpr const char* kLoopId = "{00000000-0000-0000-0000-000000000002}";
constexpr const char* kLoudId = "{00000000-0000-0000-0000-000000000003}";
constexpr const char* kSnapshotId = "{00000000-0000-0000-0000-000000000004}";
constexpr const char* kSilentId = "{00000000-0000-0000-0000-000000000005}";
constexpr const char* kBusId = "{00000000-0000-0000-0000-000000000006}";

// The parse result is dereferenced directly, so only the well-formed literal ids of this file are
// passed in.
Guid Id(const char* text) {
    return *Guid::Parse(text);
}

// Truncates toward zero: at a 48 kHz mix rate, 0.05 s gives 2400 frames.
int Frames(double seconds) {
    return static_cast<int>(seconds * kMixRate);
}

// One bank with a 0.1 s one-shot and a 0.05 s loop at level 0.5 on "bus:/SFX", a loud loop at 0.9
// on the master, a snapshot halving "bus:/SFX", and an event whose sound file is missing. The
// sounds are stored as a sound designer would hand them over: float WAV, 24-bit FLAC at another
// rate, 24-bit WAV.
class SystemTest : public ::testing::Test {
protected:
    // The three tones use different formats, and loop.flac is at 24 kHz so it has to be resampled
    // to the mix rate; nothing.wav is never written, which is what makes kSilentId's sound
    // missing.
    void SetUp() override {
        folder = AudioStudioTest::MakeTempFolder("studio_system_test");
        AudioStudioTest::WriteTone(folder / "short.wav", 0.1, 0.5f, kMixRate,
                                   SF_FORMAT_WAV | SF_FORMAT_FLOAT);
        AudioStudioTest::WriteTone(folder / "loop.flac", 0.05, 0.5f, 24000,
                                   SF_FORMAT_FLAC | SF_FORMAT_PCM_24);
        AudioStudioTest::WriteTone(folder / "loud.wav", 1.0, 0.9f, kMixRate,
                                   SF_FORMAT_WAV | SF_FORMAT_PCM_24);
        // The loud event names no bus, so it plays on the master and stays audible when "bus:/SFX"
        // is paused.
        AudioStudioTest::WriteText(folder / "Test.bank", std::string(R"({
            "buses": [{"id": ")") + kBusId + R"(", "path": "bus:/SFX"}],
            "events": [
                {"id": ")" + kOneShotId + R"(", "sound": "short.wav", "bus": "bus:/SFX"},
                {"id": ")" + kLoopId + R"(", "sound": "loop.flac", "loop": true, "bus": "bus:/SFX"},
                {"id": ")" + kLoudId + R"(", "sound": "loud.wav", "loop": true},
                {"id": ")" + kSilentId + R"(", "sound": "nothing.wav"}],
            "snapshots": [{"id": ")" + kSnapshotId + R"(", "buses": {"bus:/SFX": 0.5}}]})");
        // Only the bus and the loop event get paths, so the count is 2 and index 1 is the loop.
        AudioStudioTest::WriteText(folder / "Test.strings.bank", std::string(R"({"strings": [
            {"id": ")") + kBusId + R"(", "path": "bus:/SFX"},
            {"id": ")" + kLoopId + R"(", "path": "event:/Loop"}]})");
        // Called last so every file the banks name already exists.
        Start(64);
    }

    void TearDown() override { system->Release(); }

    // Releases any earlier system, letting a test restart with another instance limit. A failed
    // ASSERT here returns only from Start, and bank and strings are overwritten with the new
    // handles.
    void Start(int maxInstances) {
        if (system != nullptr) system->Release();
        ASSERT_EQ(System::Create(&system), Result::Ok);
        ASSERT_EQ(system->Initialize(maxInstances, OutputMode::Null), Result::Ok);
        // On failure the system's last error is printed to show why the bank was refused.
        ASSERT_EQ(system->LoadBankFile((folder / "Test.bank").string(), &bank), Result::Ok)
            << system->GetLastError();
        ASSERT_EQ(system->LoadBankFile((folder / "Test.strings.bank").string(), &strings),
                  Result::Ok);
    }

    // Returns an instance that is already started; it stays counted by its description until it is
    // released and an Update sees it stopped.
    EventInstance* Play(const char* id) {
        EventDescription* description = nullptr;
        EventInstance* instance = nullptr;
        EXPECT_EQ(system->GetEventByID(Id(id), &description), Result::Ok);
        EXPECT_EQ(description->CreateInstance(&instance), Result::Ok);
        instance->Start();
        return instance;
    }

    // Starts at -1 so that a call that leaves the count unwritten cannot pass as 0.
    int InstanceCount(const char* id) {
        EventDescription* description = nullptr;
        system->GetEventByID(Id(id), &description);
        int count = -1;
        description->GetInstanceCount(&count);
        return count;
    }

    Bus* GetBus(const char* path) {
        Bus* bus = nullptr;
        EXPECT_EQ(system->GetBus(path, &bus), Result::Ok) << path;
        return bus;
    }

    // Per-process temporary folder holding every generated file.
    std::filesystem::path folder;
    System* system = nullptr;
    Bank* bank = nullptr;
    Bank* strings = nullptr;
};

// Defaults to Playing so that a call that leaves the state unwritten fails any check for Stopped.
PlaybackState StateOf(EventInstance* instance) {
    PlaybackState state = PlaybackState::Playing;
    instance->GetPlaybackState(&state);
    return state;
}

// The one-shot lasts 0.1 s: the first 0.05 s render is heard at 0.5, the second reaches its last
// frame, and the third is silent. Releasing early does not cut it short, and it is freed only by
// the Update that follows its end.
TEST_F(SystemTest, OneShotIsHeardThenEndsAndIsFreedOnceReleased) {
    EventInstance* instance = Play(kOneShotId);
    instance->Release();
    EXPECT_NEAR(Rms(Render(*system, Frames(0.05))), 0.5f, 0.01f);
    system->Update();
    EXPECT_EQ(InstanceCount(kOneShotId), 1) << "a released instance lives while it plays";

    Render(*system, Frames(0.05));
    EXPECT_EQ(StateOf(instance), PlaybackState::Stopped) << "ends on its last frame";
    EXPECT_EQ(Rms(Render(*system, Frames(0.05))), 0.0f);
    system->Update();
    EXPECT_EQ(InstanceCount(kOneShotId), 0);
}

TEST_F(SystemTest, LoopPlaysUntilStoppedAndStoppedInstancesStayUntilReleased) {
    EventInstance* instance = Play(kLoopId);
    // Ends on a cycle boundary, so the next render tests the loop seam rather than its first pass;
    // the tolerance is 0.02 for the seam.
    Render(*system, Frames(0.2));  // four times round the 0.05 s cycle
    EXPECT_NEAR(Rms(Render(*system, Frames(0.05))), 0.5f, 0.02f);

    // A stop silences at once, yet the instance stays counted until it is released and an Update
    // runs.
    instance->Stop();
    EXPECT_EQ(Rms(Render(*system, Frames(0.05))), 0.0f);
    system->Update();
    EXPECT_EQ(InstanceCount(kLoopId), 1);
    instance->Release();
    system->Update();
    EXPECT_EQ(InstanceCount(kLoopId), 0);
}

// The steps add up: 0.5 × 0.5 on the bus = 0.25, × 0.5 from the snapshot = 0.125, × 2 on the
// master = 0.25, snapshot stopped leaves 0.5 × 2 = 0.5, then master 0 gives silence.
TEST_F(SystemTest, BusVolumesAndSnapshotsScaleTheLevel) {
    Play(kLoopId);
    Bus* master = GetBus("bus:/");
    Bus* effects = GetBus("bus:/SFX");
    EventInstance* snapshot = nullptr;

    struct Step {
        const char* what;
        std::function<void()> change;
        float level;
    };
    const Step steps[] = {
        {"as loaded", [] {}, 0.5f},
        {"SFX bus at 0.5", [&] { effects->SetVolume(0.5f); }, 0.25f},
        {"snapshot halves SFX", [&] { snapshot = Play(kSnapshotId); }, 0.125f},
        {"master at 2", [&] { master->SetVolume(2.0f); }, 0.25f},
        {"snapshot stopped", [&] { snapshot->Stop(); }, 0.5f},
        {"master at 0", [&] { master->SetVolume(0.0f); }, 0.0f},
    };
    // Each change is applied before its own 0.05 s render and stays in force for the later steps.
    for (const Step& step : steps) {
        step.change();
        EXPECT_NEAR(Rms(Render(*system, Frames(0.05))), step.level, 0.01f) << step.what;
    }
    // Negative volume is refused as an invalid parameter.
    EXPECT_EQ(master->SetVolume(-1.0f), Result::ErrInvalidParam);
}

// Timeline positions are in milliseconds. The loud loop plays 30 ms, then 100 ms while only SFX is
// paused, is held while the master is paused, then plays 10 ms: 140. The SFX loop stays at its 30
// ms position until both buses resume.
TEST_F(SystemTest, PausedBusIsSilentAndResumesWhereItStopped) {
    EventInstance* effect = Play(kLoopId);
    EventInstance* onMaster = Play(kLoudId);
    Render(*system, Frames(0.03));
    int before = 0;
    effect->GetTimelinePosition(&before);

    GetBus("bus:/SFX")->SetPaused(true);
    EXPECT_NEAR(Rms(Render(*system, Frames(0.1))), 0.9f, 0.02f) << "only the SFX bus is held";
    GetBus("bus:/")->SetPaused(true);
    // Pausing the master holds every instance, including the one already held by its paused SFX
    // bus.
    EXPECT_EQ(Rms(Render(*system, Frames(0.1))), 0.0f);
    int paused = 0;
    effect->GetTimelinePosition(&paused);
    EXPECT_EQ(paused, before);

    GetBus("bus:/")->SetPaused(false);
    GetBus("bus:/SFX")->SetPaused(false);
    Render(*system, Frames(0.01));
    int resumed = 0;
    effect->GetTimelinePosition(&resumed);
    // 0.01 s of render after resuming is 10 ms of timeline.
    EXPECT_EQ(resumed, before + 10);
    int loudPosition = 0;
    onMaster->GetTimelinePosition(&loudPosition);
    EXPECT_EQ(loudPosition, 140);
}

// Two loud loops at 0.9 sum to 1.8; the mix must clamp to exactly ±1 rather than wrap.
TEST_F(SystemTest, LoudSumSaturatesInsteadOfWrapping) {
    Play(kLoudId);
    Play(kLoudId);
    const std::vector<float> mix = Render(*system, Frames(0.05));
    const auto [lowest, highest] = std::minmax_element(mix.begin(), mix.end());
    EXPECT_EQ(*highest, 1.0f);
    EXPECT_EQ(*lowest, -1.0f);
}

// With a limit of 2, a released loop still plays and so still takes a slot alongside the second
// instance.
TEST_F(SystemTest, InstanceLimitRefusesCreationAndHoldsNothing) {
    Start(2);
    Play(kLoopId)->Release();
    Play(kLoopId);
    EventDescription* description = nullptr;
    system->GetEventByID(Id(kLoopId), &description);
    // A sentinel non-null value proves that a refused creation writes nullptr back.
    EventInstance* refused = reinterpret_cast<EventInstance*>(1);
    EXPECT_EQ(description->CreateInstance(&refused), Result::ErrMaxInstances);
    EXPECT_EQ(refused, nullptr);
    EXPECT_EQ(InstanceCount(kLoopId), 2);

    // Update frees released instances only once they have stopped, so the looping one still fills
    // the limit.
    system->Update();  // the released instance has not stopped: it stays
    EXPECT_EQ(description->CreateInstance(&refused), Result::ErrMaxInstances);
}

// Global because the callback is a plain function; reset at the start of the test that uses it.
int stopCallbacks = 0;
// Counts only stop notifications, whatever other types arrive.
Result CountStop(std::uint32_t type, EventInstance*, void*) {
    if (type == kEventCallbackStopped) ++stopCallbacks;
    return Result::Ok;
}

// The 0.1 s one-shot ends inside the 0.2 s render, but the count stays 0 until Update, and a
// second Update must not repeat the call.
TEST_F(SystemTest, StopCallbackRunsInUpdateOnce) {
    stopCallbacks = 0;
    EventInstance* instance = Play(kOneShotId);
    instance->SetCallback(&CountStop, kEventCallbackStopped);
    Render(*system, Frames(0.2));
    EXPECT_EQ(stopCallbacks, 0) << "never on the mixing thread";
    system->Update();
    system->Update();
    EXPECT_EQ(stopCallbacks, 1);
}

TEST_F(SystemTest, StringTableNamesEventsAndBuses) {
    int count = 0;
    ASSERT_EQ(strings->GetStringCount(&count), Result::Ok);
    ASSERT_EQ(count, 2);
    Guid id;
    // Eight bytes are too short for "event:/Loop" (11 characters plus a terminator), so it is cut
    // to "event:/" and the 8 bytes written are reported.
    char path[8];
    int retrieved = 0;
    ASSERT_EQ(strings->GetStringInfo(1, &id, path, sizeof path, &retrieved), Result::Ok);
    EXPECT_EQ(id, Id(kLoopId));
    EXPECT_STREQ(path, "event:/");  // cut to the buffer, still terminated
    EXPECT_EQ(retrieved, 8);
    // Index 2 is past the end of a two-entry table.
    EXPECT_EQ(strings->GetStringInfo(2, &id, path, sizeof path, &retrieved),
              Result::ErrInvalidParam);

    EventDescription* description = nullptr;
    EXPECT_EQ(system->GetEvent("event:/Loop", &description), Result::Ok);
    // A bus id is not an event; the failed lookup also writes nullptr back.
    EXPECT_EQ(system->GetEventByID(Id(kBusId), &description), Result::ErrNotFound);
    EXPECT_EQ(description, nullptr);
    bool oneshot = true;
    // A snapshot is found through the event lookup and reports itself as not one-shot.
    system->GetEventByID(Id(kSnapshotId), &description);
    description->IsOneshot(&oneshot);
    EXPECT_FALSE(oneshot) << "snapshots are held like loops";
}

// A missing file and a bank naming an unknown bus both fail with the file named in the last error;
// a refused bank registers none of its events.
TEST_F(SystemTest, BadBankAddsNothingAndNamesTheFile) {
    const auto missing = (folder / "Missing.bank").string();
    EXPECT_EQ(system->LoadBankFile(missing, nullptr), Result::ErrFileNotFound);
    EXPECT_NE(system->GetLastError().find(missing), std::string::npos);

    const auto bad = folder / "Bad.bank";
    AudioStudioTest::WriteText(bad, R"({"events": [{"id": "{00000000-0000-0000-0000-0000000000aa}",
        "sound": "short.wav", "bus": "bus:/Nowhere"}]})");
    // Sentinel showing that a refused load writes nullptr back.
    Bank* loaded = reinterpret_cast<Bank*>(1);
    EXPECT_EQ(system->LoadBankFile(bad.string(), &loaded), Result::ErrFileBad);
    EXPECT_EQ(loaded, nullptr);
    EXPECT_NE(system->GetLastError().find("Bad.bank: events[0]: bus \"bus:/Nowhere\""),
              std::string::npos)
        << system->GetLastError();
    EventDescription* description = nullptr;
    EXPECT_EQ(system->GetEventByID(Id("{00000000-0000-0000-0000-0000000000aa}"), &description),
              Result::ErrNotFound);

    // An id another bank already brought keeps its first description.
    const auto again = folder / "Again.bank";
    // Again.bank reuses the one-shot's id as a loop; since the first bank's description is kept,
    // the event is still one-shot.
    AudioStudioTest::WriteText(again, std::string(R"({"events": [{"id": ")") + kOneShotId +
                                          R"(", "sound": "loud.wav", "loop": true}]})");
    ASSERT_EQ(system->LoadBankFile(again.string(), nullptr), Result::Ok);
    system->GetEventByID(Id(kOneShotId), &description);
    bool oneshot = false;
    description->IsOneshot(&oneshot);
    EXPECT_TRUE(oneshot);
}

TEST_F(SystemTest, MissingSoundIsReportedAndItsEventEndsSilently) {
    // Fails because nothing.wav does not exist, yet the event still starts, renders silence and
    // has stopped after 10 ms.
    EXPECT_EQ(bank->LoadSampleData(), Result::ErrFormat);
    EXPECT_NE(system->GetLastError().find("nothing.wav"), std::string::npos);
    EventInstance* instance = Play(kSilentId);
    EXPECT_EQ(Rms(Render(*system, Frames(0.01))), 0.0f);
    EXPECT_EQ(StateOf(instance), PlaybackState::Stopped);
}

// Bytes of a file cut to keep of its length.
std::string Cut(const std::filesystem::path& path, std::size_t keep) {
    // substr keeps the whole file when keep is larger than its size.
    std::ifstream file(path, std::ios::binary);
    return std::string{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()}
        .substr(0, keep);
}

// Each damaged sound of a bank is reported on its own, the refused ones and the one kept without
// its last milliseconds; the rest of the bank loads.
TEST_F(SystemTest, EveryDamagedSoundOfABankIsReportedOnItsOwn) {
    // Only 1000 bytes of a one-second FLAC survive, so decoding fails part way; text.wav is not
    // audio at all.
    AudioStudioTest::WriteTone(folder / "long.flac", 1.0, 0.5f, kMixRate,
                               SF_FORMAT_FLAC | SF_FORMAT_PCM_16);
    AudioStudioTest::WriteText(folder / "cut.flac", Cut(folder / "long.flac", 1000));
    AudioStudioTest::WriteText(folder / "text.wav", "plain text");
    // 16-bit mono: 2 bytes a frame, 48 frames (1 ms) lost.
    AudioStudioTest::WriteTone(folder / "whole.wav", 1.0, 0.5f);
    // Assumes a 44-byte header: 47952 of 48000 frames kept, 48 frames or 1 ms short, which is
    // reported without refusing the sound.
    AudioStudioTest::WriteText(folder / "nearly.wav", Cut(folder / "whole.wav", 44 + 2 * 47952));
    AudioStudioTest::WriteText(folder / "Damaged.bank", R"({"events": [
        {"id": "{00000000-0000-0000-0000-0000000000a1}", "sound": "cut.flac"},
        {"id": "{00000000-0000-0000-0000-0000000000a2}", "sound": "whole.wav"},
        {"id": "{00000000-0000-0000-0000-0000000000a3}", "sound": "text.wav"},
        {"id": "{00000000-0000-0000-0000-0000000000a4}", "sound": "nearly.wav"}]})");
    Bank* damaged = nullptr;
    ASSERT_EQ(system->LoadBankFile((folder / "Damaged.bank").string(), &damaged), Result::Ok);
    EXPECT_EQ(damaged->LoadSampleData(), Result::ErrFormat);

    // Reports come in the bank's event order, one per damaged sound; whole.wav is sound and gives
    // none.
    const std::vector<SoundReport> reports = system->TakeSoundReports();
    ASSERT_EQ(reports.size(), 3u);
    const std::pair<const char*, bool> expected[] = {
        {"cut.flac: it decodes", true}, {"text.wav: not a readable", true}, {"nearly.wav", false}};
    for (std::size_t i = 0; i < reports.size(); ++i) {
        EXPECT_NE(reports[i].text.find(expected[i].first), std::string::npos) << reports[i].text;
        EXPECT_EQ(reports[i].refused, expected[i].second) << reports[i].text;
    }
    EXPECT_NE(reports[2].text.find("the last 1.0 ms are missing"), std::string::npos)
        << reports[2].text;
    EXPECT_NE(system->GetLastError().find("text.wav"), std::string::npos);
    // Taking the reports empties the list.
    EXPECT_TRUE(system->TakeSoundReports().empty());
}

// A bank whose events all name one long track once held a decoded copy per event, then one per
// spelling of its path and one per way of playing it. Every event that names the file, played once
// or as a loop and through any spelling of its path (".", "..", a symbolic or hard link), shares
// one copy, which every one of them plays. The track is at another rate, so the copy carries a loop
// seam.
TEST_F(SystemTest, EventsNamingOneFileHoldOneCopyOfItsSamples) {
    // Two seconds at 24 kHz, so loading has to resample, and the copy also serves the looping
    // event.
    AudioStudioTest::WriteTone(folder / "track.wav", 2.0, 0.5f, 24000);
    std::filesystem::create_directories(folder / "sub");
    std::filesystem::create_symlink(folder / "track.wav", folder / "link.wav");
    std::filesystem::create_hard_link(folder / "track.wav", folder / "hard_link.wav");
    const char* spellings[] = {"track.wav", "./track.wav", "sub/../track.wav", "link.wav",
                               "hard_link.wav"};
    constexpr int kEvents = 6;
    std::string events;
    // Six events over five spellings: event b5 wraps back to "track.wav" and is the only loop.
    for (int index = 0; index < kEvents; ++index) {
        events += std::string(index == 0 ? "" : ",") +
                  R"({"id": "{00000000-0000-0000-0000-0000000000b)" + std::to_string(index) +
                  R"(}", "sound": ")" + spellings[index % 5] + '"' +
                  (index == kEvents - 1 ? R"(, "loop": true})" : "}");
    }
    AudioStudioTest::WriteText(folder / "Shared.bank", R"({"events": [)" + events + "]}");
    Bank* shared = nullptr;
    ASSERT_EQ(system->LoadBankFile((folder / "Shared.bank").string(), &shared), Result::Ok);
    ASSERT_EQ(shared->LoadSampleData(), Result::Ok);

    // A sound loaded on its own gives the byte size one decoded copy should take.
    Sound copy;
    std::string message;
    ASSERT_TRUE(copy.Load((folder / "track.wav").string(), message)) << message;
    std::size_t bytes = 0;
    ASSERT_EQ(system->GetSampleDataBytes(&bytes), Result::Ok);
    EXPECT_EQ(bytes, copy.Bytes()) << "one copy, played once and looped";

    // Events 1 to 5 cover every spelling other than the plain name and the loop; each is stopped
    // before the next so the level stays one tone.
    for (int index = 1; index < kEvents; ++index) {
        EventInstance* instance =
            Play(("{00000000-0000-0000-0000-0000000000b" + std::to_string(index) + "}").c_str());
        EXPECT_NEAR(Rms(Render(*system, Frames(0.1))), 0.5f, 0.01f) << spellings[index % 5];
        instance->Stop();
    }
}

// A bank whose sounds together would pass the budget for decoded sound: each sound that would pass
// it is refused with one line naming it, its size and the budget, and the rest of the bank plays,
// a second event naming a sound already loaded included.
TEST_F(SystemTest, SoundsPastTheBudgetAreRefusedAndTheRestOfTheBankPlays) {
    // A second of 48 kHz takes 0.384 MB: two fit in 1 MB, the third does not.
    for (const char* name : {"a.wav", "b.wav", "c.wav", "d.wav"}) {
        AudioStudioTest::WriteTone(folder / name, 1.0, 0.5f);
    }
    AudioStudioTest::WriteText(folder / "Large.bank", R"({"events": [
        {"id": "{00000000-0000-0000-0000-0000000000c1}", "sound": "a.wav"},
        {"id": "{00000000-0000-0000-0000-0000000000c2}", "sound": "b.wav"},
        {"id": "{00000000-0000-0000-0000-0000000000c3}", "sound": "c.wav"},
        {"id": "{00000000-0000-0000-0000-0000000000c4}", "sound": "d.wav"},
        {"id": "{00000000-0000-0000-0000-0000000000c5}", "sound": "a.wav", "loop": true}]})");
    // a and b take 0.768 MB, leaving about 0.232 MB of the 1 MB budget, so c and d (0.384 MB each)
    // are refused; c5 reuses a and needs nothing new.
    ASSERT_EQ(system->SetSampleDataBudget(1000 * 1000), Result::Ok);
    Bank* large = nullptr;
    ASSERT_EQ(system->LoadBankFile((folder / "Large.bank").string(), &large), Result::Ok);
    EXPECT_EQ(large->LoadSampleData(), Result::ErrFormat);

    const std::vector<SoundReport> reports = system->TakeSoundReports();
    ASSERT_EQ(reports.size(), 2u);
    for (std::size_t i = 0; i < reports.size(); ++i) {
        const std::string& text = reports[i].text;
        EXPECT_TRUE(reports[i].refused) << text;
        EXPECT_NE(text.find(i == 0 ? "c.wav: " : "d.wav: "), std::string::npos) << text;
        EXPECT_NE(text.find("it would take 0.4 MB once decoded, more than the 0.2 MB left of the "
                            "1.0 MB budget for all decoded sound"),
                  std::string::npos)
            << text;
        // Each refusal must stay on a single line.
        EXPECT_EQ(text.find('\n'), std::string::npos) << text;
    }
    std::size_t bytes = 0;
    system->GetSampleDataBytes(&bytes);
    // Two one-second sounds, held as two floats a frame.
    EXPECT_EQ(bytes, std::size_t{2} * kMixRate * 2 * sizeof(float));

    for (const char* id :
         {"{00000000-0000-0000-0000-0000000000c1}", "{00000000-0000-0000-0000-0000000000c2}",
          "{00000000-0000-0000-0000-0000000000c5}"}) {
        EventInstance* instance = Play(id);
        EXPECT_NEAR(Rms(Render(*system, Frames(0.1))), 0.5f, 0.01f) << id;
        instance->Stop();
    }
    // The refused sound's event can still be started, but it renders silence.
    Play("{00000000-0000-0000-0000-0000000000c3}");
    EXPECT_EQ(Rms(Render(*system, Frames(0.1))), 0.0f) << "a refused sound plays silence";
}

// Before Initialize every call returns ErrNotInitialized; a limit of 0 is refused, a second
// Initialize is refused, and null output opens no device.
TEST(SystemLifecycleTest, UninitialisedSystemRefusesEveryCall) {
    System* system = nullptr;
    ASSERT_EQ(System::Create(&system), Result::Ok);
    Bus* bus = nullptr;
    float out[2];
    EXPECT_EQ(system->GetBus("bus:/", &bus), Result::ErrNotInitialized);
    EXPECT_EQ(system->LoadBankFile("assets/SFX/Master.bank", nullptr), Result::ErrNotInitialized);
    EXPECT_EQ(system->Render(out, 1), Result::ErrNotInitialized);
    EXPECT_EQ(system->Update(), Result::ErrNotInitialized);
    EXPECT_EQ(system->Initialize(0, OutputMode::Null), Result::ErrInvalidParam);
    ASSERT_EQ(system->Initialize(4, OutputMode::Null), Result::Ok);
    EXPECT_EQ(system->Initialize(4, OutputMode::Null), Result::ErrInitialized);
    EXPECT_FALSE(system->HasDevice());
    EXPECT_EQ(system->GetBus("bus:/", &bus), Result::Ok);
    EXPECT_EQ(system->Release(), Result::Ok);
}

}  // namespace
