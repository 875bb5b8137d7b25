#pragma once

// Hands the pages of freed heap memory back to the operating system. A world change frees tens of
// megabytes of pixels, GL storage and components and allocates as much again; the C library keeps
// what was freed resident in its heap, where blocks of the next world's sizes do not always fit,
// so each change would leave the process a few megabytes larger. Call it once a batch of freeing
// and allocating is over; it takes a few milliseconds. Where the C library offers no such call it
// does nothing.
void ReturnFreedMemoryToSystem();

// Has the C library give blocks of 128 KiB and more pages of their own, handed back when freed,
// rather than carve them out of its heap. Pixels, meshes and world text come in such blocks at
// every world change while the old world's are still held; in the heap their freed space builds
// up between long-lived blocks, which no trim can return, and the process grows a few megabytes
// with each change. Call it once, first thing in main. Where the C library offers no such
// setting it does nothing.
void KeepLargeBlocksOutOfTheHeap();
