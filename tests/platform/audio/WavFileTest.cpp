#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/audio/StudioFixture.h"
#include "platform/audio/WavFile.h"

namespace {

using AudioStudio::PcmData;
using AudioStudio::WavFile;

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::vector<std::uint8_t> WrittenStereo(const std::vector<float>& samples) {
    const auto path = AudioStudioTest::MakeTempFolder("wav_test") / "out.wav";
    EXPECT_TRUE(WavFile::Write(path.string(), samples, 2, 22050));
    return ReadBytes(path);
}

TEST(WavFileTest, WriteThenParseKeepsSamplesAndSaturates) {
    PcmData pcm;
    std::string error;
    ASSERT_TRUE(WavFile::Parse(WrittenStereo({0.5f, -0.5f, 3.0f, -3.0f}), pcm, error)) << error;
    EXPECT_EQ(pcm.channels, 2);
    EXPECT_EQ(pcm.sampleRate, 22050);
    // Out-of-range floats clamp to full scale instead of wrapping to the other sign.
    EXPECT_EQ(pcm.samples, (std::vector<std::int16_t>{16384, -16384, 32767, -32767}));
}

TEST(WavFileTest, RejectsWhatItCannotReadWithoutReadingPastTheEnd) {
    const std::vector<std::uint8_t> good = WrittenStereo({0.1f, 0.2f, 0.3f, 0.4f});
    const auto patched = [&](std::size_t offset, std::vector<std::uint8_t> bytes) {
        std::vector<std::uint8_t> copy = good;
        std::copy(bytes.begin(), bytes.end(), copy.begin() + static_cast<long>(offset));
        return copy;
    };
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* error;
    };
    const Case cases[] = {
        {"empty", {}, "not a RIFF/WAVE file"},
        {"not wave", patched(8, {'A', 'V', 'I', ' '}), "not a RIFF/WAVE file"},
        {"8-bit", patched(34, {8, 0}), "only 16-bit PCM"},
        {"compressed", patched(20, {2, 0}), "only 16-bit PCM"},
        {"no channels", patched(22, {0, 0}), "no channels"},
        {"format chunk too long", patched(16, {0xFF, 0xFF, 0xFF, 0x7F}), "no format chunk"},
        {"no data", std::vector<std::uint8_t>(good.begin(), good.begin() + 36), "no data chunk"},
    };
    for (const Case& entry : cases) {
        PcmData pcm;
        std::string error;
        EXPECT_FALSE(WavFile::Parse(entry.bytes, pcm, error)) << entry.name;
        EXPECT_NE(error.find(entry.error), std::string::npos) << entry.name << ": " << error;
    }
}

TEST(WavFileTest, TruncatedDataKeepsTheWholeFramesThatAreThere) {
    std::vector<std::uint8_t> bytes = WrittenStereo({0.1f, 0.2f, 0.3f, 0.4f});
    bytes.resize(bytes.size() - 3);  // the second frame loses its right sample and a byte
    PcmData pcm;
    std::string error;
    ASSERT_TRUE(WavFile::Parse(bytes, pcm, error)) << error;
    EXPECT_EQ(pcm.samples.size(), 2u);
}

TEST(WavFileTest, OddLastChunkWithoutItsPadByteEndsTheWalkAtTheEnd) {
    // The format chunk of a written file, then an odd-sized chunk whose pad byte the writer left
    // off: the file holds no data chunk.
    std::vector<std::uint8_t> bytes = WrittenStereo({0.1f, 0.2f});
    bytes.resize(36);
    bytes.insert(bytes.end(), {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c'});
    const std::size_t fileSize = bytes.size();
    // Behind the end, in memory the vector still owns, lies what a walk stepping over the missing
    // pad byte would read next: a data chunk of one frame.
    bytes.insert(bytes.end(), {0, 'd', 'a', 't', 'a', 4, 0, 0, 0, 1, 0, 1, 0});
    bytes.resize(fileSize);

    PcmData pcm;
    std::string error;
    EXPECT_FALSE(WavFile::Parse(bytes, pcm, error));
    EXPECT_NE(error.find("no data chunk"), std::string::npos) << error;
}

}  // namespace
