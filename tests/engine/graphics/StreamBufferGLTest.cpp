#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/graphics/StreamBuffer.h"
#include "support/GraphicsTestEnvironment.h"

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
// done with them: the ring keeps its size and its buffer however many frames follow.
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

}  // namespace
