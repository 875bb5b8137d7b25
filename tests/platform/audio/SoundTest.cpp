#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/audio/Sound.h"
#include "platform/audio/SoundFile.h"
#include "platform/audio/StudioFixture.h"

namespace {

using AudioStudio::kMixRate;
using AudioStudio::Sound;
using AudioStudio::SoundFile;

constexpr double kPi = 3.14159265358979323846;

Sound LoadOrFail(const std::filesystem::path& path) {
    Sound sound;
    std::string error;
    EXPECT_TRUE(sound.Load(path.string(), error)) << path << ": " << error;
    return sound;
}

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

TEST(SoundTest, SoundAtTheMixRateIsKeptSampleForSample) {
    const auto path = AudioStudioTest::MakeTempFolder("sound_test_exact") / "stereo.wav";
    std::vector<float> written;
    for (int frame = 0; frame < 480; ++frame) {
        written.push_back(static_cast<float>(std::sin(frame * 0.37)));
        written.push_back(static_cast<float>(frame) / 480.0f);
    }
    ASSERT_TRUE(
        SoundFile::Write(path.string(), written, 2, kMixRate, SF_FORMAT_WAV | SF_FORMAT_FLOAT));
    EXPECT_EQ(LoadOrFail(path).Samples(), written);
}

// A stepped sine sweep: one steady tone per step, so that a plain DFT of a stretch inside each step
// separates the tone from anything the conversion adds. Linear interpolation, for one, loses 5 dB
// at 18 kHz and mirrors the tone about 22.05 kHz back into the audible band.
constexpr int kSweepRate = 44100;
constexpr double kStepSeconds = 0.2;
constexpr double kSweepLevel = 0.5;
constexpr double kSweepTones[] = {100, 1000, 4000, 8000, 12000, 16000, 18000, 20000, 21000};
constexpr double kFlatUpTo = 18000;

std::vector<float> SteppedSweep() {
    const int stepFrames = static_cast<int>(kStepSeconds * kSweepRate);
    std::vector<float> samples;
    for (const double tone : kSweepTones) {
        for (int frame = 0; frame < stepFrames; ++frame) {
            samples.push_back(
                static_cast<float>(kSweepLevel * std::sin(2.0 * kPi * tone * frame / kSweepRate)));
        }
    }
    return samples;
}

// The analysed stretch in the middle of each step, far from the step's edges, where the
// converter's filter still rings.
constexpr std::size_t kWindow = 4096;

std::vector<double> LeftChannel(const std::vector<float>& stereo, std::size_t first) {
    std::vector<double> left(kWindow);
    for (std::size_t i = 0; i < kWindow; ++i) left[i] = stereo[(first + i) * 2];
    return left;
}

double LevelDb(const std::vector<double>& stretch) {
    double sum = 0.0;
    for (double sample : stretch) sum += sample * sample;
    return 20.0 * std::log10(std::sqrt(sum / stretch.size()) / (kSweepLevel / std::sqrt(2.0)));
}

// Magnitudes of a Blackman-Harris-windowed radix-2 FFT, scaled so that a sine of amplitude A shows
// a peak near A. The window's side lobes lie 92 dB down: leakage from the tone cannot pass for an
// alias at -60 dB.
std::vector<double> Spectrum(const std::vector<double>& stretch) {
    const std::size_t n = stretch.size();
    std::vector<std::complex<double>> bins(n);
    double windowSum = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const double x = 2.0 * kPi * static_cast<double>(i) / static_cast<double>(n - 1);
        const double window =
            0.35875 - 0.48829 * std::cos(x) + 0.14128 * std::cos(2 * x) - 0.01168 * std::cos(3 * x);
        windowSum += window;
        std::size_t reversed = 0;
        for (std::size_t bit = 1, mirror = n >> 1; bit < n; bit <<= 1, mirror >>= 1) {
            if (i & bit) reversed |= mirror;
        }
        bins[reversed] = stretch[i] * window;
    }
    for (std::size_t length = 2; length <= n; length <<= 1) {
        const std::complex<double> step = std::polar(1.0, -2.0 * kPi / static_cast<double>(length));
        for (std::size_t start = 0; start < n; start += length) {
            std::complex<double> twiddle = 1.0;
            for (std::size_t k = 0; k < length / 2; ++k, twiddle *= step) {
                const std::complex<double> odd = twiddle * bins[start + k + length / 2];
                bins[start + k + length / 2] = bins[start + k] - odd;
                bins[start + k] += odd;
            }
        }
    }
    std::vector<double> magnitudes(n / 2 + 1);
    for (std::size_t k = 0; k < magnitudes.size(); ++k) {
        magnitudes[k] = 2.0 * std::abs(bins[k]) / windowSum;
    }
    return magnitudes;
}

