/*
 * Opens a sound file through libsndfile and reads it as float frames of at most two channels. Open
 * first refuses unusable header rates. It then opens the file plainly or, when OggChain finds two
 * or more chained links, opens each link to check that they agree and to sum their lengths, then
 * reopens the first. Reading walks the links in order, moving on only when a link has given all
 * its frames. Warnings and the length a cut-short header claimed are kept for the caller.
 */
#include "platform/audio/SoundFile.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <regex>
#include <sstream>

#include "platform/audio/FileStatus.h"
#include "platform/audio/OggChain.h"
#include "platform/audio/SoundHeader.h"

namespace AudioStudio {

namespace {

// Frames per read for files with more channels than are kept.
constexpr long long kWideChunkFrames = 4096;

// libsndfile's log gives the data chunk of a WAV ("data") or AIFF ("SSND") file that runs past the
// end of the file as "data : <claimed bytes> (should be <bytes there>)".
const std::regex& CutDataChunkLine() {
    // Group 1 captures the claimed byte count and group 2 the bytes actually present; the line may
    // start the log or follow a newline.
    static const std::regex line(R"((?:^|\n)\s*(?:data|SSND) : (\d+) \(should be (\d+)\))");
    return line;
}

// An RF64 file keeps its data size in its "ds64" chunk, logged as "Data size : <bytes>"; libsndfile
// reads as much of it as the file holds without a word.
const std::regex& Ds64DataSizeLine() {
    static const std::regex line(R"((?:^|\n)\s*Data size : (\d+))");
    return line;
}

// The data size a streaming writer leaves when it does not know the length.
constexpr double kUnknownLength = 4294967295.0;

// The bytes of one sample in encodings where every sample takes the same; 0 for compressed ones.
int SampleBytes(int format) {
    switch (format & SF_FORMAT_SUBMASK) {
        case SF_FORMAT_PCM_S8:
        case SF_FORMAT_PCM_U8:
        case SF_FORMAT_ULAW:
        case SF_FORMAT_ALAW:
            return 1;
        case SF_FORMAT_PCM_16:
            return 2;
        case SF_FORMAT_PCM_24:
            return 3;
        case SF_FORMAT_PCM_32:
        case SF_FORMAT_FLOAT:
            return 4;
        case SF_FORMAT_DOUBLE:
            return 8;
        default:
            return 0;
    }
}

std::string ChannelText(int channels) {
    return std::to_string(channels) + (channels == 1 ? " channel" : " channels");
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

bool SoundFile::Open(const std::string& filePath, std::string& error) {
    path = filePath;
    // Each step below returns false with its reason in error; a warning does not stop the open.
    error = FileStatus(path).KindError();
    if (!error.empty()) return false;
    if (!CheckHeaderRates(path, error)) return false;
    const OggChain ogg(path);
    if (!ogg.StreamsLeftOut().empty()) {
        std::string streams;
        for (const std::string& stream : ogg.StreamsLeftOut()) {
            streams += (streams.empty() ? "" : ", ") + stream;
        }
        AddWarning(
            "it holds Ogg streams interleaved to play at once, and only the first of each "
            "link plays: " +
            streams + " left out");
    }
    links = ogg.Links();
    // A single link is opened as a plain file; only two or more go through OpenChain.
    if (links.size() < 2) links.clear();
    if (!links.empty()) return OpenChain(error);
    SF_INFO info{};
    if (!OpenLink(0, info, error)) return false;
    channels = info.channels;
    sampleRate = info.samplerate;
    frames = info.frames;
    // FramesClaimedByLog answers 0 when the log shows nothing cut, so claimedFrames is then just
    // frames.
    claimedFrames = std::max(frames, FramesClaimedByLog(info));
    const int frameBytes = SampleBytes(info.format) * channels;
    // The byte rate means nothing more for compressed encodings.
    if (frameBytes > 0 && headerBlockAlign > 0 && headerByteRate > 0 &&
        headerByteRate != static_cast<long long>(sampleRate) * headerBlockAlign) {
        // For example, 44100 Hz at 4 bytes a frame expects a byte rate of 176400; a header giving
        // 192000 warns that it means 48000 Hz, and playback keeps the sample rate.
        AddWarning("its header gives a sample rate of " + std::to_string(sampleRate) +
                   " Hz but a byte rate of " + std::to_string(headerByteRate) +
                   " bytes a second, which at " + std::to_string(headerBlockAlign) +
                   " bytes a frame is " + std::to_string(headerByteRate / headerBlockAlign) +
                   " Hz; it plays at " + std::to_string(sampleRate) + " Hz");
    }
    return true;
}

void SoundFile::AddWarning(const std::string& text) {
    warning += (warning.empty() ? "" : "; ") + text;
}

bool SoundFile::CheckHeaderRates(const std::string& filePath, std::string& error) {
    SoundHeader header;
    // A header SoundHeader cannot read is not refused here; libsndfile judges the file when it
    // opens.
    if (!header.Read(filePath)) return true;
    const double rate = header.SampleRate();
    if (std::isnan(rate)) {
        error = "its header's sample rate is not a number";
        return false;
    }
    // NaN was caught above; this refuses zero, negatives, fractions below one and infinity.
    if (!(rate >= 1) || std::isinf(rate)) {
        std::ostringstream text;
        text << "its header gives a sample rate of " << rate << " Hz";
        error = text.str();
        return false;
    }
    headerSampleRate = rate;
    headerByteRate = header.ByteRate();
    headerBlockAlign = header.BlockAlign();
    return true;
}

bool SoundFile::OpenLink(std::size_t index, SF_INFO& info, std::string& error) {
    // Both handles are dropped first so a failed open leaves nothing open. readInLink restarts
    // because Read compares it with this link's length.
    file.reset();
    range.reset();
    link = index;
    readInLink = 0;
    if (links.empty()) {
        file.reset(sf_open(path.c_str(), SFM_READ, &info));
    } else {
        range = std::make_unique<FileRange>(path, links[index]);
        file.reset(range->Open(info));
    }
    if (!file) {
        // A failed open leaves its reason in libsndfile's one global message: sounds are loaded
        // on one thread at a time.
        error = std::string("not a readable sound file (") + sf_strerror(nullptr) + ")";
    } else if (info.channels < 1 || info.channels > kMostChannels) {
        error = "its header claims " + std::to_string(info.channels) + " channels (at most " +
                std::to_string(kMostChannels) + ")";
    } else if (info.frames == SF_COUNT_MAX || info.frames < 0) {
        error = "its length cannot be read (the stream is cut short)";
    } else if (info.frames == 0) {
        error = "it holds no samples";
    } else {
        return true;
    }
    file.reset();
    range.reset();
    return false;
}

bool SoundFile::OpenChain(std::string& error) {
    const std::string count = std::to_string(links.size());
    for (std::size_t index = 0; index < links.size(); ++index) {
        SF_INFO info{};
        const std::string stream =
            "its chained stream " + std::to_string(index + 1) + " of " + count;
        if (!OpenLink(index, info, error)) {
            error = stream + ": " + error;
            return false;
        }
        if (index == 0) {
            channels = info.channels;
            sampleRate = info.samplerate;
        }
        // Every link is held to the first link's rate and channel count.
        if (info.channels != channels || info.samplerate != sampleRate) {
            error = stream + " is " + std::to_string(info.samplerate) + " Hz, " +
                    ChannelText(info.channels) + ", where the first is " +
                    std::to_string(sampleRate) + " Hz, " + ChannelText(channels) +
                    ": streams that differ do not play as one sound";
        } else if (info.frames > std::numeric_limits<long long>::max() - frames) {
            // The comparison above keeps the running total from overflowing before it is added.
            error = stream + " takes the length past what can be counted";
        } else {
            linkFrames.push_back(info.frames);
            frames += info.frames;
            continue;
        }
        file.reset();
        range.reset();
        return false;
    }
    // A chain's claimed length is the sum of its links, and no log is consulted. The first link is
    // reopened so that reading starts at the beginning.
    claimedFrames = frames;
    SF_INFO first{};
    return OpenLink(0, first, error);
}

std::string SoundFile::Log() const {
    char log[4096] = {};
    sf_command(file.get(), SFC_GET_LOG_INFO, log, sizeof log);
    return log;
}

long long SoundFile::FramesClaimedByLog(const SF_INFO& info) const {
    const std::string log = Log();
    const int frameBytes = SampleBytes(info.format) * info.channels;
    long long claimed = 0;
    std::smatch match;
    if (std::regex_search(log, match, CutDataChunkLine())) {
        const double claimedBytes = std::stod(match[1]);
        const double bytesThere = std::stod(match[2]);
        if (claimedBytes != kUnknownLength && bytesThere > 0 && claimedBytes > bytesThere) {
            // For 16-bit stereo (4-byte frames), "data : 400002 (should be 400000)" lacks 2 bytes,
            // which rounds up to one frame past info.frames. Compressed encodings have no fixed
            // frame size, so the bytes present divided by the frames read stand in for it.
            const double bytesPerFrame =
                frameBytes > 0 ? frameBytes : bytesThere / static_cast<double>(info.frames);
            // Part of a frame missing is a frame lost.
            claimed = info.frames + static_cast<long long>(
                                        std::ceil((claimedBytes - bytesThere) / bytesPerFrame));
        }
    }
    // An RF64 data size counts only for fixed-size encodings: 4000000 bytes of 4-byte frames claim
    // 1000000 frames.
    if (frameBytes > 0 && std::regex_search(log, match, Ds64DataSizeLine())) {
        claimed =
            std::max(claimed, static_cast<long long>(std::ceil(std::stod(match[1]) / frameBytes)));
    }
    return claimed;
}

// Fills up to count frames, crossing into the next link when one runs dry; a shorter answer means
// the end or damage.
long long SoundFile::Read(float* out, long long count) {
    long long done = 0;
    while (file && done < count) {
        const long long read = ReadLink(out + done * KeptChannels(), count - done);
        done += read;
        readInLink += read;
        if (read > 0) continue;
        // A stream that stops short of its length is damaged: its error stays to be read.
        const bool streamWhole = !links.empty() && readInLink >= linkFrames[link];
        SF_INFO info{};
        std::string error;
        // A plain file, or a link cut short, stops here with its handle still open so that
        // DecodeError can read its error. A failed open of the next link also ends the loop, with
        // the handle reset.
        if (!streamWhole || link + 1 >= links.size() || !OpenLink(link + 1, info, error)) break;
    }
    return done;
}

long long SoundFile::ReadLink(float* out, long long count) {
    // One or two channels are read straight into out. Wider files go through wideFrames 4096
    // frames at a time, keeping only the first two channels of each frame.
    if (channels <= 2) {
        // A negative count from libsndfile is taken as nothing read.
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

// Combines libsndfile's error text, when it reports an error code, with the last log line that
// mentions an error.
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
    // Floats beyond full scale are clipped when written to integer encodings instead of wrapping
    // round.
    sf_command(handle, SFC_SET_CLIPPING, nullptr, SF_TRUE);
    // A trailing part frame, when samples is not a multiple of channels, is left out.
    const sf_count_t count = static_cast<sf_count_t>(samples.size() / channels);
    const bool written = sf_writef_float(handle, samples.data(), count) == count;
    // The handle is closed whether or not the write succeeded, and both must succeed for true.
    return sf_close(handle) == 0 && written;
}

}  // namespace AudioStudio
