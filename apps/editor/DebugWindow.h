#pragma once

// "DebugLog": the editor's log in a console of its own. Closing the window discards the console's
// text; what is logged while no debug window exists is shown by the next one.

#include "apps/editor/EditorWindowBlocks.h"
#include "engine/core/LogConsole.h"

class DebugWindow : public EditorWindowBlocks {
public:
    DebugWindow();
    void Draw() override { console.Draw(); }

    RTTR_ENABLE(EditorWindowBlocks)

private:
    LogConsole console;
};