// The strongest component farther than the window's main lobe from the tone, in dB below the tone's
// level.
double LargestAliasDb(const std::vector<double>& magnitudes, double tone) {
    const double binWidth = static_cast<double>(kMixRate) / kWindow;
    double largest = 0.0;
    for (std::size_t k = 0; k < magnitudes.size(); ++k) {
        if (std::abs(static_cast<double>(k) * binWidth - tone) <= 6 * binWidth) continue;
        largest = std::max(largest, magnitudes[k]);
    }
    return 20.0 * std::log10(std::max(largest, 1e-12) / kSweepLevel);
}

TEST(SoundTest, SweepConvertedTo48kHzStaysFlatAndAddsNoAlias) {
    const auto path = AudioStudioTest::MakeTempFolder("sound_test_sweep") / "sweep.wav";
    ASSERT_TRUE(SoundFile::Write(path.string(), SteppedSweep(), 1, kSweepRate,
                                 SF_FORMAT_WAV | SF_FORMAT_FLOAT));
    const Sound sound = LoadOrFail(path);
    const double stepFrames = kStepSeconds * kMixRate;
    ASSERT_NEAR(static_cast<double>(sound.FrameCount()), stepFrames * std::size(kSweepTones), 2.0);
    for (std::size_t step = 0; step < std::size(kSweepTones); ++step) {
        const double tone = kSweepTones[step];
        const auto first = static_cast<std::size_t>((step + 0.5) * stepFrames) - kWindow / 2;
        const std::vector<double> stretch = LeftChannel(sound.Samples(), first);
        if (tone <= kFlatUpTo) {
            EXPECT_NEAR(LevelDb(stretch), 0.0, 0.5) << tone << " Hz";
        }
        EXPECT_LT(LargestAliasDb(Spectrum(stretch), tone), -60.0) << tone << " Hz";
    }
}

// A loop of whole periods of a cosine is a steady tone when it plays round: played as a loop it
// must stay one at every sample, the seam included. Converted as a one-shot, the resampler would
// take silence beyond its ends: the tone would start and stop at its peak and ring. The same copy
// plays it once.
TEST(SoundTest, LoopConvertedToTheMixRateTurnsWithoutAClick) {
    struct Loop {
        int rate;
        double tone;
        int frames;
    };
    // The first is shorter than the stretch of itself it is converted between, the second is
    // converted whole as a loop, the last two are longer than their seams.
    const Loop loops[] = {
        {44100, 900, 1029}, {16000, 1000, 16000}, {44100, 900, 44100}, {22050, 1050, 33075}};
    const auto folder = AudioStudioTest::MakeTempFolder("sound_test_loop");
    for (const Loop& loop : loops) {
        std::vector<float> written;
        for (int frame = 0; frame < loop.frames; ++frame) {
            written.push_back(
                static_cast<float>(0.5 * std::cos(2 * kPi * loop.tone * frame / loop.rate)));
        }
        const auto path = folder / (std::to_string(loop.rate) + ".wav");
        ASSERT_TRUE(SoundFile::Write(path.string(), written, 1, loop.rate,
                                     SF_FORMAT_WAV | SF_FORMAT_FLOAT));
        const Sound sound = LoadOrFail(path);
        ASSERT_EQ(sound.FrameCount(true),
                  static_cast<std::size_t>(loop.frames) * kMixRate / loop.rate);
        EXPECT_NEAR(static_cast<double>(sound.FrameCount()), sound.FrameCount(true), 2.0);
        double largestError = 0.0;
        for (std::size_t frame = 0; frame < sound.FrameCount(true); ++frame) {
            const double expected = 0.5 * std::cos(2 * kPi * loop.tone * frame / kMixRate);
            largestError = std::max(largestError, std::abs(sound.Frame(frame, true)[0] - expected));
        }
        EXPECT_LT(largestError, 1e-4) << loop.rate << " Hz, " << loop.frames << " frames";
        EXPECT_GT(std::abs(sound.Frame(0, false)[0] - 0.5f), 0.01f)
            << "played once, the tone starts from silence";
    }
}

