/*
 * Keeps the editor's selection in one function-local static, together with a change flag the
 * windows poll and clear, and a remembered count that decides when appending raises that flag.
 */
#include "apps/editor/Selection.h"

#include <imgui.h>

#include <cstddef>

namespace Editor {

namespace {
struct SelectionState {
    std::vector<Entity> entities;
    bool changed = false;
    std::size_t rememberedCount = 0;
};

SelectionState& State() {
    // Built on first use, so every caller shares this one state.
    static SelectionState state;
    return state;
}
}  // namespace

std::vector<Entity>& GetSelection() {
    return State().entities;
}

Entity GetSelectedEntity() {
    const std::vector<Entity>& entities = State().entities;
    return entities.empty() ? Entity() : entities.front();
}

void SelectEntity(Entity entity) {
    State().entities.assign(1, entity);
    State().changed = true;
}

void AddToSelection(Entity entity) {
    SelectionState& state = State();
    const std::size_t countBefore = state.entities.size();
    state.entities.push_back(entity);
    // Remembered 0: the first add keeps the flag down, the second (1 differs from 0) remembers 2
    // and raises it, the third does not.
    if (state.rememberedCount != countBefore) {
        state.rememberedCount = state.entities.size();
        state.changed = true;
    }
}

void ClearSelection() {
    // The remembered count stays, so the next add compares against it.
    State().entities.clear();
}

void ResetSelection() {
    State() = SelectionState();
}

bool SelectionChanged() {
    return State().changed;
}

void ClearSelectionChanged() {
    State().changed = false;
}

bool IsCtrlShiftDown() {
    const ImGuiIO& io = ImGui::GetIO();
    return io.KeyCtrl && io.KeyShift;
}

}  // namespace Editor
