#pragma once

#include <cstdint>

// How many loads have replaced a world's contents in this process; a refused file does not count.
// A holder of entity ids (the editor's selection) compares it across a step: a change means those
// ids now name the entities of another world, or none. Main thread only.
std::uint64_t GetWorldLoadCount();

// Called by World when a load starts replacing its contents.
void NoteWorldLoad();
