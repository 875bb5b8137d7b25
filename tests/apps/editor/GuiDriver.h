#pragma once

// Drives a headless GUI frame with simulated mouse and keyboard input. Widgets are named by their
// GUI id, computed from the window and the id scopes they are drawn in; a widget is found by
// moving the mouse over the window until the GUI reports it hovered, then clicked, dragged or typed
// into like a user would.

#include <imgui.h>
#include <imgui_internal.h>

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <variant>

#include "support/HeadlessGui.h"

class GuiDriver {
public:
    using Scope = std::variant<int, std::string>;

    explicit GuiDriver(std::function<void()> content) : content(std::move(content)) {
        ImGui::GetIO().KeyMap[ImGuiKey_Enter] = EnterKey;
        ImGui::GetIO().KeyMap[ImGuiKey_A] = SelectAllKey;
        ImGui::GetIO().KeyMap[ImGuiKey_Tab] = TabKey;
    }

    void Frame() const { HeadlessGui::DrawFrame(content); }

    // The id of the widget labelled label inside the scopes, in the window of that name (a popup's
    // or child window's full name for those).
    static ImGuiID Id(const std::string& window, std::initializer_list<Scope> scopes,
                      const std::string& label) {
        ImGuiWindow* found = ImGui::FindWindowByName(window.c_str());
        ImGuiID seed = found != nullptr ? found->ID : 0;
        for (const Scope& scope : scopes) seed = Scoped(seed, scope);
        return ImHashStr(label.c_str(), 0, seed);
    }
    // The id seed inside one more scope, as PushID gives it.
    static ImGuiID Scoped(ImGuiID seed, const Scope& scope) {
        if (const int* number = std::get_if<int>(&scope)) {
            return ImHashData(number, sizeof(int), seed);
        }
        return ImHashStr(std::get<std::string>(scope).c_str(), 0, seed);
    }
    // The close button of a collapsing header.
    static ImGuiID CloseButtonId(ImGuiID header) { return ImHashStr("#CLOSE", 0, header); }

    // The most recently drawn popup window, for widgets inside popups.
    static ImGuiWindow* TopPopup() {
        ImGuiContext& context = *ImGui::GetCurrentContext();
        return context.OpenPopupStack.empty() ? nullptr : context.OpenPopupStack.back().Window;
    }

    // Scans the window's rectangle for the widget; the mouse rests on it afterwards.
    std::optional<ImVec2> Locate(ImGuiID id, const ImGuiWindow* window) const {
        if (window == nullptr) return std::nullopt;
        // A window appearing this frame takes its size in the next.
        Frame();
        const ImRect area = window->Rect();
        ImGuiIO& io = ImGui::GetIO();
        for (float y = area.Min.y + 1.0f; y < area.Max.y; y += 3.0f) {
            for (float x = area.Min.x + 2.0f; x < area.Max.x; x += 6.0f) {
                io.MousePos = ImVec2(x, y);
                Frame();
                if (ImGui::GetCurrentContext()->HoveredId == id) return io.MousePos;
            }
        }
        return std::nullopt;
    }

    // A press and a release over the widget; with ctrl a drag field turns into a text field.
    bool Click(ImGuiID id, const ImGuiWindow* window, bool ctrl = false) const {
        const std::optional<ImVec2> at = Locate(id, window);
        if (!at) return false;
        ImGuiIO& io = ImGui::GetIO();
        io.KeyCtrl = ctrl;
        io.MouseDown[0] = true;
        Frame();
        io.MouseDown[0] = false;
        io.KeyCtrl = false;
        Frame();
        return true;
    }

    // Types the text into the focused text field, one frame per character.
    void Type(const std::string& text) const {
        for (char character : text) {
            ImGui::GetIO().AddInputCharacter(static_cast<unsigned>(character));
            Frame();
        }
    }

    void PressEnter() const { PressKey(EnterKey, false); }
    // Ctrl+A in the focused text field.
    void SelectAll() const { PressKey(SelectAllKey, true); }

    // Tab, or Shift+Tab, in the focused text field.
    void PressTab(bool shift) const {
        ImGui::GetIO().KeyShift = shift;
        PressKey(TabKey, false);
        ImGui::GetIO().KeyShift = false;
    }

    void PressKey(int key, bool ctrl) const {
        ImGuiIO& io = ImGui::GetIO();
        io.KeysDown[key] = true;
        io.KeyCtrl = ctrl;
        Frame();
        io.KeysDown[key] = false;
        io.KeyCtrl = false;
        Frame();
    }

    // Replaces a drag field's value with the typed text, as ctrl+click and typing do.
    bool Enter(ImGuiID id, const ImGuiWindow* window, const std::string& text) const {
        if (!Click(id, window, true)) return false;
        Type(text);
        PressEnter();
        return true;
    }

private:
    // GLFW's codes, as the editor feeds them to the GUI.
    static constexpr int EnterKey = 257;
    static constexpr int SelectAllKey = 65;
    static constexpr int TabKey = 258;

    std::function<void()> content;
};
