#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/SoundCache.h"
#include "platform/audio/StudioFixture.h"

namespace {

using AudioStudio::Sound;
using AudioStudio::SoundCache;

// Start-up once compared each new file with every sound loaded, which grew with the square of the
// files. Now each request looks its file up once, however many sounds are held, and a file asked
// for again under another spelling (through "..", a hard link) still gives the copy held.
TEST(SoundCacheTest, EachRequestLooksItsFileUpOnce) {
    const auto folder = AudioStudioTest::MakeTempFolder("sound_cache_test");
    std::filesystem::create_directories(folder / "sub");
    constexpr int kFiles = 300;
    SoundCache cache;
    std::vector<std::shared_ptr<const Sound>> held;
    std::string message;
    for (int index = 0; index < kFiles; ++index) {
        const auto path = folder / ("tone" + std::to_string(index) + ".wav");
        AudioStudioTest::WriteTone(path, 0.001, 0.5f);
        const SoundCache::Shared shared = cache.Get(path.string(), message);
        ASSERT_TRUE(shared.loaded) << path << ": " << message;
        held.push_back(shared.sound);
    }
    for (int index = 0; index < kFiles; ++index) {
        const auto spelt = folder / "sub" / ".." / ("tone" + std::to_string(index) + ".wav");
        EXPECT_EQ(cache.Get(spelt.string(), message).sound, held[index]) << spelt;
    }
    std::filesystem::create_hard_link(folder / "tone7.wav", folder / "hard_link.wav");
    EXPECT_EQ(cache.Get((folder / "hard_link.wav").string(), message).sound, held[7]);

    EXPECT_EQ(cache.FileLookups(), std::size_t{2 * kFiles + 1});
}

// A missing file has no identity on disk, so the cache knows it by its path made whole: however
// the bank spells it, the file is one entry, refused once while its empty sound is held. The
// spellings are of the same folder, relative to the working folder as banks name their sounds and
// absolute.
TEST(SoundCacheTest, SpellingsOfOneMissingFileAreOneEntry) {
    const auto folder = AudioStudioTest::MakeTempFolder("sound_cache_missing_test");
    const std::filesystem::path missing = folder / "NoSuch.wav";
    const std::string relative = std::filesystem::relative(folder).generic_string();
    SoundCache cache;
    std::string message;
    const SoundCache::Shared first = cache.Get(missing.string(), message);
    EXPECT_FALSE(first.loaded);
    EXPECT_FALSE(message.empty()) << "the first request says why it is refused";
    for (const std::string& spelt :
         {(folder / "." / "NoSuch.wav").string(), (folder / "sub" / ".." / "NoSuch.wav").string(),
          relative + "/NoSuch.wav", "./" + relative + "//NoSuch.wav"}) {
        const SoundCache::Shared again = cache.Get(spelt, message);
        EXPECT_EQ(again.sound, first.sound) << spelt << ": a second entry";
        EXPECT_FALSE(again.loaded) << spelt;
        EXPECT_EQ(message, "") << spelt << ": refused a second time";
    }
}

// The budget counts what the sounds alive take: a sound counts while anything holds it, however
// many hold it, and no longer once the last lets it go, even after the cache itself is gone.
TEST(SoundCacheTest, SampleBytesCountEachSoundWhileItLives) {
    const auto folder = AudioStudioTest::MakeTempFolder("sound_cache_bytes_test");
    AudioStudioTest::WriteTone(folder / "a.wav", 0.1, 0.5f);
    AudioStudioTest::WriteTone(folder / "b.wav", 0.2, 0.5f);
    std::shared_ptr<const Sound> outlives;
    {
        SoundCache cache;
        std::string message;
        std::shared_ptr<const Sound> a = cache.Get((folder / "a.wav").string(), message).sound;
        std::shared_ptr<const Sound> again = cache.Get((folder / "a.wav").string(), message).sound;
        std::shared_ptr<const Sound> b = cache.Get((folder / "b.wav").string(), message).sound;
        EXPECT_EQ(cache.SampleBytes(), a->Bytes() + b->Bytes());
        a.reset();
        EXPECT_EQ(cache.SampleBytes(), again->Bytes() + b->Bytes()) << "still held once";
        again.reset();
        EXPECT_EQ(cache.SampleBytes(), b->Bytes());
        // Let go and asked for again: decoded again, and counted again.
        const std::size_t bytesOfA = cache.Get((folder / "a.wav").string(), message).sound->Bytes();
        EXPECT_EQ(cache.SampleBytes(), b->Bytes());
        outlives = cache.Get((folder / "a.wav").string(), message).sound;
        EXPECT_EQ(cache.SampleBytes(), bytesOfA + b->Bytes());
    }
    EXPECT_GT(outlives->FrameCount(), 0u);
    outlives.reset();
}

}  // namespace
