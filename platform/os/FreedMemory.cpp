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

void KeepLargeBlocksOutOfTheHeap() {
#ifdef __GLIBC__
    constexpr int largeBlockBytes = 128 * 1024;
    mallopt(M_MMAP_THRESHOLD, largeBlockBytes);
#endif
}
