#pragma once

// "Current Systems": the systems the editor world runs, in run order, with "Add System" offering
// every registered system class and a right-click "Delete" on each running one. The world file
// stores the system list, so these changes are saved with the world.
//
// A system added while the world plays gets its "Init" at once, before its first "Update"; one
// added in edit mode gets it when play starts. Only a change that really happened marks the
// document dirty: adding a system that already runs, or a class that cannot be created, is logged
// by the system store and changes nothing.

#include <rttr/type>
#include <string>
#include <vector>

#include "apps/editor/EditorWindowBlocks.h"

class SystemsWindow : public EditorWindowBlocks {
public:
    SystemsWindow();
    void Draw() override;

    // Adds the registered system to the editor world (with its "Init" in play mode); true when it
    // was added.
    static bool AddSystem(const std::string& typeName);
    // Removes the running system (its "Exit" runs); true when it was running.
    static bool RemoveSystem(const std::string& typeName);

    RTTR_ENABLE(EditorWindowBlocks)

private:
    void DrawAddSystemPopup();
    void DrawRunningSystem(const std::string& typeName);

    std::vector<rttr::type> running;
};
