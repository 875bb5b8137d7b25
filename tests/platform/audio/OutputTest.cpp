/*
 * Tests the audio System's automatic output with SDL audio drivers picked through the environment.
 * With the dummy driver, a device mixes on its own thread and refuses manual rendering. With a
 * driver that does not exist, a null output still moves time forward when Update is called. With
 * the disk driver, a second system whose device fails to open does not stop the first system's
 * device. StartWithDriver sets the driver before Initialize, and TearDown releases the system and
 * clears the variables.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

#include "platform/audio/StudioFixture.h"
#include "platform/audio/System.h"

namespace {

using namespace AudioStudio;

// Waits for a condition that real time brings about, giving up after two seconds.
bool Eventually(const std::function<bool()>& condition) {
    // The wait is measured on the steady clock, so wall-clock changes do not move the deadline.
    // The condition is polled every 5 ms.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// The automatic output with SDL's audio driver chosen by the test, and a bank of one 0.1 s
// one-shot and one loop.
class OutputTest : public ::testing::Test {
protected:
    // The driver variable is set before Initialize opens the output, so the device is opened with
    // that driver.
    void StartWithDriver(const char* driver) {
        setenv("SDL_AUDIODRIVER", driver, 1);
        const auto folder = AudioStudioTest::MakeTempFolder("studio_output_test");
        AudioStudioTest::WriteTone(folder / "tone.wav", 0.1, 0.5f);
        // Event ...01 is the one-shot and event ...02 is the loop; Play takes these ids.
        AudioStudioTest::WriteText(folder / "Out.bank", R"({"events": [
            {"id": "{00000000-0000-0000-0000-000000000001}", "sound": "tone.wav"},
            {"id": "{00000000-0000-0000-0000-000000000002}", "sound": "tone.wav", "loop": true}]})");
        ASSERT_EQ(System::Create(&system), Result::Ok);
        ASSERT_EQ(system->Initialize(8, OutputMode::Automatic), Result::Ok);
        ASSERT_EQ(system->LoadBankFile((folder / "Out.bank").string(), nullptr), Result::Ok);
    }

    // system stays null if StartWithDriver never ran. Both variables are cleared so the next test
    // picks its own driver and file.
    void TearDown() override {
        if (system != nullptr) system->Release();
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
    }

    // The id must be the GUID of a loaded event, because the parse result and the description are
    // used without checks.
    EventInstance* Play(const char* id) {
        EventDescription* description = nullptr;
        EventInstance* instance = nullptr;
        system->GetEventByID(*Guid::Parse(id), &description);
        description->CreateInstance(&instance);
        instance->Start();
        return instance;
    }

    System* system = nullptr;
};

TEST_F(OutputTest, DeviceMixesOnItsOwnThreadAndClosesWhilePlaying) {
    StartWithDriver("dummy");
    ASSERT_TRUE(system->HasDevice());
    float out[2];
    // While a device is open, a manual Render of one frame is refused with ErrOutput.
    EXPECT_EQ(system->Render(out, 1), Result::ErrOutput) << "the device owns the timeline";
    EventInstance* loop = Play("{00000000-0000-0000-0000-000000000002}");
    // The test never calls Update or Render, so only the device thread can move the timeline past
    // zero.
    EXPECT_TRUE(Eventually([&] {
        int position = 0;
        loop->GetTimelinePosition(&position);
        return position > 0;
    }));
    // TearDown releases the system while the device thread is still pulling the loop.
}

// With no device, the null output moves time forward on each Update. The 0.1 s one-shot then ends,
// and the instance count falls to zero.
TEST_F(OutputTest, WithoutADeviceTheNullOutputKeepsTimeSoOneShotsEnd) {
    StartWithDriver("no-such-driver");
    ASSERT_FALSE(system->HasDevice());
    EventInstance* oneshot = Play("{00000000-0000-0000-0000-000000000001}");
    // The instance is released while still playing. The count reaching zero shows it is removed
    // once the tone ends.
    oneshot->Release();
    EventDescription* description = nullptr;
    oneshot->GetDescription(&description);
    EXPECT_TRUE(Eventually([&] {
        system->Update();
        int count = -1;
        description->GetInstanceCount(&count);
        return count == 0;
    }));
}

TEST_F(OutputTest, DeviceThatFailsToOpenLeavesAnotherSystemsDevicePlaying) {
    // SDL's disk driver plays into a file, and cannot open one in a folder that does not exist.
    const auto folder = AudioStudioTest::MakeTempFolder("studio_output_disk");
    // The first system writes into a folder that exists, so its disk device opens.
    setenv("SDL_DISKAUDIOFILE", (folder / "heard.raw").c_str(), 1);
    StartWithDriver("disk");
    ASSERT_TRUE(system->HasDevice());

    // The second system's file sits in a folder that does not exist, so only its device fails to
    // open.
    setenv("SDL_DISKAUDIOFILE", (folder / "missing" / "heard.raw").c_str(), 1);
    System* second = nullptr;
    ASSERT_EQ(System::Create(&second), Result::Ok);
    ASSERT_EQ(second->Initialize(8, OutputMode::Automatic), Result::Ok);
    EXPECT_FALSE(second->HasDevice());
    second->Release();

    // The first system must still mix after the second has failed and been released.
    EventInstance* loop = Play("{00000000-0000-0000-0000-000000000002}");
    EXPECT_TRUE(Eventually([&] {
        int position = 0;
        loop->GetTimelinePosition(&position);
        return position > 0;
    })) << "the first system's device no longer pulls the mix";
}

}  // namespace
