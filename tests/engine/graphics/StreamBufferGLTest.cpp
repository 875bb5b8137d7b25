#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/graphics/StreamBuffer.h"
#include "support/GraphicsTestEnvironment.h"
#include "support/OffscreenPicture.h"

namespace {
// The driver's own threads (the rasteriser, its compiler) come and go as they please: only what
// the thread of the frames asks for tells what a frame asks for.
thread_local std::size_t allocations = 0;
}  // namespace

// Counts what each thread asks of the C++ allocator, so a test can tell that a steady frame asks
// for nothing. Kept out of line, so the compiler never pairs an inlined allocation with a release
// it cannot see; the library's own release frees what this takes.
__attribute__((noinline)) void* operator new(std::size_t size) {
    ++allocations;
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}

namespace {

class StreamBufferGLTest : public GraphicsTest {
protected:
    void TearDown() override { stream.Release(); }

    // Uploads count words, each its own index plus first, and gives their offset.
    std::size_t UploadWords(std::uint32_t first, std::size_t count) {
        const std::vector<std::uint32_t> words = Words(first, count);
        return stream.Upload(words.data(), words.size() * sizeof(std::uint32_t));
    }

    // What the buffer holds at offset, as the draws read it.
    std::vector<std::uint32_t> ReadWords(std::size_t offset, std::size_t count) const {
        std::vector<std::uint32_t> words(count);
        glGetNamedBufferSubData(stream.GetName(), static_cast<GLintptr>(offset),
                                static_cast<GLsizeiptr>(count * sizeof(std::uint32_t)),
                                words.data());
        return words;
    }

    static std::vector<std::uint32_t> Words(std::uint32_t first, std::size_t count) {
        std::vector<std::uint32_t> words(count);
        for (std::size_t word = 0; word < count; ++word) {
            words[word] = first + static_cast<std::uint32_t>(word);
        }
        return words;
    }

