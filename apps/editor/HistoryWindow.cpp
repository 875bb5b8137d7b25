/*
 * Makes the editor window titled HistoryWindow and registers it with RTTR under that title.
 */
#include "apps/editor/HistoryWindow.h"

#include <rttr/registration>

namespace {
const char* const title = "HistoryWindow";
}  // namespace

HistoryWindow::HistoryWindow() : EditorWindowBlocks("%s", title) {}

RTTR_REGISTRATION {
    rttr::registration::class_<HistoryWindow>("HistoryWindow")(Editor::WindowTitleMetadata(title))
        .constructor<>();
}
