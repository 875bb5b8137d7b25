/*
 * Draws the inspector's editor for one Renderer: a collapsible preview, a one-button fallback when
 * it has no mesh, and its material through the generic variant editor. The preview renders the
 * renderer's meshes with its own material into a square render target sized to half the panel
 * width, then shows that texture as an image. The target, camera and both matrices are members
 * reused for every renderer shown, so each preview resizes and clears the target and restores the
 * output viewport afterwards. DrawProperty reports a change only from the fallback button or the
 * material editor.
 */
#include "apps/editor/RendererCustomProperty.h"

#include <epoxy/gl.h>
#include <imgui.h>

#include <cmath>
#include <cstdint>
#include <glm/gtc/type_ptr.hpp>
#include <rttr/registration>

#include "apps/editor/PropertyInspector.h"
#include "engine/core/Position.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/ViewMath.h"

namespace {

// Only the size the target has before the first preview resizes it to the panel.
constexpr int initialPreviewSide = 100;
constexpr float previewOrthographicSize = 2.0f;

// RenderPreview reads the material's shader program without checking it, so DrawPreview calls it
// only when this holds.
bool CanPreview(const Renderer& renderer) {
    return renderer.material.HasShaderProgram() && renderer.GetMeshCount() > 0;
}

// The location is looked up on every call, and glUniform writes to the program in use, so this
// must follow glUseProgram.
void SetMatrix(std::uint32_t program, const char* uniform, const glm::mat4& matrix) {
    glUniformMatrix4fv(glGetUniformLocation(program, uniform), 1, GL_FALSE, glm::value_ptr(matrix));
}

}  // namespace

// The view comes from a default Position once and stays fixed for every preview.
RendererCustomProperty::RendererCustomProperty() : viewMatrix(Camera::GetViewMatrix(Position())) {
    previewTarget.Resize(initialPreviewSide, initialPreviewSide);
    previewCamera.orthographicSize = previewOrthographicSize;
}

int RendererCustomProperty::PreviewSide(float availableWidth) {
    // Written as a negated comparison so a NaN width also gives 0; e.g. 250 gives 125, 3 gives 1,
    // 1.9 gives 0.
    if (!(availableWidth >= 2.0f)) return 0;
    return static_cast<int>(availableWidth / 2.0f);
}

bool RendererCustomProperty::DrawProperty(const std::string&, Renderer* renderer) {
    ImGui::Indent();
    if (ImGui::CollapsingHeader("Preview")) {
        ImGui::Indent();
        DrawPreview(*renderer);
        ImGui::Unindent();
    }
    bool changed = DrawMeshFallback(*renderer);
    // DrawMaterial sits left of the || so it still runs when the mesh button already reported a
    // change.
    changed = DrawMaterial(*renderer) || changed;
    ImGui::Unindent();
    return changed;
}

void RendererCustomProperty::DrawPreview(const Renderer& renderer) {
    if (!CanPreview(renderer)) {
        ImGui::TextColored(ImVec4(1.0f, 0.0f, 0.0f, 1.0f), "Cannot Generate Preview :(");
        return;
    }
    // A panel too narrow for a single pixel shows nothing rather than a target of no size.
    const int side = PreviewSide(ImGui::GetContentRegionAvail().x);
    if (side == 0) return;
    RenderPreview(renderer, side);
    const std::uint32_t texture =
        previewTarget.IsGenerated() ? previewTarget.GetColorTextures().front() : 0;
    const float size = static_cast<float>(side);
    // The texture's rows start at the bottom, so the v coordinates are swapped to show it upright.
    ImGui::Image(reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(texture)),
                 ImVec2(size, size), ImVec2(0.0f, 1.0f), ImVec2(1.0f, 0.0f));
}

void RendererCustomProperty::RenderPreview(const Renderer& renderer, int side) {
    previewTarget.Resize(side, side);
    previewTarget.GenerateTexture();
    // When no GL objects could be made, nothing is drawn and DrawPreview shows texture 0.
    if (!previewTarget.IsGenerated()) return;
    previewTarget.Clear(glm::vec4(0.0f));
    const int width = previewTarget.GetWidth();
    const int height = previewTarget.GetHeight();
    // Width and height are equal after the square resize, so the aspect is 1.
    projectionMatrix = Camera::GetProjectionMatrixForAspect(
        previewCamera,
        ViewMath::AspectRatio(glm::vec2(static_cast<float>(width), static_cast<float>(height))));
    const std::uint32_t program = renderer.material.GetShader()->program;
    glUseProgram(program);
    // An identity model places the meshes at the origin the fixed view looks at.
    SetMatrix(program, "Model", glm::mat4(1.0f));
    SetMatrix(program, "View", viewMatrix);
    SetMatrix(program, "Projection", projectionMatrix);
    glViewport(0, 0, width, height);
    for (const Graphics::Mesh& mesh : renderer.meshes) {
        Graphics::DrawMesh(renderer.material, mesh, previewTarget);
    }
    // The rest of the frame draws to the output with no scissor left over from the target.
    const glm::vec2 output = Graphics::GetViewportSize();
    glViewport(0, 0, static_cast<GLsizei>(output.x), static_cast<GLsizei>(output.y));
    glDisable(GL_SCISSOR_TEST);
}

bool RendererCustomProperty::DrawMeshFallback(Renderer& renderer) {
    if (renderer.GetMeshCount() > 0) return false;
    ImGui::TextUnformatted("No Mesh Found!!");
    if (!ImGui::Button("Add Square Mesh")) return false;
    renderer.SetMesh("unit_square", 0);
    return true;
}

bool RendererCustomProperty::DrawMaterial(Renderer& renderer) {
    rttr::variant copy = renderer.material;
    if (!Editor::DrawVariant("Material", copy, true) || !copy.is_type<Graphics::Material>()) {
        return false;
    }
    renderer.material = copy.get_value<Graphics::Material>();
    return true;
}

RTTR_REGISTRATION {
    rttr::registration::class_<RendererCustomProperty>("RendererCustomProperty")
        .constructor<>()(rttr::policy::ctor::as_raw_ptr);
}
