// The engine's random numbers: one generator and the engine's own ways of drawing ranges from it.
//
// The generator is the 64-bit Mersenne twister, whose output the C++ standard fixes bit for bit. The standard's
// distributions are not fixed: each standard library draws its own numbers from the same generator, so a seed
// would play a different game in the browser build than on the desktop. Every draw goes through this class.
#pragma once

#include <cstdint>
#include <random>

namespace mg {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) : gen_(seed) {}

    void Seed(std::uint64_t seed) { gen_.seed(seed); }
    // The generator's next raw 64 bits.
    std::uint64_t Next() { return gen_(); }
    // A whole number in [0, n), every value equally likely; 0 when n is 0.
    std::uint64_t Below(std::uint64_t n);
    // A whole number in [minInclusive, maxExclusive); the start when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // A decimal in [minInclusive, maxInclusive], both ends included; the start when the range is empty.
    float Range(float minInclusive, float maxInclusive);
    // A decimal in [0, 1), in steps of 2^-24 (every float that step can reach).
    float Unit();

private:
    std::mt19937_64 gen_;
};

}  // namespace mg
