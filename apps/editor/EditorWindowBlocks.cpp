#include "apps/editor/EditorWindowBlocks.h"

#include <imgui.h>

#include <cmath>
#include <cstdio>
#include <utility>

#include "apps/editor/WindowLayout.h"
#include "engine/core/Log.h"

namespace {
// A string key: RTTR compares metadata keys as values of their type. Made on first use, since the
// window classes register their titles while the program's statics are still being made.
const std::string& TitleKey() {
    static const std::string key = "WindowTitle";
    return key;
}
}  // namespace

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
    if (!PlaceInLayout()) Editor::KeepTitleBarReachable(name.c_str());
    if (std::exchange(toFront, false)) {
        Editor::BringWholeIntoSight(name.c_str());
        ImGui::SetNextWindowFocus();
    }
    ImGui::Begin(name.c_str(), &open, windowFlags);
    NoteUserPlacement();
    Draw();
    ImGui::End();
}

// The first time ever, and again whenever the main window's size changes while the window still
// stands where the layout put it, the window takes its tile.
bool EditorWindowBlocks::PlaceInLayout() {
    const ImGuiIO& io = ImGui::GetIO();
    const Editor::WindowRect rect = Editor::DefaultWindowRect(
        name, {io.DisplaySize.x, io.DisplaySize.y}, ImGui::GetFrameHeight());
    ImGuiCond condition = ImGuiCond_FirstUseEver;
    if (placed) {
        if (!followsLayout || SameRect(rect, layoutRect)) return false;
        condition = ImGuiCond_Always;
    }
    layoutRect = rect;
    ImGui::SetNextWindowPos(ImVec2(rect.x, rect.y), condition);
    ImGui::SetNextWindowSize(ImVec2(rect.width, rect.height), condition);
    return true;
}

// A window found elsewhere than its tile was moved or resized by the user (now or in an earlier
// run, as the layout file tells): it stays where the user put it.
void EditorWindowBlocks::NoteUserPlacement() {
    placed = true;
    if (!followsLayout) return;
    const ImVec2 position = ImGui::GetWindowPos();
    const ImVec2 size = ImGui::GetWindowSize();
    followsLayout = SameRect({position.x, position.y, size.x, size.y}, layoutRect);
}

bool EditorWindowBlocks::SameRect(const Editor::WindowRect& a, const Editor::WindowRect& b) {
    // The GUI library rounds window rectangles to whole pixels.
    const auto near = [](float left, float right) { return std::fabs(left - right) <= 1.0f; };
    return near(a.x, b.x) && near(a.y, b.y) && near(a.width, b.width) && near(a.height, b.height);
}

namespace Editor {

rttr::detail::metadata WindowTitleMetadata(const char* title) {
    return rttr::metadata(TitleKey(), std::string(title));
}

std::string GetWindowTitle(const std::string& typeName) {
    const rttr::variant title = rttr::type::get_by_name(typeName).get_metadata(TitleKey());
    return title.is_type<std::string>() ? title.get_value<std::string>() : typeName;
}

}  // namespace Editor
