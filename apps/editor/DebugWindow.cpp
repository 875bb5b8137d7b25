/*
 * Names the "DebugLog" window and registers it with RTTR, so the editor can create it by type
 * name.
 */
#include "apps/editor/DebugWindow.h"

#include <rttr/registration>

namespace {
const char* const title = "DebugLog";
}  // namespace

DebugWindow::DebugWindow() : EditorWindowBlocks("%s", title) {}

RTTR_REGISTRATION {
    rttr::registration::class_<DebugWindow>("DebugWindow")(Editor::WindowTitleMetadata(title))
        .constructor<>();
}