// A few kilobytes of FLAC can hold ten minutes of silence: what the decoded sound would take is
// known from the header, and a sound over the limit (ten minutes at the mix rate) or over what the
// budget for all sound has left is refused before anything is decoded. At 4 kHz mono a minute
// takes 23.0 MB, and its loop seam (0.1 s at each end) 0.8 MB more.
TEST(SoundTest, SoundThatWouldTakeMoreThanTheLimitIsRefusedBeforeDecoding) {
    const auto folder = AudioStudioTest::MakeTempFolder("sound_test_long");
    struct Case {
        const char* name;
        long long frames;
        Sound::Budget budget;
        const char* says;  // null: loads
    };
    constexpr std::size_t kMegabyte = 1000 * 1000;
    const Case cases[] = {
        {"minute_at_4khz.flac", 240000, {}, nullptr},
        {"minute_within_the_budget.flac", 240000, {40 * kMegabyte, 16 * kMegabyte}, nullptr},
        {"minute_past_the_budget.flac",
         240000,
         {40 * kMegabyte, 17 * kMegabyte},
         "it would take 23.8 MB once decoded, more than the 23.0 MB left of the 40.0 MB budget"},
        {"longer_than_ten_minutes_at_4khz.flac",
         2404000,
         {},
         "it would take 230.8 MB once decoded, over the limit of 230.4 MB"},
        {"a_frame_longer_than_ten_minutes_at_4khz.flac",
         2400001,
         {},
         "it would take 230.4001 MB once decoded, over the limit of 230.4000 MB"}};
    constexpr int kRate = 4000;
    for (const Case& test : cases) {
        const auto path = folder / test.name;
        ASSERT_TRUE(SoundFile::Write(path.string(), std::vector<float>(test.frames), 1, kRate,
                                     SF_FORMAT_FLAC | SF_FORMAT_PCM_16));
        Sound sound;
        std::string message;
        EXPECT_EQ(sound.Load(path.string(), message, test.budget), test.says == nullptr)
            << test.name << ": " << message;
        if (!test.says) {
            EXPECT_EQ(sound.FrameCount(), static_cast<std::size_t>(test.frames) * kMixRate / kRate);
            EXPECT_LE(sound.Samples().capacity(), sound.Samples().size() + 8)
                << test.name << ": sized from the header, never grown";
            EXPECT_LE(sound.Bytes(), test.budget.bytes - test.budget.taken) << test.name;
        } else {
            EXPECT_NE(message.find(test.says), std::string::npos) << message;
            EXPECT_EQ(sound.Samples().capacity(), 0u) << test.name;
        }
    }
}

