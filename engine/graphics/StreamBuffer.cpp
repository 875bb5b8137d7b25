#include "engine/graphics/StreamBuffer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"

namespace Graphics {

namespace {

constexpr std::size_t MinimumCapacity = 64 * 1024;
// Past this size the ring waits for the driver to finish with a part rather than grow.
constexpr std::size_t GrowthLimit = 64 * 1024 * 1024;
// Every upload starts on a boundary that suits any attribute type a draw reads from it.
constexpr std::size_t UploadAlignment = 64;
constexpr GLbitfield MappedStorage = GL_MAP_WRITE_BIT | GL_MAP_PERSISTENT_BIT | GL_MAP_COHERENT_BIT;
constexpr GLuint64 WaitSliceNanoseconds = 100'000'000;

std::size_t AlignUp(std::size_t offset) {
    return (offset + UploadAlignment - 1) / UploadAlignment * UploadAlignment;
}

bool Overlaps(std::size_t begin, std::size_t end, std::size_t otherBegin, std::size_t otherEnd) {
    return begin < otherEnd && otherBegin < end;
}

// True once the draws before fence are done; with wait, returns only then.
bool HasPassed(GLsync fence, bool wait) {
    if (!wait) return glClientWaitSync(fence, 0, 0) != GL_TIMEOUT_EXPIRED;
    GLenum status = GL_TIMEOUT_EXPIRED;
    while (status == GL_TIMEOUT_EXPIRED) {
        status = glClientWaitSync(fence, GL_SYNC_FLUSH_COMMANDS_BIT, WaitSliceNanoseconds);
    }
    return true;
}

}  // namespace

std::size_t StreamBuffer::Upload(const void* data, std::size_t bytes) {
    if (buffer == 0 || bytes > capacity / 2) Allocate(bytes);
    std::size_t begin = PlaceFor(bytes);
    // A part there still being read, or not fenced yet (its draws not even issued): more room
    // keeps the draws queued so far apart from this one.
    if (!Reclaim(begin, begin + bytes, capacity >= GrowthLimit)) {
        Allocate(bytes);
        begin = 0;
    }
    if (mapped != nullptr) std::memcpy(mapped + begin, data, bytes);
    // An empty upload leaves nothing for a draw to read, so no part of the ring to keep.
    if (bytes > 0) inFlight.push_back(InFlight{begin, begin + bytes, nullptr});
    head = AlignUp(begin + bytes);
    return begin;
}

void StreamBuffer::FenceUploads() {
    if (inFlight.empty() || inFlight.back().fence != nullptr) return;
    GLsync fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    for (auto part = inFlight.rbegin(); part != inFlight.rend() && part->fence == nullptr; ++part) {
        part->fence = fence;
    }
}

void StreamBuffer::Release() {
    DeleteFences(inFlight.size());
    if (buffer != 0) glDeleteBuffers(1, &buffer);
    buffer = 0;
    mapped = nullptr;
    capacity = 0;
    head = 0;
}

// The old storage is let go, not waited for: the driver keeps it while queued draws read it.
// Parts in flight never overlap and each starts on an alignment boundary, so the ring holds at
// most one part per boundary. Room for that many is taken now and written once, so the frames of
// the ring's first lap, and those whose uploads are smaller than usual (more parts in the ring at
// once), ask neither the allocator nor the kernel for memory.
void StreamBuffer::Allocate(std::size_t bytes) {
    std::size_t grown = std::max(capacity * 2, MinimumCapacity);
    while (grown < 2 * bytes) grown *= 2;
    Release();
    capacity = grown;
    inFlight.resize(capacity / UploadAlignment);
    inFlight.clear();
    glCreateBuffers(1, &buffer);
    glNamedBufferStorage(buffer, static_cast<GLsizeiptr>(capacity), nullptr, MappedStorage);
    mapped = static_cast<unsigned char*>(
        glMapNamedBufferRange(buffer, 0, static_cast<GLsizeiptr>(capacity), MappedStorage));
    if (mapped == nullptr) Log(3, "StreamBuffer: the driver cannot map %zu bytes", capacity);
}

std::size_t StreamBuffer::PlaceFor(std::size_t bytes) const {
    return head + bytes <= capacity ? head : 0;
}

// Fences pass in the order they were set: once the newest part over the range has passed, so
// has every part uploaded before it.
bool StreamBuffer::Reclaim(std::size_t begin, std::size_t end, bool wait) {
    std::size_t newest = inFlight.size();
    for (std::size_t part = 0; part < inFlight.size(); ++part) {
        if (Overlaps(begin, end, inFlight[part].begin, inFlight[part].end)) newest = part;
    }
    if (newest == inFlight.size()) return true;
    auto* fence = static_cast<GLsync>(inFlight[newest].fence);
    if (fence == nullptr || !HasPassed(fence, wait)) return false;
    DeleteFences(newest + 1);
    return true;
}

// Parts fenced together share one fence, which goes with the last of them.
void StreamBuffer::DeleteFences(std::size_t count) {
    for (std::size_t part = 0; part < count; ++part) {
        const bool lastOfFence =
            part + 1 == inFlight.size() || inFlight[part + 1].fence != inFlight[part].fence;
        if (inFlight[part].fence != nullptr && lastOfFence) {
            glDeleteSync(static_cast<GLsync>(inFlight[part].fence));
        }
    }
    inFlight.erase(inFlight.begin(), inFlight.begin() + static_cast<std::ptrdiff_t>(count));
}

}  // namespace Graphics
