#pragma once

// A GUI context without a renderer or window, enough to lay out and run widgets: each frame is
// built between NewFrame and Render, and nothing is drawn. No layout file is read or written.

#include <imgui.h>

class HeadlessGui {
public:
    HeadlessGui() {
        ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        io.DisplaySize = ImVec2(1280, 720);
        io.DeltaTime = 1.0f / 60.0f;
        unsigned char* pixels = nullptr;
        int width = 0;
        int height = 0;
        io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    }
    ~HeadlessGui() { ImGui::DestroyContext(); }
    HeadlessGui(const HeadlessGui&) = delete;
    HeadlessGui& operator=(const HeadlessGui&) = delete;

    template <class Content>
    static void DrawFrame(Content content) {
        ImGui::NewFrame();
        content();
        ImGui::Render();
    }
};
