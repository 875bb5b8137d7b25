/*
 * Counts world loads in one process-wide counter that NoteWorldLoad raises and GetWorldLoadCount
 * reads.
 */
#include "engine/core/WorldLoads.h"

namespace {

std::uint64_t& LoadCount() {
    static std::uint64_t count = 0;
    return count;
}

}  // namespace

std::uint64_t GetWorldLoadCount() {
    return LoadCount();
}

void NoteWorldLoad() {
    ++LoadCount();
}
