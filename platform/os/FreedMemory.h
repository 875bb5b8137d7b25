#pragma once

// How the program's freed memory goes back to the operating system: at world changes, never in a
// steady frame.

// Hands the pages of freed heap memory back to the operating system, wherever they lie in the
// heap. A world change frees tens of megabytes of pixels, GL storage and components and allocates
// as much again; without this the heap keeps what the old world freed. Call it once a batch of
// freeing and allocating is over; it takes a few milliseconds. Where the C library offers no such
// call it does nothing.
void ReturnFreedMemoryToSystem();

// Has the C library keep what a frame frees for the next frame: blocks of up to 32 MiB come from
// the heap (not from pages of their own, which the kernel maps, zeroes and unmaps at every
// allocation), and freeing never shrinks the heap (which costs a system call and, on a machine of
// many processors, a wait for each of them to forget the pages). A steady frame then asks the
// kernel for nothing; ReturnFreedMemoryToSystem gives the rest back at world changes. Call it
// once, first thing in main. Where the C library offers no such setting it does nothing.
void KeepFreedMemoryForReuse();
