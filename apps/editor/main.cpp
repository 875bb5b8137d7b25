#include "apps/editor/EditorApp.h"
#include "platform/os/FreedMemory.h"

// The editor reads no command line: it starts on the intro popup, in the working directory that
// holds "assets" and "Shaders".
int main() {
    KeepFreedMemoryForReuse();
    if (!Editor::Init()) return 1;
    Editor::Run();
    Editor::Exit();
    return 0;
}
