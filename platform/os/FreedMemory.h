#pragma once

// Hands the pages of freed heap memory back to the operating system. A world change frees tens of
// megabytes of pixels, GL storage and components and allocates as much again; the C library keeps
// what was freed resident in its heap, where blocks of the next world's sizes do not always fit,
// so each change would leave the process a few megabytes larger. Call it once a batch of freeing
// and allocating is over; it takes a few milliseconds. Where the C library offers no such call it
// does nothing.
void ReturnFreedMemoryToSystem();
