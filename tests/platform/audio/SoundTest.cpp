#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>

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

// The shipped forest loop with the count of its comments, and the length of its first comment,
// replaced: the header then claims comments that are not there.
std::string OggWithLyingComments(const std::filesystem::path& folder, std::uint32_t count,
                                 std::uint32_t firstLength) {
    std::ifstream file("assets/SFX/Sounds/forest_ambience.ogg", std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    const std::size_t header = bytes.find("\x03vorbis");
    const auto put = [&](std::size_t at, std::uint32_t value) {
        for (int shift = 0; shift < 32; shift += 8) bytes[at++] = static_cast<char>(value >> shift);
    };
    const std::size_t vendorLength = static_cast<unsigned char>(bytes[header + 7]);
    const std::size_t countAt = header + 11 + vendorLength;
    put(countAt, count);
    put(countAt + 4, firstLength);
    const auto path = folder / ("lying_" + std::to_string(count) + ".ogg");
    AudioStudioTest::WriteText(path, bytes);
    return path.string();
}

TEST(SoundTest, OggWhoseCommentHeaderLiesIsRefused) {
    const auto folder = AudioStudioTest::MakeTempFolder("sound_test_comments");
    // A comment longer than the header frees comment strings that were never allocated; a
    // gigantic count allocates gigabytes before it fails.
    for (const std::string& path : {OggWithLyingComments(folder, 5, 0xFFFFFFE8u),
                                    OggWithLyingComments(folder, 0x0FFFFFFFu, 24)}) {
        Sound sound;
        std::string error;
        EXPECT_FALSE(sound.Load(path, error)) << path;
        EXPECT_NE(error.find("comment header"), std::string::npos) << path << ": " << error;
    }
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

// A stream cut off inside its setup header: the decoder gives up part-way through building its
// code books, which must leave nothing allocated behind (the sanitizer build checks the leak).
TEST(SoundTest, StreamCutInsideItsSetupHeaderIsRefused) {
    Sound sound;
    std::string error;
    EXPECT_FALSE(sound.Load("tests/data/hostile/truncated_setup.ogg", error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(sound.FrameCount(), 0u);
}

}  // namespace
