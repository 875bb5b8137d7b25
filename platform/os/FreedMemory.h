#pragma once

// How the program's memory goes back to the operating system: at world changes, never in a steady
// frame. Where the C library offers no such calls or settings, these do nothing.

// Has the C library keep what a frame frees for the next frame: blocks of up to 32 MiB come from
// the heap (not from pages of their own, which the kernel maps, zeroes and unmaps at every
// allocation), and freeing never shrinks the heap (which costs a system call and, on a machine of
// many processors, a wait for each of them to forget the pages). A steady frame then asks the
// kernel for nothing. Call it first thing in main; a world load settles it again when it ends.
void KeepFreedMemoryForReuse();

// Has blocks of 128 KiB and more take pages of their own, handed back whole when freed, until
// KeepFreedMemoryForReuse. For what a world load makes (pixels, GL storage, world text): in the
// heap, the space such blocks leave when their world goes lies in pieces between blocks that live
// on, and the heap would spread a little with every world change.
void KeepLargeBlocksApart();

// Hands the pages of freed heap memory back to the operating system, wherever they lie in the
// heap. Call it once a batch of freeing and allocating is over, as a world change; it takes a few
// milliseconds.
void ReturnFreedMemoryToSystem();
