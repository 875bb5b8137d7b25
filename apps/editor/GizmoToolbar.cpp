/*
 * Keeps the chosen transform tool in a file-local int, which starts at move. It draws one 16-pixel
 * image button per icon in a single row, and GetGizmoMode reads the tool back.
 */
#include "apps/editor/GizmoToolbar.h"

#include <imgui.h>

#include <cstdint>
#include <vector>

#include "engine/graphics/EditorIcon.h"

namespace {

int gizmoMode = Editor::GizmoMove;

// In tool order, so an icon's id is its tool: no other code makes editor icons.
const std::vector<EditorIcon>& Icons() {
    // Built on the first call, which therefore needs a GL context.
    static const std::vector<EditorIcon> icons = {
        EditorIcon("assets/Art/Icons/Position.png"),
        EditorIcon("assets/Art/Icons/Rotate.png"),
        EditorIcon("assets/Art/Icons/Scale.png"),
    };
    return icons;
}

}  // namespace

void DrawGizmoToolbar() {
    for (const EditorIcon& icon : Icons()) {
        ImGui::PushID(icon.GetId());
        const auto texture =
            reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(icon.GetTexture().GetID()));
        const bool clicked = ImGui::ImageButton(texture, ImVec2(16, 16), ImVec2(0, 0), ImVec2(1, 1),
                                                -1, ImVec4(0, 0, 0, 0), ImVec4(1, 1, 1, 1));
        // A click selects the icon's id as the tool only when that id lies between move and scale.
        if (clicked && icon.GetId() >= Editor::GizmoMove && icon.GetId() <= Editor::GizmoScale) {
            gizmoMode = icon.GetId();
        }
        ImGui::PopID();
        ImGui::SameLine();
    }
    ImGui::NewLine();
}

int GetGizmoMode() {
    return gizmoMode;
}