    Graphics::StreamBuffer stream;
};

// A frame's uploads, fenced after their draws, come back to the same storage once the driver is
// done with them: the ring keeps its size and its buffer however many frames follow. (The ring's
// size tells its storage: a name freed may be given again to the next storage.)
TEST_F(StreamBufferGLTest, SteadyFramesReuseTheSameStorage) {
    constexpr std::size_t Count = 3000;
    UploadWords(0, Count);
    UploadWords(1, Count);
    stream.FenceUploads();
    glFinish();
    const std::uint32_t name = stream.GetName();
    const std::size_t capacity = stream.GetCapacity();
    for (std::uint32_t frame = 0; frame < 200; ++frame) {
        const std::size_t first = UploadWords(frame, Count);
        const std::size_t second = UploadWords(frame + 7, Count);
        stream.FenceUploads();
        ASSERT_EQ(ReadWords(first, Count), Words(frame, Count)) << frame;
        ASSERT_EQ(ReadWords(second, Count), Words(frame + 7, Count)) << frame;
        glFinish();
    }
    EXPECT_EQ(stream.GetName(), name);
    EXPECT_EQ(stream.GetCapacity(), capacity);
}

// Uploads whose draws are not fenced yet are still to be read: however many come, none is
// written over. The ring grows instead (new storage, which the draws queued so far read from no
// more), and every upload made into the storage in use holds what was given.
TEST_F(StreamBufferGLTest, UnfencedUploadsAreNeverWrittenOver) {
    struct Upload {
        std::size_t offset;
        std::uint32_t first;
        std::size_t count;
    };
    std::vector<Upload> inStorage;
    std::uint32_t name = 0;
    for (std::uint32_t upload = 0; upload < 40; ++upload) {
        const std::uint32_t first = upload * 1000;
        const std::size_t count = 1000 + upload * 97;
        const std::size_t offset = UploadWords(first, count);
        if (stream.GetName() != name) inStorage.clear();
        name = stream.GetName();
        inStorage.push_back({offset, first, count});
        EXPECT_LE(offset + count * sizeof(std::uint32_t), stream.GetCapacity());
        for (const Upload& earlier : inStorage) {
            ASSERT_EQ(ReadWords(earlier.offset, earlier.count), Words(earlier.first, earlier.count))
                << "upload " << earlier.first / 1000 << " after upload " << upload;
        }
    }
}

// One large upload a frame, each frame's draws done before the next: the first storage holds the
// frame being uploaded beside the one before it however large the upload, so the ring never grows
// again, sizes at and around the halves of its storages included.
TEST_F(StreamBufferGLTest, OneLargeUploadAFrameKeepsTheFirstStorage) {
    for (const std::size_t count : {8192u, 8193u, 10000u, 16384u, 16385u, 50000u}) {
        SCOPED_TRACE(count);
        stream.Release();
        UploadWords(0, count);
        stream.FenceUploads();
        glFinish();
        const std::size_t capacity = stream.GetCapacity();
        for (std::uint32_t frame = 1; frame < 12; ++frame) {
            const std::size_t offset = UploadWords(frame, count);
            stream.FenceUploads();
            ASSERT_EQ(stream.GetCapacity(), capacity) << "frame " << frame;
            ASSERT_EQ(ReadWords(offset, count), Words(frame, count)) << "frame " << frame;
            glFinish();
        }
    }
}

// The ring wraps onto a part whose draws are done and, beyond it, one still to be drawn (uploaded,
// its draws not fenced yet): the later part keeps what it was given, in storage that its draws
// still read, unless the upload went to new storage.
TEST_F(StreamBufferGLTest, AWrapOverDoneAndPendingPartsSparesThePendingOne) {
    constexpr std::size_t Count = 5000;  // 20,000 bytes: three do not fit the first 65,536
    UploadWords(0, Count);
    stream.FenceUploads();
    glFinish();
    const std::size_t pending = UploadWords(Count, Count);
    const std::size_t capacity = stream.GetCapacity();
    ASSERT_GT(pending, 0u);

    const std::size_t wrapped = UploadWords(7 * Count, 7000);
    if (stream.GetCapacity() == capacity) {
        EXPECT_EQ(ReadWords(pending, Count), Words(Count, Count)) << "written over";
    }
    EXPECT_EQ(ReadWords(wrapped, 7000), Words(7 * Count, 7000));
}

// The ring wraps onto a part fenced after draws the driver is still busy with: the part keeps what
// it was given until those draws are done, unless the upload went to new storage. Whether they
// were still running is told by a fence set just before the part's own: while that one has not
// passed, neither had the part's when the upload came. The busy draw is made longer until it
// outlasts the upload.
TEST_F(StreamBufferGLTest, AWrapOverAPartStillBeingDrawnSparesIt) {
    constexpr const char* Vertex = R"(#version 450 core
        void main() {
            vec2 corner = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
            gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
        })";
    constexpr const char* Fragment = R"(#version 450 core
        uniform int Rounds;
        out vec4 colour;
        void main() {
            float value = gl_FragCoord.x;
            for (int round = 0; round < Rounds; ++round) value = sin(value) * 1.5 + 0.25;
            colour = vec4(value);
        })";
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    OffscreenPicture busy;
    ASSERT_TRUE(busy.Create(512, 512, Vertex, Fragment));
    GLuint noVertices = 0;
    glCreateVertexArrays(1, &noVertices);
    glBindVertexArray(noVertices);
    glUseProgram(busy.Program());

    constexpr std::size_t Count = 5000;  // 20,000 bytes: three do not fit the first 65,536
    bool stillDrawing = false;
    for (GLint rounds = 256; rounds <= 8192 && !stillDrawing; rounds *= 2) {
        SCOPED_TRACE(rounds);
        stream.Release();
        UploadWords(0, Count);
        stream.FenceUploads();
        glFinish();
        const std::size_t drawn = UploadWords(Count, Count);
        glUniform1i(glGetUniformLocation(busy.Program(), "Rounds"), rounds);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        GLsync before = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
        stream.FenceUploads();
        const std::size_t capacity = stream.GetCapacity();

        UploadWords(7 * Count, 7000);
        stillDrawing = glClientWaitSync(before, 0, 0) == GL_TIMEOUT_EXPIRED;
        if (stillDrawing && stream.GetCapacity() == capacity) {
            EXPECT_EQ(ReadWords(drawn, Count), Words(Count, Count)) << "written over";
        }
        glFinish();
        glDeleteSync(before);
    }
    glUseProgram(0);
    glBindVertexArray(0);
    glDeleteVertexArrays(1, &noVertices);
    busy.Release();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    EXPECT_TRUE(stillDrawing) << "every draw was done before the upload: nothing was shown";
}

// Uploads smaller than those that sized the ring leave more parts in it at once: what the ring
// keeps of them was set aside with its storage, so those frames ask the allocator for nothing.
// (The pages they touch are the driver's too - its fences - so the game's steady frames are where
// page faults are counted.)
TEST_F(StreamBufferGLTest, SmallerUploadsThanTheFirstAllocateNothing) {
    const std::vector<std::uint32_t> words = Words(0, 256 * 1024);  // a megabyte
    stream.Upload(words.data(), words.size() * sizeof(std::uint32_t));
    stream.FenceUploads();
    glFinish();
    const std::size_t capacity = stream.GetCapacity();
    // Counted over the ring's own calls: the driver may tidy up after earlier tests in a finish.
    std::size_t ringAllocations = 0;
    for (std::size_t frame = 0; frame < 3000; ++frame) {
        const std::size_t allocationsBefore = allocations;
        stream.Upload(words.data(), 16 + frame % 4 * 4);
        stream.FenceUploads();
        ringAllocations += allocations - allocationsBefore;
        glFinish();
    }
    EXPECT_EQ(ringAllocations, 0u);
    EXPECT_EQ(stream.GetCapacity(), capacity);
}

}  // namespace
