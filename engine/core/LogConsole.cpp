/*
 * Keeps the editor's copy of the log as one growing text buffer plus the offset where each line
 * starts. Each frame it appends what the log produced since the last frame and draws it through
 * ImGui with options, clear, copy and a filter. lineStarts always holds at least 0 and gains one
 * offset per line break, so lines are cut out of the buffer without splitting it. The filtered
 * view walks every line; the unfiltered one draws only what the clipper reports visible, coloured
 * by level prefix.
 */
#include "engine/core/LogConsole.h"

#include <cstdarg>

#include "engine/core/Log.h"
#include "engine/core/LogPalette.h"

namespace {

ImVec4 ToImGui(const glm::vec4& color) {
    return ImVec4(color.r, color.g, color.b, color.a);
}

}  // namespace

LogConsole::LogConsole() {
    Clear();
}

void LogConsole::Clear() {
    text.clear();
    lineStarts.clear();
    // The first line starts at 0 even when empty; Line and the clipper depend on at least one
    // entry.
    lineStarts.push_back(0);
}

void LogConsole::AddLog(const char* format, ...) {
    // Only text appended after this offset is scanned, so earlier line breaks are not recorded
    // twice.
    const int oldSize = text.size();
    va_list arguments;
    va_start(arguments, format);
    text.appendfv(format, arguments);
    va_end(arguments);
    RecordLineStarts(oldSize);
}

void LogConsole::RecordLineStarts(int from) {
    for (int position = from; position < text.size(); ++position) {
        // A break at offset p opens a line at p + 1: "ab\ncd\n" gives starts 0, 3 and 6, the last
        // an empty line.
        if (text[position] == '\n') lineStarts.push_back(position + 1);
    }
}

void LogConsole::Draw() {
    // Appended whole, not through "%s": a message may hold a NUL character (an empty formatted
    // message is one), which would cut off everything logged after it.
    const std::string taken = TakeLogText();
    const int oldSize = text.size();
    text.append(taken.data(), taken.data() + taken.size());
    RecordLineStarts(oldSize);
    DrawWidgets();
}

std::optional<glm::vec4> LogConsole::LineColor(std::string_view line) {
    const auto startsWith = [line](std::string_view prefix) {
        return line.substr(0, prefix.size()) == prefix;
    };
    if (startsWith("[error]")) return LogPalette::GetErrorColor();
    if (startsWith("[warning]")) return LogPalette::GetWarningColor();
    if (startsWith("[info]")) return LogPalette::GetInfoColor();
    if (startsWith("[debug]")) return LogPalette::GetDebugColor();
    return std::nullopt;
}

std::string_view LogConsole::Line(int index) const {
    const int start = lineStarts[index];
    // The last line runs to the end of the buffer; every other line ends at the next start, so it
    // keeps its '\n'.
    const int end =
        index + 1 < static_cast<int>(lineStarts.size()) ? lineStarts[index + 1] : text.size();
    return std::string_view(text.begin() + start, static_cast<std::size_t>(end - start));
}

void LogConsole::DrawWidgets() {
    if (ImGui::BeginPopup("Options")) {
        ImGui::Checkbox("Auto-scroll", &autoScroll);
        ImGui::Checkbox("Close", &closeFlag);
        ImGui::EndPopup();
    }

    if (ImGui::Button("Options")) ImGui::OpenPopup("Options");
    ImGui::SameLine();
    const bool clear = ImGui::Button("Clear");
    ImGui::SameLine();
    const bool copy = ImGui::Button("Copy");
    ImGui::SameLine();
    if (ImGui::Button("Add Debug Error")) AddLog("[error] something went wrong\n");
    ImGui::SameLine();
    if (ImGui::Button("Add Debug Log")) AddLog("[debug] tracking a thing\n");
    ImGui::SameLine();
    filter.Draw("Filter", -100.0f);

    ImGui::Separator();
    ImGui::BeginChild("scrolling", ImVec2(0, 0), false, ImGuiWindowFlags_AlwaysVerticalScrollbar);
    // Cleared inside the child before any line is drawn, so the old lines vanish in this same
    // frame.
    if (clear) Clear();
    // What is drawn between LogToClipboard and LogFinish is what reaches the clipboard;
    // unfiltered, that is only the lines the clipper lets through.
    if (copy) ImGui::LogToClipboard();

    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(0, 0));
    if (filter.IsActive()) {
        DrawFilteredLines();
    } else {
        DrawVisibleLines();
    }
    ImGui::PopStyleVar();
    if (copy) ImGui::LogFinish();

    // Follows new lines only while the view already sits at the bottom, so scrolling up holds the
    // view in place.
    if (autoScroll && ImGui::GetScrollY() >= ImGui::GetScrollMaxY()) ImGui::SetScrollHereY(1.0f);
    ImGui::EndChild();
}

void LogConsole::DrawFilteredLines() {
    for (int index = 0; index < static_cast<int>(lineStarts.size()); ++index) {
        std::string_view line = Line(index);
        // The line break is removed so it takes no part in matching or display.
        if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
        if (filter.PassFilter(line.data(), line.data() + line.size())) {
            ImGui::TextUnformatted(line.data(), line.data() + line.size());
        }
    }
}

void LogConsole::DrawVisibleLines() {
    ImGuiListClipper clipper;
    clipper.Begin(static_cast<int>(lineStarts.size()));
    while (clipper.Step()) {
        for (int index = clipper.DisplayStart; index < clipper.DisplayEnd; ++index) {
            // Copied so TextUnformatted gets a NUL-terminated string for a view that has none.
            const std::string lineText(Line(index));
            const std::optional<glm::vec4> color = LineColor(lineText);
            if (color) ImGui::PushStyleColor(ImGuiCol_Text, ToImGui(*color));
            ImGui::TextUnformatted(lineText.c_str());
            if (color) ImGui::PopStyleColor();
        }
    }
    clipper.End();
}
