#pragma once

// "HistoryWindow": the editor keeps no undo history, so the window stays empty.

#include "apps/editor/EditorWindowBlocks.h"

class HistoryWindow : public EditorWindowBlocks {
public:
    HistoryWindow();

    RTTR_ENABLE(EditorWindowBlocks)
};
