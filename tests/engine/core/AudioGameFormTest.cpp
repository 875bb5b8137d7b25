/*
 * Checks what audio start-up reports when the game's log is silent. The test builds a temporary
 * asset folder with one good tone, sounds that are truncated, oversized, not audio, missing or
 * named pipes, plus a malformed bank and a bank whose events reference all those sounds. It starts
 * Audio with null output while capturing both streams. Each failure must yield exactly one stderr
 * line with the expected prefix and reason, stdout must stay empty and start-up must not block on
 * the pipes. The good event must still play audibly.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Audio.h"
#include "platform/audio/StudioFixture.h"
#include "support/ScopedWorkingDirectory.h"
#include "support/TemporaryFolder.h"
#include "support/TextFiles.h"

namespace {

using namespace AudioStudio;

// std::getline drops the empty piece after a trailing newline, so text ending in "\n" gives no
// empty last entry.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return lines;
}

// Every event but the first gets a leading comma so the pieces join into a JSON array. Index 0
// yields the id ending in d0, the only one the strings bank maps to event:/Good.
std::string Event(int index, const std::string& sound) {
    return std::string(index == 0 ? "" : ",") + R"({"id": "{00000000-0000-0000-0000-0000000000d)" +
           std::to_string(index) + R"(}", "sound": ")" + sound + R"("})";
}

class GameFormAudioTest : public ::testing::Test {
protected:
    // Runs even when an ASSERT ends the test early, so audio is never left running for the next
    // test.
    void TearDown() override { Audio::Shutdown(); }
};

// The game's log is silent, so a sound or bank that will not play says why on standard error: one
// line each, naming the file and the reason; a sound kept with a fault says it too. Start-up goes
// on and the rest plays, a named pipe among the files included.
TEST_F(GameFormAudioTest, SoundsAndBanksThatWillNotPlaySayWhyOnStandardError) {
    TemporaryFolder folder;
    const std::filesystem::path sfx = folder.Path() / "assets/SFX";
    std::filesystem::create_directories(sfx);
    AudioStudioTest::WriteTone(sfx / "good.wav", 0.5, 0.5f);
    AudioStudioTest::WriteTone(folder.Path() / "whole.wav", 1.0, 0.5f);
    // 16-bit mono: 2 bytes a frame, 48 frames (1 ms) lost.
    WriteText((sfx / "nearly.wav").string(),
              ReadText(folder.File("whole.wav")).substr(0, 44 + 95904));
    AudioStudioTest::WriteTone(folder.Path() / "long.flac", 1.0, 0.5f, kMixRate,
                               SF_FORMAT_FLAC | SF_FORMAT_PCM_16);
    // Keeps only the first 1000 bytes of a one-second FLAC, which the loader must report as cut
    // short or damaged.
    WriteText((sfx / "cut.flac").string(), ReadText(folder.File("long.flac")).substr(0, 1000));
    // Ten minutes and a second at 4 kHz would take 230.8 MB once decoded.
    ASSERT_TRUE(SoundFile::Write((sfx / "too_long.flac").string(), std::vector<float>(2404000), 1,
                                 4000, SF_FORMAT_FLAC | SF_FORMAT_PCM_16));
    // A text file with a .wav name and a file that does not exist get the same reason.
    WriteText((sfx / "text.wav").string(), "plain text");
    // Opening a FIFO for reading blocks until a writer appears. A loader that opened these without
    // checking the file type first would hang start-up.
    AudioStudioTest::MakeFifo(sfx / "pipe.wav");
    AudioStudioTest::MakeFifo(sfx / "Pipe.bank");
    WriteText((sfx / "Broken.bank").string(), R"({"events": [)");
    // The order here fixes each sound's event index and hence its id; only index 0 gets a path in
    // the strings bank.
    const char* sounds[] = {"good.wav", "nearly.wav",  "cut.flac", "too_long.flac",
                            "text.wav", "missing.wav", "pipe.wav"};
    std::string events;
    for (int index = 0; index < static_cast<int>(std::size(sounds)); ++index) {
        events += Event(index, sounds[index]);
    }
    WriteText((sfx / "Test.bank").string(), R"({"events": [)" + events + "]}");
    WriteText((sfx / "Test.strings.bank").string(), R"({"strings": [
        {"id": "{00000000-0000-0000-0000-0000000000d0}", "path": "event:/Good"}]})");

    struct Case {
        const char* start;
        const char* reason;
    };
    // Each prefix must match exactly one stderr line, and the line total must equal the number of
    // cases, so any extra report also fails.
    const Case cases[] = {
        {"Audio: sound loaded with a warning: assets/SFX/nearly.wav: ",
         "the last 1.0 ms are missing"},
        {"Audio: sound not loaded: assets/SFX/cut.flac: ", "the file is cut short or damaged"},
        {"Audio: sound not loaded: assets/SFX/too_long.flac: ",
         "it would take 230.8 MB once decoded, over the limit of 230.4 MB for one sound"},
        {"Audio: sound not loaded: assets/SFX/text.wav: ", "not a readable sound file"},
        {"Audio: sound not loaded: assets/SFX/missing.wav: ", "not a readable sound file"},
        {"Audio: sound not loaded: assets/SFX/pipe.wav: ", "not a regular file but a named pipe"},
        {"Audio: bank not loaded: assets/SFX/Pipe.bank: ", "not a regular file but a named pipe"},
        {"Audio: bank not loaded: assets/SFX/Broken.bank: ", "invalid JSON"},
    };

    // Running inside the folder makes reported paths relative, matching the assets/SFX/ prefixes
    // in the cases.
    ScopedWorkingDirectory inside(folder.Path());
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    bool started = false;
    // Reports false when Init did not complete while the FIFOs exist, which the test treats as
    // start-up waiting on a pipe.
    const bool finished = AudioStudioTest::FinishesBesideFifos(
        {sfx / "pipe.wav", sfx / "Pipe.bank"},
        [&started] { started = Audio::Init(OutputMode::Null); });
    const std::vector<std::string> said = Lines(testing::internal::GetCapturedStderr());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "the log is silent in the game";
    EXPECT_TRUE(finished) << "start-up waited on a named pipe";
    ASSERT_TRUE(started);

    EXPECT_EQ(said.size(), std::size(cases));
    for (const Case& test : cases) {
        int lines = 0;
        for (const std::string& line : said) {
            // rfind starting at position 0 can only match there, so this is a prefix test.
            if (line.rfind(test.start, 0) != 0) continue;
            ++lines;
            EXPECT_TRUE(Contains(line, test.reason)) << line;
        }
        EXPECT_EQ(lines, 1) << test.start;
    }

    // Renders a block of the good event through the studio system; an RMS above 0.1 shows the tone
    // actually sounds despite the other failures.
    Audio::PlaySound("event:/Good", false, "");
    EXPECT_GT(AudioStudioTest::Rms(AudioStudioTest::Render(*Audio::GetStudioSystem(), 4800)), 0.1f);
}

}  // namespace
