#pragma once

// The properties window's components-changed flag: one flag of the editor, not of a window. The
// component store sets it whenever it creates a component, so the window rebuilds its list of the
// selected entity's component editors at its next draw.
class PropertiesWindow {
public:
    static bool ComponentsChanged() { return componentsChanged; }
    static void MarkComponentsChanged() { componentsChanged = true; }
    static void ClearComponentsChanged() { componentsChanged = false; }

private:
    static inline bool componentsChanged = false;
};