// A refusal by the budget shows the two figures apart, to the byte where it must: a sound a few
// bytes over what is left does not read as if it fitted. 100000 frames at the mix rate take
// exactly 0.8 MB.
TEST(SoundTest, SoundJustPastTheBudgetShowsFiguresThatDiffer) {
    const auto path = AudioStudioTest::MakeTempFolder("sound_test_just_past") / "tone.wav";
    ASSERT_TRUE(SoundFile::Write(path.string(), std::vector<float>(100000), 1, kMixRate,
                                 SoundFile::kPcm16Wav));
    const struct {
        Sound::Budget budget;
        const char* says;
    } cases[] = {
        {{799992, 0},
         "it would take 0.80000 MB once decoded, more than the 0.79999 MB left of the "
         "0.79999 MB budget"},
        {{1000000, 200001},
         "it would take 0.800000 MB once decoded, more than the 0.799999 MB left of the "
         "1.000000 MB budget"},
        {{750000, 0},
         "it would take 0.80 MB once decoded, more than the 0.75 MB left of the 0.75 MB budget"},
        {{1000000, 300000},
         "it would take 0.8 MB once decoded, more than the 0.7 MB left of the 1.0 MB budget"},
        {{1000000, 2000000},
         "it would take 0.8 MB once decoded, more than the 0.0 MB left of the 1.0 MB budget"},
    };
    for (const auto& test : cases) {
        Sound sound;
        std::string message;
        EXPECT_FALSE(sound.Load(path.string(), message, test.budget)) << test.says;
        EXPECT_NE(message.find(test.says), std::string::npos) << message;
    }
    Sound fits;
    std::string message;
    EXPECT_TRUE(fits.Load(path.string(), message, {800000, 0})) << message;
}

// Bytes the process has read so far, from files and pipes alike (Linux counts them).
long long BytesRead() {
    std::ifstream io("/proc/self/io");
    for (std::string field; io >> field;) {
        long long value = 0;
        io >> value;
        if (field == "rchar:") return value;
    }
    ADD_FAILURE() << "/proc/self/io has no rchar";
    return 0;
}

