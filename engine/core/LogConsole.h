#pragma once

#include <imgui.h>

#include <glm/vec4.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The editor's view of the log: everything logged, one colour per level, with a filter, copy and
// clear. Owned by the editor's debug window, which calls Draw once per frame.
class LogConsole {
public:
    LogConsole();

    void Clear();
    void AddLog(const char* format, ...) IM_FMTARGS(2);
    // Takes the new log text, then draws the widgets.
    void Draw();
    void DrawWidgets();

    // The colour a line gets from the level prefix it starts with; none for any other line.
    static std::optional<glm::vec4> LineColor(std::string_view line);

    const ImGuiTextBuffer& GetText() const { return text; }
    const std::vector<int>& GetLineStarts() const { return lineStarts; }

private:
    // Records the start of every line that begins after a line break at or after offset from.
    void RecordLineStarts(int from);
    void DrawFilteredLines();
    void DrawVisibleLines();
    std::string_view Line(int index) const;

    ImGuiTextBuffer text;
    std::vector<int> lineStarts;
    ImGuiTextFilter filter;
    bool autoScroll = true;
    bool closeFlag = true;
};
