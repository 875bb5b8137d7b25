#pragma once

// "Custom Inputs": rebinds the key of one input action at a time and saves the key layout. A
// rebinding acts at once for the game running in the editor; only "Save current inputs" writes the
// key-binding file.

#include "apps/editor/EditorWindowBlocks.h"

class CustomInputWindow : public EditorWindowBlocks {
public:
    CustomInputWindow();
    void Draw() override;

    // The action picked in the combo box, shared by every custom input window of the run.
    static int& SelectedAction();
    // A key code a binding can take: a keyboard key GLFW knows. Anything else (GLFW's unknown key,
    // mouse buttons, codes out of range) is refused and the window keeps waiting.
    static bool IsBindableKey(int key);

    RTTR_ENABLE(EditorWindowBlocks)

private:
    void TakeWaitedKey();

    bool waitingForKey = false;
};
