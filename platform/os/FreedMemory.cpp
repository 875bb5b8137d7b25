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
