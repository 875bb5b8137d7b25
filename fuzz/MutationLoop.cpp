// Stands in for libFuzzer where the compiler has none (GCC): runs every seed of the corpus folders,
// then random mutations of them (bit flips, byte changes, cut, repeated and spliced pieces, or the
// target's own mutator when it has one) until -max_total_time seconds have passed. Takes
// libFuzzer's command line; options it does not know are ignored. The sanitizers, when built in,
// report what a run breaks.

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <utility>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
// Optional, as in libFuzzer: a target that needs set-up once defines it.
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);
// Optional, as in libFuzzer: a target whose inputs have a structure mutates them itself.
extern "C" __attribute__((weak)) std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data,
                                                                     std::size_t size,
                                                                     std::size_t maxSize,
                                                                     unsigned int seed);

namespace {

using Bytes = std::vector<std::uint8_t>;

// Each entry of each folder is read whole as one seed. With the error_code overload, a folder that
// is missing or cannot be listed yields no entries instead of throwing.
std::vector<Bytes> ReadSeeds(const std::vector<std::string>& folders) {
    std::vector<Bytes> seeds;
    for (const std::string& folder : folders) {
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
            std::ifstream file(entry.path(), std::ios::binary);
            seeds.emplace_back(std::istreambuf_iterator<char>(file),
                               std::istreambuf_iterator<char>());
        }
    }
    // When no folder gives a seed, one empty input is added, so `Next` and the splice case always
    // have a seed to index.
    if (seeds.empty()) seeds.emplace_back();
    return seeds;
}

class Mutator {
public:
    explicit Mutator(const std::vector<Bytes>& seeds) : seeds(seeds) {}

    // Picks a seed at random. A target with its own mutator shapes the copy alone; otherwise 1 to
    // 8 byte edits are stacked on it.
    Bytes Next() {
        Bytes bytes = seeds[Below(seeds.size())];
        if (LLVMFuzzerCustomMutator) return CustomMutation(std::move(bytes));
        const std::size_t steps = 1 + Below(8);
        for (std::size_t step = 0; step < steps; ++step) Mutate(bytes);
        return bytes;
    }

private:
    // A bound of 0 gives 0 instead of dividing by zero, so an empty input or seed still yields a
    // usable position.
    std::size_t Below(std::size_t bound) { return bound == 0 ? 0 : random() % bound; }

    // Room to grow as libFuzzer gives it: up to the largest seed.
    Bytes CustomMutation(Bytes bytes) {
        // The target may grow the input up to the largest seed. Example: a 10-byte seed among
        // seeds of up to 300 bytes gets a 300-byte buffer, is passed size 10, and the vector is
        // then cut to the size the mutator returns.
        std::size_t maxSize = bytes.size();
        for (const Bytes& seed : seeds) maxSize = std::max(maxSize, seed.size());
        const std::size_t size = bytes.size();
        bytes.resize(maxSize);
        bytes.resize(
            LLVMFuzzerCustomMutator(bytes.data(), size, maxSize, static_cast<unsigned>(random())));
        return bytes;
    }

    void Mutate(Bytes& bytes) {
        // `at` runs from 0 to size inclusive, so inserts can append at the end. The flip and
        // overwrite cases skip `at == size`, since no byte is there.
        const std::size_t at = Below(bytes.size() + 1);
        switch (Below(6)) {
            case 0:
                if (at < bytes.size()) bytes[at] ^= static_cast<std::uint8_t>(1u << Below(8));
                break;
            case 1:
                if (at < bytes.size()) bytes[at] = static_cast<std::uint8_t>(random());
                break;
            case 2:
                // Removes 1 to 16 bytes, clipped at the end of the input; at the end itself
                // nothing is removed.
                bytes.erase(bytes.begin() + at,
                            bytes.begin() + std::min(bytes.size(), at + Below(16) + 1));
                break;
            case 3: {
                // Text that changes the structure or numbers of JSON-shaped inputs: brackets,
                // quotes, separators, a number beyond float range and one just past 32 bits.
                static const char* const tokens[] = {"[",          "{",   "}",   "]",  "\"",
                                                     ",",          ":",   "0",   "-1", "1e39",
                                                     "4294967296", "NaN", "null"};
                const std::string token = tokens[Below(std::size(tokens))];
                bytes.insert(bytes.begin() + at, token.begin(), token.end());
                break;
            }
            case 4: {
                // Repeats a piece of up to 64 bytes 1 to 4 times at `at`. On an empty input `from`
                // and `length` are both 0 and nothing is inserted.
                const std::size_t from = Below(bytes.size());
                const std::size_t length = std::min(bytes.size() - from, Below(64) + 1);
                const Bytes piece(bytes.begin() + from, bytes.begin() + from + length);
                for (std::size_t copy = Below(4) + 1; copy > 0; --copy) {
                    bytes.insert(bytes.begin() + at, piece.begin(), piece.end());
                }
                break;
            }
            default: {
                // Splices up to 255 bytes from any seed, possibly the same one. An empty seed, or
                // a drawn length of 0, inserts nothing.
                const Bytes& other = seeds[Below(seeds.size())];
                const std::size_t from = Below(other.size());
                bytes.insert(bytes.begin() + at, other.begin() + from,
                             other.begin() + std::min(other.size(), from + Below(256)));
                break;
            }
        }
    }

    // Held by reference: `main`'s seed vector outlives the mutator.
    const std::vector<Bytes>& seeds;
    // A fixed seed gives the same input sequence on every run over the same corpus; only how far
    // it gets depends on the time allowed.
    std::mt19937 random{12345};
};

}  // namespace

int main(int argc, char** argv) {
    // Runs before the options are read, so a target may change `argc` and `argv` first.
    if (LLVMFuzzerInitialize) LLVMFuzzerInitialize(&argc, &argv);
    double seconds = 10.0;
    std::vector<std::string> folders;
    for (int index = 1; index < argc; ++index) {
        const std::string argument = argv[index];
        const std::string timeOption = "-max_total_time=";
        // `rfind` at position 0 is a prefix test. `atof` gives 0 for text it cannot read, which
        // leaves no time for mutations after the seeds.
        if (argument.rfind(timeOption, 0) == 0) {
            seconds = std::atof(argument.c_str() + timeOption.size());
        } else if (argument[0] != '-') {
            folders.push_back(argument);
        }
    }
    const std::vector<Bytes> seeds = ReadSeeds(folders);
    // Every seed runs once unchanged before the timed loop and counts among the runs.
    for (const Bytes& seed : seeds) LLVMFuzzerTestOneInput(seed.data(), seed.size());

    Mutator mutator(seeds);
    // The deadline is taken after the seeds have run, so the time limit covers only the mutation
    // phase.
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    std::size_t runs = seeds.size();
    while (std::chrono::steady_clock::now() < end) {
        const Bytes input = mutator.Next();
        LLVMFuzzerTestOneInput(input.data(), input.size());
        ++runs;
    }
    // Prints the requested time, not the time measured.
    std::printf("Done %zu runs in %.0f second(s)\n", runs, seconds);
    return 0;
}
