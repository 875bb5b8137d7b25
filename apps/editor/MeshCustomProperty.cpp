/*
 * Shows a read-only summary of a mesh under a collapsing header; while the header is collapsed
 * nothing else is drawn. The method returns false in every case, since nothing here edits the
 * mesh.
 */
#include "apps/editor/MeshCustomProperty.h"

#include <imgui.h>

#include <rttr/registration>

bool MeshCustomProperty::DrawProperty(const std::string& name, Graphics::Mesh* mesh) {
    if (!ImGui::CollapsingHeader(name.c_str())) return false;
    if (mesh->IsUnique()) {
        ImGui::Text("%s", "Mesh is unique. Another Component is modifying its values.");
    } else if (!mesh->HasBuffers()) {
        ImGui::TextUnformatted("Cannot Display Mesh Contents!");
    } else {
        // The number is the mesh's index count, cast to size_t to match %zu.
        ImGui::Text("Number of vertices: %zu", static_cast<std::size_t>(mesh->GetIndexCount()));
    }
    return false;
}

RTTR_REGISTRATION {
    rttr::registration::class_<MeshCustomProperty>("MeshCustomProperty")
        .constructor<>()(rttr::policy::ctor::as_raw_ptr);
}
