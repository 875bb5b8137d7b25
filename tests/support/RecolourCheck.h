#pragma once

// A recolouring pass drawn in place over its area, as the render system draws it, beside the same
// pass drawn over the whole picture by its Apply, which reads a copy of the picture: the
// full-screen draw of the pass's shader, the look the pass had before its area was known. Both
// start from one picture of many colours and coverages, premultiplied as the layers hold them, a
// quarter of its pixels empty.

#include <epoxy/gl.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <glm/gtc/type_precision.hpp>
#include <vector>

#include "engine/graphics/PostProcessingComponent.h"
#include "engine/graphics/RenderTexture.h"
#include "support/GraphicsTestEnvironment.h"

struct RecolourComparison {
    // The largest difference of a channel, in steps of 1/255, over every pixel.
    int largestDifference = 0;
    // The pixels the in-place draw shaded, clears not counted, over all pixels.
    double shadedShare = 0.0;
};

inline std::vector<glm::u8vec4> RecolourTestPicture(glm::ivec2 size) {
    std::vector<glm::u8vec4> pixels(static_cast<std::size_t>(size.x) *
                                    static_cast<std::size_t>(size.y));
    std::uint32_t state = 12345u;
    const auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return static_cast<int>(state >> 24);
    };
    for (glm::u8vec4& pixel : pixels) {
        const int alpha = next() < 64 ? 0 : std::max(next(), 1);
        const auto part = [&] { return static_cast<std::uint8_t>(next() * alpha / 255); };
        pixel = glm::u8vec4(part(), part(), part(), static_cast<std::uint8_t>(alpha));
    }
    return pixels;
}

inline void PaintRecolourTestPicture(RenderTexture& target) {
    const glm::ivec2 size(target.GetWidth(), target.GetHeight());
    const std::vector<glm::u8vec4> pixels = RecolourTestPicture(size);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTextureSubImage2D(target.GetColorTextures()[0], 0, 0, 0, size.x, size.y, GL_RGBA,
                        GL_UNSIGNED_BYTE, pixels.data());
}

// pass must be the only pass of effects' "Passes", set to the values to compare.
inline RecolourComparison CompareRecolour(PostProcessingComponent& effects,
                                          PostProcessingPass& pass, glm::ivec2 size) {
    RenderTexture reference;
    RenderTexture copy;
    RenderTexture inPlace;
    RenderTexture ui;
    for (RenderTexture* target : {&reference, &copy, &inPlace, &ui}) {
        target->Resize(size.x, size.y);
        target->GenerateTexture();
    }
    for (RenderTexture* target : {&reference, &copy, &inPlace}) PaintRecolourTestPicture(*target);
    // As the render system leaves them (RenderTexture::Clear).
    glViewport(0, 0, size.x, size.y);
    glScissor(0, 0, size.x, size.y);
    glEnable(GL_SCISSOR_TEST);
    glDepthFunc(GL_ALWAYS);
    pass.Apply(copy, reference);

    GLuint query = 0;
    glGenQueries(1, &query);
    glBeginQuery(GL_SAMPLES_PASSED, query);
    effects.ApplyPasses(inPlace, ui);
    glEndQuery(GL_SAMPLES_PASSED);
    glDepthFunc(GL_LESS);
    GLuint64 shaded = 0;
    glGetQueryObjectui64v(query, GL_QUERY_RESULT, &shaded);
    glDeleteQueries(1, &query);

    const std::vector<glm::u8vec4> expected = ReadTargetPixels(reference);
    const std::vector<glm::u8vec4> drawn = ReadTargetPixels(inPlace);
    RecolourComparison comparison;
    for (std::size_t pixel = 0; pixel < expected.size(); ++pixel) {
        for (int channel = 0; channel < 4; ++channel) {
            comparison.largestDifference =
                std::max(comparison.largestDifference,
                         std::abs(expected[pixel][channel] - drawn[pixel][channel]));
        }
    }
    comparison.shadedShare = static_cast<double>(shaded) / static_cast<double>(expected.size());
    for (RenderTexture* target : {&reference, &copy, &inPlace, &ui}) target->DeleteTexture();
    return comparison;
}
