#include "platform/os/FreedMemory.h"

// Any C library header says which C library this is.
#include <cstdlib>

#ifdef __GLIBC__
#include <malloc.h>
#endif

void ReturnFreedMemoryToSystem() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

void KeepLargeBlocksApart() {
#ifdef __GLIBC__
    constexpr int largeBlockBytes = 128 * 1024;
    mallopt(M_MMAP_THRESHOLD, largeBlockBytes);
#endif
}

void KeepFreedMemoryForReuse() {
#ifdef __GLIBC__
    // The largest threshold the C library accepts on a 64-bit system.
    constexpr int heapBlockLimit = 32 * 1024 * 1024;
    // Freed space at the top of the heap stays until it passes this, which no world does.
    constexpr int keptFreeSpace = 1024 * 1024 * 1024;
    mallopt(M_MMAP_THRESHOLD, heapBlockLimit);
    mallopt(M_TRIM_THRESHOLD, keptFreeSpace);
#endif
}
