// The sanitizer build's leak checker reads this list at exit. Mesa's drivers (and the LLVM they
// compile shaders with) and the D-Bus client that SDL's audio start-up opens keep allocations until
// the process ends by design, and libsndfile gives up on an Ogg Vorbis stream whose headers
// libvorbis refuses without freeing what libvorbis set up for them. Without this list every program
// and test that opens a window or a sound device, or refuses such a file, would fail at exit on
// them. Leaks of the project's own code are still reported. Every program of a sanitizer build
// links this file, and only those do (see the top-level CMakeLists.txt).
extern "C" const char* __lsan_default_suppressions() {
    return "leak:swrast_dri.so\n"
           "leak:libGLX_mesa.so\n"
           "leak:libglapi.so\n"
           "leak:libLLVM\n"
           "leak:libX11.so\n"
           "leak:libdbus-1.so\n"
           "leak:vorbis_info_init\n";
}

// Suppressions match a leak by the library its allocating code lies in, but Mesa unloads its
// driver when the display closes, before the checker runs: the driver's own leftovers (two blocks
// of a drawing context) would then come from an unknown library and match nothing. In this build
// no library is ever unloaded, so every leak can still be traced to the library that made it.
extern "C" int dlclose(void* /*handle*/) {
    return 0;
}
