#pragma once

// The structure-aware mutator of the game fuzz target: it reads the input as a world file and
// changes what a designer (or a broken editor) could write into a valid world, which byte mutation
// seldom reaches: a number set to an extreme (int and float limits, NaN, infinities, halves), a
// component removed from or repeated in an entity, an entity repeated, and a name (of an
// archetype, entity, system, texture, mesh, sound) replaced by one of nothing that exists. Input
// that is not JSON goes to libFuzzer's own byte mutation.

#include <cstddef>
#include <cstdint>
#include <random>

class GameWorldMutator {
public:
    explicit GameWorldMutator(unsigned seed) : random(seed) {}

    // Mutates the size bytes at data in place; the new size, at most maxSize.
    std::size_t Mutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

private:
    std::mt19937 random;
};
