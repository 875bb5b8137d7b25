#include "apps/editor/EditorWindowBlocks.h"

#include <imgui.h>

#include <cstdio>

#include "apps/editor/WindowLayout.h"
#include "engine/core/Log.h"

EditorWindowBlocks::EditorWindowBlocks(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    SetName(format, arguments);
    va_end(arguments);
    Log(1, "creating window %s", name.c_str());
}

void EditorWindowBlocks::SetName(const char* format, va_list arguments) {
    va_list measuring;
    va_copy(measuring, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, measuring);
    va_end(measuring);
    if (length <= 0) {
        name.clear();
        return;
    }
    name.assign(static_cast<std::size_t>(length) + 1, '\0');
    std::vsnprintf(name.data(), name.size(), format, arguments);
    name.pop_back();
}

void EditorWindowBlocks::DrawWindow() {
    const ImGuiIO& io = ImGui::GetIO();
    const Editor::WindowRect rect = Editor::DefaultWindowRect(
        name, {io.DisplaySize.x, io.DisplaySize.y}, ImGui::GetFrameHeight());
    ImGui::SetNextWindowPos(ImVec2(rect.x, rect.y), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(rect.width, rect.height), ImGuiCond_FirstUseEver);
    ImGui::Begin(name.c_str(), &open, windowFlags);
    Draw();
    ImGui::End();
}
