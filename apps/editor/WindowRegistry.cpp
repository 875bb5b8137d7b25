/*
 * Keeps the open editor windows in one static map keyed by reflection type name, and a separate
 * list of window class names for the Windows menu. OpenWindow checks the map, then asks the
 * reflection for the class and creates it. TakeWindow turns the created variant into a shared
 * pointer, whether the reflection handed back a smart pointer or a raw one. GetWindowList stays
 * empty until BuildWindowList has run.
 */
#include "apps/editor/WindowRegistry.h"

#include <algorithm>

#include "apps/editor/EditorWindowBlocks.h"
#include "engine/core/Log.h"

namespace Editor {

namespace {
// A function-local static, built on first use; only BuildWindowList fills it.
std::vector<std::string>& WindowList() {
    static std::vector<std::string> names;
    return names;
}

// The window a registered constructor made: held by a shared pointer (the reflection's default)
// or as a raw pointer the registry then owns.
std::shared_ptr<EditorWindowBlocks> TakeWindow(rttr::variant instance) {
    if (!instance.is_valid()) return nullptr;
    if (instance.get_type().is_wrapper()) {
        bool converted = false;
        // Unwraps the smart pointer the variant holds to reach the window; a value that does not
        // convert, or converts to null, is refused.
        auto* window = instance.extract_wrapped_value().convert<EditorWindowBlocks*>(&converted);
        if (!converted || window == nullptr) return nullptr;
        // The deleter keeps the reflection's own shared pointer, which owns the window.
        return std::shared_ptr<EditorWindowBlocks>(window, [owner = instance](auto*) {});
    }
    bool converted = false;
    auto* window = instance.convert<EditorWindowBlocks*>(&converted);
    if (!converted) return nullptr;
    // A raw pointer: the returned shared pointer deletes the window when the last holder drops it.
    return std::shared_ptr<EditorWindowBlocks>(window);
}

// A signed char ranks bytes above 127 below plain ASCII; an empty name ranks as 0.
signed char FirstCharacter(const std::string& name) {
    return name.empty() ? 0 : static_cast<signed char>(name[0]);
}
}  // namespace

WindowRegistry& GetWindows() {
    static WindowRegistry windows;
    return windows;
}

void OpenWindow(const std::string& typeName) {
    if (IsWindowOpen(typeName)) {
        Log(2, "Window \"%s\" already exists!", typeName.c_str());
        return;
    }
    const rttr::type type = rttr::type::get_by_name(typeName);
    if (!type.is_valid() || !type.is_derived_from(rttr::type::get<EditorWindowBlocks>())) {
        Log(3, "Editor Error: Window %s is invalid !!!", typeName.c_str());
        return;
    }
    std::shared_ptr<EditorWindowBlocks> window = TakeWindow(type.create());
    if (!window) {
        Log(3, "Editor Error: Window \"%s\" cannot be created! Unable to create an instance.",
            typeName.c_str());
        return;
    }
    // The IsWindowOpen check above guarantees the name is new, so emplace always inserts.
    GetWindows().emplace(typeName, std::move(window));
}

bool IsWindowOpen(const std::string& typeName) {
    return GetWindows().count(typeName) > 0;
}

void RemoveClosedWindows() {
    WindowRegistry& windows = GetWindows();
    std::vector<std::string> closed;
    // Names are collected first because erasing from the map inside this loop would invalidate its
    // iterator.
    for (const auto& [name, window] : windows) {
        if (!window->IsOpen()) closed.push_back(name);
    }
    for (const std::string& name : closed) windows.erase(name);
}

void CloseAllWindows() {
    GetWindows().clear();
}

void BuildWindowList() {
    std::vector<std::string>& names = WindowList();
    names.clear();
    for (const rttr::type& type : rttr::type::get<EditorWindowBlocks>().get_derived_classes()) {
        names.push_back(type.get_name().to_string());
    }
    // The stable sort keeps the reflection's order among names sharing a first character;
    // descending, so "Scene" comes before "Assets".
    std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return FirstCharacter(a) > FirstCharacter(b);
    });
}

const std::vector<std::string>& GetWindowList() {
    return WindowList();
}

}  // namespace Editor
