/*
 * Turns a payload's bytes into text, stopping at the first null byte or after DataSize bytes.
 */
#include "apps/editor/DragDropPayload.h"

#include <imgui.h>

#include <algorithm>

namespace Editor {

std::string PayloadText(const ImGuiPayload& payload) {
    const char* data = static_cast<const char*>(payload.Data);
    // A negative DataSize counts as zero, giving an empty string.
    const std::size_t size = static_cast<std::size_t>(std::max(payload.DataSize, 0));
    return std::string(data, std::find(data, data + size, '\0'));
}

}  // namespace Editor
