#include "platform/audio/SoundFile.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <regex>
#include <sstream>

namespace AudioStudio {

namespace {

// Frames per read for files with more channels than are kept.
constexpr long long kWideChunkFrames = 4096;

// libsndfile's log gives the data chunk of a WAV ("data") or AIFF ("SSND") file that runs past the
// end of the file as "data : <claimed bytes> (should be <bytes there>)".
const std::regex& CutDataChunkLine() {
    static const std::regex line(R"((?:^|\n)\s*(?:data|SSND) : (\d+) \(should be (\d+)\))");
    return line;
}

void SilenceNonFinite(float* samples, std::size_t count) {
    // A float file can hold NaN or infinity; the resampler would smear it over its whole filter.
    std::replace_if(
        samples, samples + count, [](float sample) { return !std::isfinite(sample); }, 0.0f);
}

}  // namespace

void SoundFile::Close::operator()(SNDFILE* handle) const {
    sf_close(handle);
}

SoundFile::SoundFile() = default;
SoundFile::~SoundFile() = default;

bool SoundFile::Open(const std::string& path, std::string& error) {
    SF_INFO info{};
    file.reset(sf_open(path.c_str(), SFM_READ, &info));
    if (!file) {
        // A failed open leaves its reason in libsndfile's one global message: sounds are loaded
        // on one thread at a time.
        error = std::string("not a readable sound file (") + sf_strerror(nullptr) + ")";
        return false;
    }
    channels = info.channels;
    sampleRate = info.samplerate;
    frames = info.frames;
    if (channels < 1 || channels > kMostChannels) {
        error = "its header claims " + std::to_string(channels) + " channels (at most " +
                std::to_string(kMostChannels) + ")";
    } else if (frames == SF_COUNT_MAX || frames < 0) {
        error = "its length cannot be read (the stream is cut short)";
    } else if (frames == 0) {
        error = "it holds no samples";
    } else {
        claimedFrames = std::max(frames, FramesClaimedByLog());
        return true;
    }
    file.reset();
    return false;
}

std::string SoundFile::Log() const {
    char log[4096] = {};
    sf_command(file.get(), SFC_GET_LOG_INFO, log, sizeof log);
    return log;
}

long long SoundFile::FramesClaimedByLog() const {
    const std::string log = Log();
    std::smatch match;
    if (!std::regex_search(log, match, CutDataChunkLine())) return 0;
    const double claimedBytes = std::stod(match[1]);
    const double bytesThere = std::stod(match[2]);
    if (bytesThere <= 0 || claimedBytes <= bytesThere) return 0;
    const double bytesPerFrame = bytesThere / static_cast<double>(frames);
    return frames + std::llround((claimedBytes - bytesThere) / bytesPerFrame);
}

long long SoundFile::Read(float* out, long long count) {
    if (!file || count <= 0) return 0;
    if (channels <= 2) {
        const sf_count_t read = std::max<sf_count_t>(0, sf_readf_float(file.get(), out, count));
        SilenceNonFinite(out, static_cast<std::size_t>(read) * channels);
        return read;
    }
    wideFrames.resize(static_cast<std::size_t>(kWideChunkFrames) * channels);
    long long done = 0;
    while (done < count) {
        const sf_count_t read =
            sf_readf_float(file.get(), wideFrames.data(), std::min(kWideChunkFrames, count - done));
        if (read <= 0) break;
        for (sf_count_t frame = 0; frame < read; ++frame) {
            std::copy_n(wideFrames.begin() + static_cast<std::ptrdiff_t>(frame * channels), 2,
                        out + (done + frame) * 2);
        }
        SilenceNonFinite(out + done * 2, static_cast<std::size_t>(read) * 2);
        done += read;
    }
    return done;
}

std::string SoundFile::DecodeError() const {
    if (!file) return "";
    const int code = sf_error(file.get());
    const std::string log = Log();
    std::string lastLine;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        if (line.find("ERROR") != std::string::npos || line.find("Error") != std::string::npos) {
            lastLine = line;
        }
    }
    if (code == SF_ERR_NO_ERROR) return lastLine;
    return sf_error_number(code) + (lastLine.empty() ? "" : "; " + lastLine);
}

bool SoundFile::Write(const std::string& path, const std::vector<float>& samples, int channels,
                      int sampleRate, int format) {
    if (channels < 1) return false;
    SF_INFO info{};
    info.samplerate = sampleRate;
    info.channels = channels;
    info.format = format;
    SNDFILE* handle = sf_open(path.c_str(), SFM_WRITE, &info);
    if (handle == nullptr) return false;
    sf_command(handle, SFC_SET_CLIPPING, nullptr, SF_TRUE);
    const sf_count_t count = static_cast<sf_count_t>(samples.size() / channels);
    const bool written = sf_writef_float(handle, samples.data(), count) == count;
    return sf_close(handle) == 0 && written;
}

}  // namespace AudioStudio
