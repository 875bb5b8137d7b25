#include "apps/editor/ViewImage.h"

#include <epoxy/gl.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <utility>

#include "apps/editor/WindowBackground.h"
#include "engine/core/Log.h"

namespace Editor {

namespace {

// A strip of two triangles over the viewport, which is the image's rectangle: the target's rows
// run bottom-up, as the window's do.
const char* const VertexSource = R"(#version 330 core
out vec2 uv;
void main() {
    vec2 corner = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1));
    uv = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Nothing but the texel: the software renderer recognises such a shader as a copy.
const char* const FragmentSource = R"(#version 330 core
in vec2 uv;
uniform sampler2D view;
out vec4 colour;
void main() {
    colour = texture(view, uv);
}
)";

struct CopyState {
    GLuint program = 0;
    GLuint vertexArray = 0;
    GLuint sampler = 0;
    bool failed = false;
};

struct PendingCopy {
    GLuint texture = 0;
    ImVec2 min;
    ImVec2 max;
    // The window the view shows in, and the clipping rectangle the copy is drawn under.
    ImGuiWindow* window = nullptr;
    ImVec4 clip;
};

GLuint CompileStage(GLenum stage, const char* source) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled == GL_TRUE) return shader;
    glDeleteShader(shader);
    return 0;
}

GLuint LinkCopyProgram() {
    const GLuint vertex = CompileStage(GL_VERTEX_SHADER, VertexSource);
    const GLuint fragment = CompileStage(GL_FRAGMENT_SHADER, FragmentSource);
    GLuint program = 0;
    if (vertex != 0 && fragment != 0) {
        program = glCreateProgram();
        glAttachShader(program, vertex);
        glAttachShader(program, fragment);
        glLinkProgram(program);
        GLint linked = 0;
        glGetProgramiv(program, GL_LINK_STATUS, &linked);
        if (linked != GL_TRUE) {
            glDeleteProgram(program);
            program = 0;
        }
    }
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    return program;
}

// Made on first use in the GUI's context and kept for the program's life.
CopyState& State() {
    static CopyState state;
    if (state.program != 0 || state.failed) return state;
    state.program = LinkCopyProgram();
    if (state.program == 0) {
        state.failed = true;
        Log(2, "Editor: the view copy program could not be made; views show as GUI images");
        return state;
    }
    glGenVertexArrays(1, &state.vertexArray);
    glGenSamplers(1, &state.sampler);
    glSamplerParameteri(state.sampler, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glSamplerParameteri(state.sampler, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glSamplerParameteri(state.sampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(state.sampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return state;
}

// The copies asked for in the GUI frame noted, read when the GUI renders; a deque keeps each in
// place.
std::deque<PendingCopy>& Pending() {
    static std::deque<PendingCopy> pending;
    return pending;
}
int& PendingFrame() {
    static int frame = -1;
    return frame;
}

// Run by the GUI back-end in draw order, in place of the image's quad; the back-end's own state is
// set again by the reset that follows.
void DrawCopy(const ImDrawList*, const ImDrawCmd* command) {
    const auto* copy = static_cast<const PendingCopy*>(command->UserCallbackData);
    const CopyState& state = State();
    const ImDrawData* drawData = ImGui::GetDrawData();
    const ImVec2 origin = drawData->DisplayPos;
    const float framebufferHeight = drawData->DisplaySize.y * drawData->FramebufferScale.y;
    const ImVec2 scale = drawData->FramebufferScale;
    const ImVec4& clip = command->ClipRect;
    const float clipMinX = (clip.x - origin.x) * scale.x;
    const float clipMinY = (clip.y - origin.y) * scale.y;
    const float clipMaxX = (clip.z - origin.x) * scale.x;
    const float clipMaxY = (clip.w - origin.y) * scale.y;
    if (clipMaxX <= clipMinX || clipMaxY <= clipMinY) return;
    glEnable(GL_SCISSOR_TEST);
    glScissor(static_cast<GLint>(clipMinX), static_cast<GLint>(framebufferHeight - clipMaxY),
              static_cast<GLsizei>(clipMaxX - clipMinX), static_cast<GLsizei>(clipMaxY - clipMinY));
    glViewport(static_cast<GLint>((copy->min.x - origin.x) * scale.x),
               static_cast<GLint>(framebufferHeight - (copy->max.y - origin.y) * scale.y),
               static_cast<GLsizei>((copy->max.x - copy->min.x) * scale.x),
               static_cast<GLsizei>((copy->max.y - copy->min.y) * scale.y));
    glDisable(GL_BLEND);
    glUseProgram(state.program);
    glBindVertexArray(state.vertexArray);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, copy->texture);
    glBindSampler(0, state.sampler);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

// Texel for pixel at whole pixels: only then does an unfiltered copy show what the filtered image
// shows. The views are opaque (their targets are cleared opaque and drawn over), so the window's
// background, which the image would blend with, never shows through them.
bool CopiesExactly(int textureWidth, int textureHeight, const ImVec2& min, const ImVec2& size) {
    const ImVec2 scale = ImGui::GetIO().DisplayFramebufferScale;
    return scale.x == 1.0f && scale.y == 1.0f && size.x == static_cast<float>(textureWidth) &&
           size.y == static_cast<float>(textureHeight) && std::floor(min.x) == min.x &&
           std::floor(min.y) == min.y;
}

}  // namespace

std::vector<CoveredArea> ShownViewAreas() {
    std::vector<CoveredArea> areas;
    if (PendingFrame() != ImGui::GetFrameCount()) return areas;
    for (const PendingCopy& copy : Pending()) {
        const ImVec4 view(copy.min.x, copy.min.y, copy.max.x, copy.max.y);
        areas.push_back({copy.window, Intersection(view, copy.clip)});
    }
    return areas;
}

void ShowViewImage(std::uint32_t texture, int textureWidth, int textureHeight, const ImVec2& size) {
    const ImVec2 min = ImGui::GetCursorScreenPos();
    if (texture == 0 || State().failed || !CopiesExactly(textureWidth, textureHeight, min, size)) {
        ImGui::Image(reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(texture)), size,
                     ImVec2(0.0f, 1.0f), ImVec2(1.0f, 0.0f));
        return;
    }
    // The copies of an earlier frame were drawn when that frame rendered.
    std::deque<PendingCopy>& pending = Pending();
    if (std::exchange(PendingFrame(), ImGui::GetFrameCount()) != ImGui::GetFrameCount()) {
        pending.clear();
    }
    ImDrawList* drawList = ImGui::GetWindowDrawList();
    const ImVec4 clip(drawList->GetClipRectMin().x, drawList->GetClipRectMin().y,
                      drawList->GetClipRectMax().x, drawList->GetClipRectMax().y);
    pending.push_back(
        {texture, min, ImVec2(min.x + size.x, min.y + size.y), ImGui::GetCurrentWindow(), clip});
    ImGui::Dummy(size);
    drawList->AddCallback(DrawCopy, &pending.back());
    drawList->AddCallback(ImDrawCallback_ResetRenderState, nullptr);
}

}  // namespace Editor
