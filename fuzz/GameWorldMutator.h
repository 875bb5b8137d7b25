#pragma once

// The structure-aware mutator of the game fuzz target: it reads the input as a world file and
// changes what a designer (or a broken editor) could write into a valid world, which byte mutation
// seldom reaches: a number set to an extreme (int and float limits, NaN, infinities, halves), a
// component removed from or repeated in an entity, an entity repeated, a name (of an archetype,
// entity, system, texture, mesh, sound) replaced by one of nothing that exists, particle emitters
// by the thousand (shipped looping ones, or ones whose counts, lifetimes, sizes, growth, ranges,
// speeds and colours are floods or extremes), and a bank beside the world (the member "Bank")
// whose events all name one sound. Input that is not a JSON object goes to libFuzzer's own byte
// mutation.

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>

#include "platform/json/JsonParser.h"

class GameWorldMutator {
public:
    explicit GameWorldMutator(unsigned seed) : random(seed) {}

    // Mutates the size bytes at data in place; the new size, at most maxSize.
    std::size_t Mutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

private:
    std::size_t Below(std::size_t bound);
    double Extreme();
    std::string FloodEmitterText();
    // room: the bytes the emitters may add to the input.
    void AddParticleFlood(rapidjson::Document& document, std::size_t room);
    void AddSharedSoundBank(rapidjson::Document& document);

    std::mt19937 random;
};
