/*
 * Draws the World Settings window over the editor world: the name field, then, under a "Textures"
 * header, a Cleanup button and one collapsible editor per world texture. The textures are walked
 * by key from a fresh copy of the store's keys, and each is looked up again before it is drawn. A
 * deletion confirmed in a texture's popup stops the walk for that frame. An edit reaches the store
 * only through KeepEdit, which writes it back only when the edited texture still carries its key's
 * name. An edit, a deletion, or a cleanup that forgot at least one texture marks the document
 * dirty.
 */
#include "apps/editor/WorldSettingsWindow.h"

#include <imgui.h>
#include <rttr/variant.h>

#include <cmath>
#include <rttr/registration>
#include <set>
#include <vector>

#include "apps/editor/EditorState.h"
#include "apps/editor/PropertyInspector.h"
#include "apps/editor/WindowLayout.h"
#include "apps/editor/WorldDocument.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/TextureManager.h"

namespace {

const char* const title = "World Settings";

// Collects the name in texture slot 0 of every entity with a Renderer; the set drops duplicates,
// and a name of "None" is never counted as in use.
std::set<std::string> FirstTexturesInUse(World& world) {
    std::set<std::string> used;
    world.GetEntityManager().GetEntityList().ForEach<Renderer>([&](Entity, Renderer* renderer) {
        const std::string name = renderer->material.GetTexture(0).GetName();
        if (name != "None") used.insert(name);
    });
    return used;
}

// An edit of the texture's own settings is kept. Another texture in its place is refused: the
// record would no longer be the texture its key names, and deleting it would delete the other.
void KeepEdit(const std::string& key, const Texture& edited) {
    // A key no longer in the store writes nothing and leaves the dirty flag as it was.
    Texture* stored = TextureManager::FindWorldTexture(key);
    if (stored == nullptr) return;
    if (edited.GetName() != key) {
        Log(2, "World Settings: %s stays in the level; another texture cannot take its place here.",
            key.c_str());
        return;
    }
    *stored = edited;
    Editor::MarkDirty();
}

// Copying the keys lets the loops below forget or delete entries without walking the store as it
// changes.
std::vector<std::string> WorldTextureKeys() {
    std::vector<std::string> keys;
    for (const auto& entry : TextureManager::GetWorldTextures()) keys.push_back(entry.first);
    return keys;
}

}  // namespace

WorldSettingsWindow::WorldSettingsWindow() : EditorWindowBlocks("%s", title) {}

void WorldSettingsWindow::Draw() {
    World& world = Editor::GetWorld();
    std::string name = world.GetName();
    if (Editor::DrawString("World Name", &name)) world.SetName(name);

    // While the header is collapsed, nothing under it is drawn and Cleanup cannot run.
    if (!ImGui::CollapsingHeader("Textures")) return;
    ImGui::Indent();
    // Cleanup runs only on a press, and the document turns dirty only when it forgot at least one
    // texture.
    if (ImGui::Button("Cleanup") && Cleanup() > 0) Editor::MarkDirty();
    // By key, looked up again for each: a texture's editor may reload textures into the store.
    for (const std::string& key : WorldTextureKeys()) {
        const Texture* texture = TextureManager::FindWorldTexture(key);
        // A key gone from the store is skipped; true means this key was just deleted, so the
        // remaining textures are drawn next frame.
        if (texture != nullptr && DrawTexture(key, *texture)) break;
    }
    ImGui::Unindent();
}

int WorldSettingsWindow::Cleanup() {
    const std::set<std::string> used = FirstTexturesInUse(Editor::GetWorld());
    int forgotten = 0;
    for (const std::string& key : WorldTextureKeys()) {
        // A key is counted only when it is unused and ForgetWorldTexture reports that it forgot
        // it.
        if (used.count(key) == 0 && TextureManager::ForgetWorldTexture(key)) ++forgotten;
    }
    return forgotten;
}

bool WorldSettingsWindow::DrawTexture(const std::string& key, Texture texture) {
    // Naming the popup after the GL texture id gives each texture its own confirmation.
    const std::string popup = "TextureMegaDelete" + std::to_string(texture.GetID());
    // The confirmation is drawn before the header, so an open popup stays up even when the header
    // is collapsed.
    if (DrawDeleteConfirmation(key, popup)) return true;
    if (!ImGui::CollapsingHeader(key.c_str())) return false;
    ImGui::Text("Texture Location: %d", static_cast<int>(texture.GetID()));
    rttr::variant copy = texture;
    // Only an edit is written back: viewing a texture must not rewrite its record.
    if (Editor::DrawVariant(texture.GetName(), copy, true) && copy.is_type<Texture>()) {
        KeepEdit(key, copy.get_value<Texture>());
    }
    // OpenPopup takes effect in a later frame, when DrawDeleteConfirmation at the top of this
    // function begins the modal.
    if (ImGui::Button("Delete Texture From Level")) ImGui::OpenPopup(popup.c_str());
    return false;
}

bool WorldSettingsWindow::DrawDeleteConfirmation(const std::string& key, const std::string& popup) {
    const ImGuiWindowFlags flags = ImGuiWindowFlags_AlwaysAutoResize;
    Editor::KeepTitleBarReachable(popup.c_str());
    if (!ImGui::BeginPopupModal(popup.c_str(), nullptr, flags)) return false;
    // The red pulses with |sin(time)|, cut to 256 steps; at 1.0 s, sin is about 0.841, 0.841 * 255
    // = 214.6, truncated to 214, giving a red of 214/255, about 0.839.
    const float red =
        static_cast<float>(static_cast<int>(std::fabs(std::sin(ImGui::GetTime())) * 255.0)) /
        255.0f;
    ImGui::TextColored(ImVec4(red, 0.0f, 0.0f, 1.0f),
                       "WARNING: This action may be destructive!!!! If an entity in the level is "
                       "using this Texture\nit will be drawn with the error texture!!!!");
    ImGui::Spacing();
    const ImVec4 fullRed(1.0f, 0.0f, 0.0f, 1.0f);
    ImGui::PushStyleColor(ImGuiCol_Button, fullRed);
    ImGui::PushStyleColor(ImGuiCol_ButtonHovered, fullRed);
    ImGui::PushStyleColor(ImGuiCol_ButtonActive, fullRed);
    const bool remove = ImGui::Button("Yes, Remove Texture");
    // Pops the three button colours pushed above, so "No" is drawn in the normal style.
    ImGui::PopStyleColor(3);
    ImGui::SameLine();
    if (ImGui::Button("No")) ImGui::CloseCurrentPopup();
    // The deletion happens only after both buttons are drawn; the popup is closed and true is
    // returned so the caller ends its walk.
    if (remove) {
        TextureManager::DeleteWorldTexture(key);
        Editor::MarkDirty();
        ImGui::CloseCurrentPopup();
    }
    ImGui::EndPopup();
    return remove;
}

RTTR_REGISTRATION {
    rttr::registration::class_<WorldSettingsWindow>("WorldSettingsWindow")(
        Editor::WindowTitleMetadata(title))
        .constructor<>();
}
