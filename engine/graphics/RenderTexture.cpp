#include "engine/graphics/RenderTexture.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <deque>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/graphics/Graphics.h"

namespace {

// Never destroyed: render textures held by other statics (the editor's property editors keep
// preview cameras) leave the list when they are destroyed at exit, which may come after the
// list's own destruction in any order the program's statics happen to take.
std::vector<RenderTexture*>& Registry() {
    static auto* allRenderTextures = new std::vector<RenderTexture*>();
    return *allRenderTextures;
}

// The GL objects of a target that was deleted, kept for the next target of the same layout.
struct SpareTarget {
    int width = 0;
    int height = 0;
    std::uint32_t internalFormat = 0;
    std::uint32_t pixelType = 0;
    std::uint32_t framebuffer = 0;
    std::vector<std::uint32_t> colorTextures;
    std::uint32_t depthStencil = 0;
};

// A world change deletes every target of the old world and makes the same ones again for the new
// world. Handing the old GL objects on spares the driver freeing and allocating their storage each
// time. A software renderer keeps that storage in the process, and keeps a deleted target's until
// the batch of drawing that last used it is used again, which may be many world changes later:
// the game's memory would swing by several whole screens from one world change to the next. Spares
// beyond the newest few (targets of sizes no longer drawn) are deleted.
constexpr std::size_t MaxSpareTargets = 16;

std::uint64_t storageSpecifications = 0;

std::deque<SpareTarget>& Spares() {
    static auto* spares = new std::deque<SpareTarget>();
    return *spares;
}

void DeleteGLObjects(const SpareTarget& target) {
    glDeleteTextures(static_cast<GLsizei>(target.colorTextures.size()),
                     target.colorTextures.data());
    glDeleteFramebuffers(1, &target.framebuffer);
    glDeleteRenderbuffers(1, &target.depthStencil);
}

// A target taken again starts empty, as newly allocated storage does.
void ClearAllAttachments(const SpareTarget& target) {
    const bool scissor = glIsEnabled(GL_SCISSOR_TEST);
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    const GLfloat transparent[] = {0.0f, 0.0f, 0.0f, 0.0f};
    for (std::size_t i = 0; i < target.colorTextures.size(); ++i) {
        glClearBufferfv(GL_COLOR, static_cast<GLint>(i), transparent);
    }
    glClearBufferfi(GL_DEPTH_STENCIL, 0, 1.0f, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (scissor) glEnable(GL_SCISSOR_TEST);
}

}  // namespace

RenderTexture::RenderTexture() : internalFormat(GL_RGBA8), pixelType(GL_UNSIGNED_BYTE) {
    Registry().push_back(this);
}

RenderTexture::RenderTexture(const RenderTexture& other) : RenderTexture() {
    CopySettingsFrom(other);
}

RenderTexture& RenderTexture::operator=(const RenderTexture& other) {
    if (this == &other) return *this;
    DeleteTexture();
    CopySettingsFrom(other);
    internalFormat = GL_RGBA8;
    pixelType = GL_UNSIGNED_BYTE;
    return *this;
}

RenderTexture::~RenderTexture() {
    DeleteTexture();
    auto& registry = Registry();
    auto listed = std::find(registry.begin(), registry.end(), this);
    if (listed != registry.end()) registry.erase(listed);
}

void RenderTexture::CopySettingsFrom(const RenderTexture& other) {
    textureCount = other.textureCount;
    width = other.width;
    height = other.height;
}

void RenderTexture::SetTextureCount(int count) {
    if (!generated) textureCount = count;
}

void RenderTexture::SpecifyStorage() const {
    ++storageSpecifications;
    for (GLuint texture : colorTextures) {
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(internalFormat), width, height, 0,
                     GL_RGBA, pixelType, nullptr);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindRenderbuffer(GL_RENDERBUFFER, depthStencil);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
}

void RenderTexture::GenerateTexture() {
    if (generated) return;
    if (width == 0 || height == 0) {
        Log(3,
            "Cannot generate render textures with zero dimensions! "
            "(RenderTexture::GenerateTexture)");
        return;
    }
    if (TakeSpare()) return;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    colorTextures.resize(static_cast<std::size_t>(std::max(textureCount, 0)));
    glGenTextures(static_cast<GLsizei>(colorTextures.size()), colorTextures.data());
    glGenRenderbuffers(1, &depthStencil);
    SpecifyStorage();
    for (std::size_t i = 0; i < colorTextures.size(); ++i) {
        glBindTexture(GL_TEXTURE_2D, colorTextures[i]);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0 + static_cast<GLenum>(i),
                               GL_TEXTURE_2D, colorTextures[i], 0);
    }
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              depthStencil);
    // Always two draw buffers: a shader's second output goes nowhere on a one-texture target.
    const GLenum drawBuffers[] = {GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1};
    glDrawBuffers(2, drawBuffers);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    generated = true;
    if (!complete) {
        DeleteTexture();
        throw std::runtime_error("Cannot generate any more render buffers!");
    }
}

bool RenderTexture::Resize(int newWidth, int newHeight) {
    if (newWidth == width && newHeight == height) return true;
    width = newWidth;
    height = newHeight;
    if (generated) SpecifyStorage();
    return true;
}

// The unused stencil goes with the depth, so the shared buffer is cleared whole (Window::Clear).
void RenderTexture::Clear(const glm::vec4& colour) {
    if (!generated) return;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, width, height);
    glScissor(0, 0, width, height);
    glEnable(GL_SCISSOR_TEST);
    glClearColor(colour.r, colour.g, colour.b, colour.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    const glm::vec2 output = Graphics::GetViewportSize();
    glViewport(0, 0, static_cast<GLsizei>(output.x), static_cast<GLsizei>(output.y));
}

bool RenderTexture::TakeSpare() {
    auto& spares = Spares();
    const auto spare = std::find_if(spares.begin(), spares.end(), [this](const SpareTarget& s) {
        return s.width == width && s.height == height && s.internalFormat == internalFormat &&
               s.pixelType == pixelType &&
               s.colorTextures.size() == static_cast<std::size_t>(std::max(textureCount, 0));
    });
    if (spare == spares.end()) return false;
    ClearAllAttachments(*spare);
    framebuffer = spare->framebuffer;
    colorTextures = std::move(spare->colorTextures);
    depthStencil = spare->depthStencil;
    spares.erase(spare);
    generated = true;
    return true;
}

void RenderTexture::DeleteTexture() {
    if (!generated) return;
    auto& spares = Spares();
    spares.push_back({width, height, internalFormat, pixelType, framebuffer,
                      std::move(colorTextures), depthStencil});
    if (spares.size() > MaxSpareTargets) {
        DeleteGLObjects(spares.front());
        spares.pop_front();
    }
    colorTextures.clear();
    framebuffer = 0;
    depthStencil = 0;
    generated = false;
}

void RenderTexture::DeleteAll() {
    auto& registry = Registry();
    for (RenderTexture* target : registry) target->DeleteTexture();
    registry.clear();
    auto& spares = Spares();
    for (const SpareTarget& spare : spares) DeleteGLObjects(spare);
    spares.clear();
}

const std::vector<RenderTexture*>& RenderTexture::GetAll() {
    return Registry();
}

std::uint64_t RenderTexture::GetStorageSpecificationCount() {
    return storageSpecifications;
}
