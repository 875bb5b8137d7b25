/*
 * Checks that SoundFile writes interleaved float samples in each common libsndfile form and reads
 * them back within that form's precision. ReadBack opens a file and reads exactly the frame count
 * its header gives, into a buffer sized by the kept channels rather than all of them, and returns
 * the channel count and rate through its arguments. LargestDifference then measures the worst
 * sample error. Further tests check how many channels are kept, that non-finite samples become
 * silence, and which writes are refused.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/audio/SoundFile.h"
#include "platform/audio/StudioFixture.h"

namespace {

using AudioStudio::SoundFile;

constexpr int kRate = 48000;

// A tenth of a second of stereo with different content on each side, so a swap shows.
std::vector<float> StereoTones() {
    constexpr double kPi = 3.14159265358979323846;
    std::vector<float> samples;
    for (int frame = 0; frame < kRate / 10; ++frame) {
        const double phase = 2.0 * kPi * 440.0 * frame / kRate;
        // Samples are interleaved left then right, so each frame adds two; the unequal amplitudes
        // and sine against cosine make a swapped pair fail the comparison.
        samples.push_back(static_cast<float>(0.5 * std::sin(phase)));
        samples.push_back(static_cast<float>(-0.25 * std::cos(phase)));
    }
    return samples;
}

std::vector<float> ReadBack(const std::filesystem::path& path, int& channels, int& rate) {
    SoundFile file;
    std::string error;
    EXPECT_TRUE(file.Open(path.string(), error)) << path << ": " << error;
    // Sized by KeptChannels, not Channels: a four-channel file of 2 frames fills 2 × 2 = 4 floats
    // here, not 8.
    std::vector<float> samples(static_cast<std::size_t>(file.Frames() * file.KeptChannels()));
    EXPECT_EQ(file.Read(samples.data(), file.Frames()), file.Frames()) << path;
    float beyond[2] = {};
    // A read past the last frame must return 0 frames, so the file ends at the frame count its
    // header gives.
    EXPECT_EQ(file.Read(beyond, 1), 0) << path << " ends where its header says";
    channels = file.Channels();
    rate = file.SampleRate();
    return samples;
}

float LargestDifference(const std::vector<float>& a, const std::vector<float>& b) {
    float largest = 0.0f;
    // Only the overlapping length is compared; the test checks the sizes separately.
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        largest = std::max(largest, std::abs(a[i] - b[i]));
    }
    return largest;
}

TEST(SoundFileTest, EveryCommonFormReadsBackWithinItsPrecision) {
    struct Form {
        const char* name;
        int format;
        float tolerance;
    };
    // Each tolerance is one step of the stored sample size: 2/256 = 1/128 for 8-bit, 1/32768 for
    // 16-bit, 2^-23 for 24-bit. Float and double store the values as written, so must match
    // exactly; Vorbis is lossy and gets 0.02.
    const Form forms[] = {
        {"pcm_u8.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 1.0f / 128},
        {"pcm16.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1.0f / 32768},
        {"pcm24.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_24, 1.0f / (1 << 23)},
        {"pcm32.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_32, 1e-7f},
        {"float.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 0.0f},
        {"double.wav", SF_FORMAT_WAV | SF_FORMAT_DOUBLE, 0.0f},
        {"extensible.wav", SF_FORMAT_WAVEX | SF_FORMAT_PCM_24, 1.0f / (1 << 23)},
        {"pcm16.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 1.0f / 32768},
        {"pcm24.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_24, 1.0f / (1 << 23)},
        {"pcm16.aiff", SF_FORMAT_AIFF | SF_FORMAT_PCM_16, 1.0f / 32768},
        {"vorbis.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 0.02f},
    };
    const auto folder = AudioStudioTest::MakeTempFolder("sound_file_forms");
    const std::vector<float> written = StereoTones();
    for (const Form& form : forms) {
        const auto path = folder / form.name;
        ASSERT_TRUE(SoundFile::Write(path.string(), written, 2, kRate, form.format)) << form.name;
        int channels = 0;
        int rate = 0;
        const std::vector<float> read = ReadBack(path, channels, rate);
        EXPECT_EQ(channels, 2) << form.name;
        EXPECT_EQ(rate, kRate) << form.name;
        EXPECT_EQ(read.size(), written.size()) << form.name;
        EXPECT_LE(LargestDifference(read, written), form.tolerance) << form.name;
    }
}

TEST(SoundFileTest, KeepsTheFirstTwoOfManyChannelsAndSilencesNonFiniteSamples) {
    const auto path = AudioStudioTest::MakeTempFolder("sound_file_channels") / "four.wav";
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    ASSERT_TRUE(SoundFile::Write(path.string(),
                                 {0.1f, 0.2f, 0.3f, 0.4f, nan, -infinity, 0.7f, 0.8f}, 4, kRate,
                                 SF_FORMAT_WAV | SF_FORMAT_FLOAT));
    int channels = 0;
    int rate = 0;
    // The 8 samples as 4 channels make 2 frames; the first two of each are kept, and the NaN and
    // minus infinity in the second frame read back as 0.
    EXPECT_EQ(ReadBack(path, channels, rate), (std::vector<float>{0.1f, 0.2f, 0.0f, 0.0f}));
    EXPECT_EQ(channels, 4);
}

TEST(SoundFileTest, WriteReportsWhatItCannotWrite) {
    const auto folder = AudioStudioTest::MakeTempFolder("sound_file_write");
    const std::vector<float> samples(100, 0.25f);
    // The parent folder does not exist, so the file cannot be created.
    EXPECT_FALSE(SoundFile::Write((folder / "no" / "folder.wav").string(), samples, 1, kRate));
    EXPECT_FALSE(SoundFile::Write((folder / "float.flac").string(), samples, 1, kRate,
                                  SF_FORMAT_FLAC | SF_FORMAT_FLOAT))
        << "FLAC holds no float samples";
    // Zero channels is refused as well.
    EXPECT_FALSE(SoundFile::Write((folder / "none.wav").string(), samples, 0, kRate));
}

}  // namespace
