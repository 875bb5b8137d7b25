#include "apps/editor/EditorApp.h"

// The editor reads no command line: it starts on the intro popup, in the working directory that
// holds "assets" and "Shaders".
int main() {
    if (!Editor::Init()) return 1;
    Editor::Run();
    Editor::Exit();
    return 0;
}
