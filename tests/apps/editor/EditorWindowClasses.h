#pragma once

// Every window class of the editor, by the reflection name the registry creates it by and the
// title its window shows.

#include <array>

struct EditorWindowClass {
    const char* className;
    const char* title;
};

inline const std::array<EditorWindowClass, 10>& EditorWindowClasses() {
    static const std::array<EditorWindowClass, 10> classes{{
        {"AssetsWindow", "Assets"},
        {"CustomInputWindow", "Custom Inputs"},
        {"DebugWindow", "DebugLog"},
        {"EntityViewer", "Entity Info Window"},
        {"GameWindow", "Game"},
        {"HistoryWindow", "HistoryWindow"},
        {"PropertiesWindow", "Properties"},
        {"SceneWindow", "Scene"},
        {"SystemsWindow", "Current Systems"},
        {"WorldSettingsWindow", "World Settings"},
    }};
    return classes;
}