// Bytes of a file written in a libsndfile format.
std::string SoundBytes(const std::filesystem::path& path, int format, int channels = 2,
                       double seconds = 1.0, int rate = 44100) {
    std::vector<float> samples(static_cast<std::size_t>(seconds * rate) * channels);
    unsigned noise = 7;
    for (float& sample : samples) {
        noise = noise * 1664525u + 1013904223u;
        sample = static_cast<float>(noise >> 8) / (1 << 24) - 0.5f;
    }
    EXPECT_TRUE(SoundFile::Write(path.string(), samples, channels, rate, format)) << path;
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void PutLittleEndian(std::string& bytes, std::size_t at, std::uint32_t value, int size) {
    for (int byte = 0; byte < size; ++byte)
        bytes[at + byte] = static_cast<char>(value >> (8 * byte));
}

// The Ogg page checksum: CRC-32 of polynomial 0x04C11DB7, unreflected, over the page with its own
// checksum field zeroed.
std::uint32_t OggChecksum(const std::string& page) {
    std::uint32_t crc = 0;
    for (const char byte : page) {
        crc ^= static_cast<std::uint32_t>(static_cast<unsigned char>(byte)) << 24;
        for (int bit = 0; bit < 8; ++bit)
            crc = crc & 0x80000000u ? crc << 1 ^ 0x04C11DB7u : crc << 1;
    }
    return crc;
}

// The pages of an Ogg stream, in order.
std::vector<std::string> OggPages(const std::string& stream) {
    std::vector<std::string> pages;
    for (std::size_t at = 0; at + 27 <= stream.size();) {
        const auto segments = static_cast<unsigned char>(stream[at + 26]);
        std::size_t length = 27 + segments;
        for (std::size_t i = 0; i < segments; ++i)
            length += static_cast<unsigned char>(stream[at + 27 + i]);
        pages.push_back(stream.substr(at, length));
        at += length;
    }
    return pages;
}

// An Ogg stream with every page given the serial number of another stream's first page, as some
// joining tools leave a chain, or one of four bytes.
std::string WithSerialOf(const std::string& serial, const std::string& stream) {
    std::string result;
    for (std::string page : OggPages(stream)) {
        page.replace(14, 4, serial, serial.size() == 4 ? 0 : 14, 4);
        page.replace(22, 4, 4, '\0');
        const std::uint32_t crc = OggChecksum(page);
        for (int byte = 0; byte < 4; ++byte) page[22 + byte] = static_cast<char>(crc >> (8 * byte));
        result += page;
    }
    return result;
}

// Two Ogg streams multiplexed, to be played at once: both beginning pages first, then the rest of
// the first stream and of the second.
std::string Interleaved(const std::string& first, const std::string& second) {
    const std::vector<std::string> one = OggPages(WithSerialOf(std::string("\1\0\0\0", 4), first));
    const std::vector<std::string> two = OggPages(WithSerialOf(std::string("\2\0\0\0", 4), second));
    std::string bytes = one[0] + two[0];
    for (std::size_t page = 1; page < one.size(); ++page) bytes += one[page];
    for (std::size_t page = 1; page < two.size(); ++page) bytes += two[page];
    return bytes;
}

// A FLAC file's sample rate (20 bits of its stream information) set to 0.
std::string WithoutFlacRate(std::string flac) {
    flac[18] = flac[19] = '\0';
    flac[20] = static_cast<char>(flac[20] & 0x0F);
    return flac;
}

// An AIFF file's sample rate (an 80-bit float in its COMM chunk) replaced by ten other bytes.
std::string WithAiffRate(std::string aiff, const char (&rate)[11]) {
    aiff.replace(aiff.find("COMM") + 16, 10, rate, 10);
    return aiff;
}

// Damaged files as they reach a game: cut off at any point, or with a header that lies; and the
// forms of a whole file that readers get wrong. Each plays whole, or plays with a warning (a file
// that has lost only a few milliseconds at its end, even part of its last frame; a sample rate its
// own byte rate contradicts, streams interleaved beside the one that plays), or is refused with its
// reason, naming the figure its header holds; none is silent. Every file is a second
// of 44.1 kHz stereo; 16-bit WAV has a 44-byte header and 4 bytes a frame.
TEST(SoundTest, DamagedFilesAreRefusedOrKeptWithAWarning) {
    const auto folder = AudioStudioTest::MakeTempFolder("sound_test_damaged");
    const std::string wav = SoundBytes(folder / "whole.wav", SoundFile::kPcm16Wav);
    const std::string floatWav = SoundBytes(folder / "whole_float.wav", SoundFile::kFloatWav);
    const std::string rf64 =
        SoundBytes(folder / "whole_rf64.wav", SF_FORMAT_RF64 | SF_FORMAT_PCM_16);
    const std::string flac = SoundBytes(folder / "whole.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16);
    const std::string ogg = SoundBytes(folder / "whole.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS);
    const std::string ogg22k =
        SoundBytes(folder / "whole22k.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 2, 1.0, 22050);
    const std::string aiff = SoundBytes(folder / "whole.aiff", SF_FORMAT_AIFF | SF_FORMAT_PCM_16);
    std::string claimsMore = wav;
    PutLittleEndian(claimsMore, 40, 4 * 88200, 4);  // two seconds of data, one there
    std::string noData = wav;
    PutLittleEndian(noData, 40, 0, 4);
    std::string manyChannels = wav;
    PutLittleEndian(manyChannels, 22, 1024, 2);
    std::string rf64ClaimsMore = rf64;
    PutLittleEndian(rf64ClaimsMore, rf64.find("ds64") + 16, 4 * 88200, 4);  // its data size
    std::string slowRate = wav;
    PutLittleEndian(slowRate, 24, 8000, 4);  // its byte rate stays 176400
    std::string rf64SlowRate = rf64;
    PutLittleEndian(rf64SlowRate, rf64.find("fmt ") + 12, 8000, 4);
    std::string zeroRate = wav;
    PutLittleEndian(zeroRate, 24, 0, 4);
    std::string unknownLength = wav;  // as a streaming writer leaves it
    PutLittleEndian(unknownLength, 4, 0xFFFFFFFFu, 4);
    PutLittleEndian(unknownLength, 40, 0xFFFFFFFFu, 4);

    struct Case {
        const char* name;
        std::string bytes;
        long long frames;  // decoded at the file's rate; 0: refused
        const char* says;  // empty: loads without a word
        int rate = 44100;
    };
    const Case cases[] = {
        {"cut_at_43.wav", wav.substr(0, 43), 0, "no samples"},
        {"cut_at_1001.wav", wav.substr(0, 1001), 0, "cut short"},
        {"cut_at_half.wav", wav.substr(0, wav.size() / 2), 0, "cut short"},
        {"claims_more.wav", claimsMore, 0, "of the 88200 frames"},
        {"no_data.wav", noData, 0, "no samples"},
        {"1024_channels.wav", manyChannels, 0, "1024 channels"},
        {"cut.flac", flac.substr(0, flac.size() / 2), 0, "cut short"},
        {"cut.ogg", ogg.substr(0, ogg.size() / 2), 0, "cut short"},
        {"cut.aiff", aiff.substr(0, aiff.size() / 2), 0, "cut short"},
        {"cut_rf64.wav", rf64.substr(0, rf64.size() / 2), 0, "of the 44100 frames"},
        {"claims_more_rf64.wav", rf64ClaimsMore, 0, "of the 88200 frames"},
        {"zero_rate.wav", zeroRate, 0, "sample rate of 0 Hz"},
        {"zero_rate.aiff", WithAiffRate(aiff, "\0\0\0\0\0\0\0\0\0\0"), 0, "sample rate of 0 Hz"},
        {"nan_rate.aiff", WithAiffRate(aiff, "\x7F\xFF\xC0\0\0\0\0\0\0\0"), 0, "not a number"},
        {"huge_rate.aiff", WithAiffRate(aiff, "\x40\x62\xC9\xF2\xC9\xCD\x04\x67\x50\x00"), 0,
         "its header gives a sample rate of 1e+30 Hz"},
        {"zero_rate.flac", WithoutFlacRate(flac), 0, "its header gives a sample rate of 0 Hz"},
        {"chained_rates.ogg", ogg + ogg22k, 0,
         "stream 2 of 2 is 22050 Hz, 2 channels, where the first is 44100 Hz"},
        // 100 frames of 44100 lost: 2.3 ms.
        {"two_ms_short.wav", wav.substr(0, wav.size() - 400), 44000, "the last 2.3 ms are missing"},
        {"two_ms_short_rf64.wav", rf64.substr(0, rf64.size() - 400), 44000,
         "the last 2.3 ms are missing"},
        // A byte short of the last frame: 1 frame lost, 0.023 ms.
        {"byte_short.wav", wav.substr(0, wav.size() - 1), 44099, "the last 0.023 ms are missing"},
        {"byte_short_float.wav", floatWav.substr(0, floatWav.size() - 1), 44099,
         "the last 0.023 ms are missing"},
        {"byte_short.aiff", aiff.substr(0, aiff.size() - 1), 44099,
         "the last 0.023 ms are missing"},
        {"slow_rate.wav", slowRate, 44100,
         "sample rate of 8000 Hz but a byte rate of 176400 bytes a second, which at 4 bytes a "
         "frame is 44100 Hz",
         8000},
        {"slow_rate_rf64.wav", rf64SlowRate, 44100,
         "sample rate of 8000 Hz but a byte rate of 176400 bytes a second", 8000},
        {"interleaved.ogg", Interleaved(ogg, ogg), 44100,
         "streams interleaved to play at once, and only the first of each link plays: stream 2 "
         "(serial 2, Vorbis) left out"},
        {"whole.flac", flac, 44100, ""},
        {"whole_rf64.wav", rf64, 44100, ""},
        {"unknown_length.wav", unknownLength, 44100, ""},
        {"chained.ogg", ogg + ogg, 88200, ""},
        {"chained_one_serial.ogg", ogg + WithSerialOf(ogg, ogg), 88200, ""},
    };
    for (const Case& test : cases) {
        const auto path = folder / test.name;
        AudioStudioTest::WriteText(path, test.bytes);
        Sound sound;
        std::string message;
        EXPECT_EQ(sound.Load(path.string(), message), test.frames > 0)
            << test.name << ": " << message;
        EXPECT_NEAR(static_cast<double>(sound.FrameCount()),
                    static_cast<double>(test.frames) * kMixRate / test.rate, 2.0)
            << test.name;
        if (*test.says == '\0') {
            EXPECT_EQ(message, "") << test.name;
        } else {
            EXPECT_NE(message.find(test.says), std::string::npos) << test.name << ": " << message;
        }
    }
}

// What a sound over the budget would take is known from its header: it is refused before a sample
// is read. The file is cut short, so that a decode before the check would refuse it for that
// instead. Ten seconds of 48 kHz mono 16-bit, five of them there, would take 1.9 MB decoded.
TEST(SoundTest, SoundPastTheBudgetIsRefusedBeforeItsSamplesAreRead) {
    const auto folder = AudioStudioTest::MakeTempFolder("sound_test_budget_first");
    constexpr std::size_t kHeldBytes = 480000;
    const auto path = folder / "cut.wav";
    AudioStudioTest::WriteText(
        path, SoundBytes(folder / "whole.wav", SoundFile::kPcm16Wav, 1, 10.0, kMixRate)
                  .substr(0, 44 + kHeldBytes));
    Sound sound;
    std::string message;
    const long long before = BytesRead();
    EXPECT_FALSE(sound.Load(path.string(), message, {1000 * 1000, 0}));
    const long long read = BytesRead() - before;
    EXPECT_NE(message.find("it would take 1.9 MB once decoded, more than the 1.0 MB left of the "
                           "1.0 MB budget"),
              std::string::npos)
        << message;
    EXPECT_LT(read, static_cast<long long>(kHeldBytes / 4)) << "its samples were read";
}

// A bank may name anything as a sound. A named pipe would keep the load waiting for a writer for
// ever and a device can be read for ever: only a regular file is opened, and anything else is
// refused saying what it is, a link to a pipe included.
TEST(SoundTest, WhatIsNotARegularFileIsRefusedWithoutOpeningIt) {
    const auto folder = AudioStudioTest::MakeTempFolder("sound_test_kinds");
    const auto pipe = folder / "pipe.wav";
    AudioStudioTest::MakeFifo(pipe);
    std::filesystem::create_symlink(pipe, folder / "link.wav");
    std::filesystem::create_directories(folder / "folder.wav");
    const std::pair<std::string, const char*> cases[] = {
        {pipe.string(), "not a regular file but a named pipe"},
        {(folder / "link.wav").string(), "not a regular file but a named pipe"},
        {(folder / "folder.wav").string(), "not a regular file but a folder"},
        {"/dev/zero", "not a regular file but a device"}};
    for (const auto& [path, says] : cases) {
        Sound sound;
        std::string message;
        bool loaded = true;
        EXPECT_TRUE(AudioStudioTest::FinishesBesideFifos(
            {pipe}, [&, path = path] { loaded = sound.Load(path, message); }))
            << path << " waited for a writer";
        EXPECT_FALSE(loaded) << path;
        EXPECT_EQ(message, says) << path;
    }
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
    // A comment longer than the header, or more comments than it could hold: refused without
    // reading past the header or allocating for what is not there (the sanitizer build watches).
    for (const std::string& path : {OggWithLyingComments(folder, 5, 0xFFFFFFE8u),
                                    OggWithLyingComments(folder, 0x0FFFFFFFu, 24)}) {
        Sound sound;
        std::string error;
        EXPECT_FALSE(sound.Load(path, error)) << path;
        EXPECT_FALSE(error.empty()) << path;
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
