#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Graphics {

// A GL buffer for data that is written anew for each draw (instance matrices, particles): one
// storage, mapped once for good, used as a ring. Each upload is copied to a part of the ring that
// no queued draw still reads; a part is free again once the fence set after its draws has passed.
// The ring grows (new storage, twice the size) only when the data in flight does not fit, so after
// the first frames of a scene it is sized to the high-water mark and a steady frame asks the
// driver and the C library for no memory at all.
//
// Callers upload, issue the draws that read the upload, then call FenceUploads. GetName may change
// at an Upload (when the ring grows): bind it after uploading. Main thread only, with the GL
// context current; the storage is made by the first Upload and freed by Release.
class StreamBuffer {
public:
    StreamBuffer() = default;
    StreamBuffer(const StreamBuffer&) = delete;
    StreamBuffer& operator=(const StreamBuffer&) = delete;

    // Copies bytes into the ring and gives their offset in the buffer.
    std::size_t Upload(const void* data, std::size_t bytes);
    // Marks every upload so far as read by the draws issued until now.
    void FenceUploads();
    void Release();

    std::uint32_t GetName() const { return buffer; }
    std::size_t GetCapacity() const { return capacity; }

private:
    // An uploaded part of the ring, with the fence that passes once its draws are done (null until
    // FenceUploads).
    struct InFlight {
        std::size_t begin;
        std::size_t end;
        void* fence;
    };

    void Allocate(std::size_t bytes);
    // Where an upload of bytes goes: after the last, or at the start when the end has no room.
    std::size_t PlaceFor(std::size_t bytes) const;
    // Waits for the draws that read [begin, end) and forgets every part uploaded before them;
    // false when a part there is not fenced yet or its draws are still running.
    bool Reclaim(std::size_t begin, std::size_t end, bool wait);
    void DeleteFences(std::size_t count);

    std::uint32_t buffer = 0;
    unsigned char* mapped = nullptr;
    std::size_t capacity = 0;
    std::size_t head = 0;
    std::vector<InFlight> inFlight;
};

}  // namespace Graphics
