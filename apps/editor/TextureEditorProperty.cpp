#include "apps/editor/TextureEditorProperty.h"

#include <imgui.h>

#include <cstdint>
#include <rttr/registration>

#include "apps/editor/DragDropPayload.h"
#include "apps/editor/ScenePick.h"
#include "engine/graphics/TextureManager.h"

namespace {

constexpr float imageHeight = 100.0f;

bool SameTexture(const Texture& one, const Texture& other) {
    return one.GetName() == other.GetName() && one.GetID() == other.GetID() &&
           one.GetPath() == other.GetPath();
}

// Replaces the texture; false when it already was that one.
bool Become(Texture& texture, const Texture& replacement) {
    if (SameTexture(texture, replacement)) return false;
    texture = replacement;
    return true;
}

void DrawImage(const Texture& texture) {
    const ImVec2 size(TextureEditorProperty::ImageWidth(texture, imageHeight), imageHeight);
    if (texture.GetID() == 0) {
        // Nothing to show, but the drop target still needs a place to sit.
        ImGui::Button("None", size);
        return;
    }
    // Through the store: a texture deleted from the level shows the error texture, as it draws.
    const std::uint32_t shown = TextureManager::BoundID(texture);
    ImGui::Image(reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(shown)), size,
                 ImVec2(0.0f, 1.0f), ImVec2(1.0f, 0.0f));
}

}  // namespace

float TextureEditorProperty::ImageWidth(const Texture& texture, float height) {
    if (texture.GetHeight() <= 0) return height;
    return height * static_cast<float>(texture.GetWidth()) /
           static_cast<float>(texture.GetHeight());
}

bool TextureEditorProperty::DrawProperty(const std::string& name, Texture* texture) {
    ImGui::Text("%s: %s", name.c_str(), texture->GetName().c_str());
    DrawImage(*texture);
    bool changed = AcceptDrop(*texture);
    if (ImGui::Button("Use White Texture")) {
        changed = Become(*texture, *TextureManager::GetTexture("WhiteTexture")) || changed;
    }
    return changed;
}

// A drop that cannot give a texture (outside "assets", unreadable) is logged and keeps the one
// there, as a drop on the scene does.
bool TextureEditorProperty::AcceptDrop(Texture& texture) {
    if (!ImGui::BeginDragDropTarget()) return false;
    bool changed = false;
    if (const ImGuiPayload* payload = ImGui::AcceptDragDropPayload("Texture_QS")) {
        if (const Texture* dropped = Editor::LoadAssetTexture(Editor::PayloadText(*payload))) {
            changed = Become(texture, *dropped);
        }
    }
    ImGui::EndDragDropTarget();
    return changed;
}

RTTR_REGISTRATION {
    rttr::registration::class_<TextureEditorProperty>("TextureEditorProperty")
        .constructor<>()(rttr::policy::ctor::as_raw_ptr);
}
