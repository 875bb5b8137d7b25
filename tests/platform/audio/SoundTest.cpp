#include <gtest/gtest.h>

#include "platform/audio/Sound.h"
#include "platform/audio/StudioFixture.h"

namespace {

using AudioStudio::kMixRate;
using AudioStudio::Sound;

TEST(SoundTest, MonoAtAnyRateBecomesStereoAtTheMixRate) {
    const auto path = AudioStudioTest::MakeTempFolder("sound_test") / "tone.wav";
    AudioStudioTest::WriteTone(path, 0.5, 0.25f, 24000);
    Sound sound;
    std::string error;
    ASSERT_TRUE(sound.Load(path.string(), error)) << error;
    EXPECT_NEAR(static_cast<double>(sound.FrameCount()), kMixRate * 0.5, 2.0);
    for (std::size_t frame = 0; frame < sound.FrameCount(); ++frame) {
        ASSERT_EQ(sound.Samples()[frame * 2], sound.Samples()[frame * 2 + 1]);
    }
    EXPECT_NEAR(AudioStudioTest::Rms(sound.Samples()), 0.25f, 0.02f);
}

TEST(SoundTest, DecodesOggVorbis) {
    Sound sound;
    std::string error;
    ASSERT_TRUE(sound.Load("assets/SFX/Sounds/forest_ambience.ogg", error)) << error;
    EXPECT_NEAR(static_cast<double>(sound.FrameCount()), kMixRate * 2.0, kMixRate * 0.05);
    EXPECT_GT(AudioStudioTest::Rms(sound.Samples()), 0.0f);
}

TEST(SoundTest, MissingOrUndecodableFileLeavesItEmpty) {
    const auto folder = AudioStudioTest::MakeTempFolder("sound_test_bad");
    AudioStudioTest::WriteText(folder / "fake.ogg", "OggS but nothing after it");
    AudioStudioTest::WriteText(folder / "fake.wav", "plain text");
    AudioStudioTest::WriteTone(folder / "slow.wav", 0.01, 0.5f, 1);
    // A bank whose event names a folder, or no file at all, points at a folder.
    std::filesystem::create_directories(folder / "folder.wav");
    for (const char* name : {"missing.wav", "fake.ogg", "fake.wav", "slow.wav", "folder.wav"}) {
        Sound sound;
        std::string error;
        EXPECT_FALSE(sound.Load((folder / name).string(), error)) << name;
        EXPECT_FALSE(error.empty()) << name;
        EXPECT_EQ(sound.FrameCount(), 0u) << name;
    }
}

}  // namespace
