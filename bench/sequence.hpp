// A fixed sequence of numbers for the generated benchmark documents, so that
// every run draws the same picture. Each document starts its own sequence
// from its own seed.
#pragma once

#include <cstdint>

namespace dorlin::bench {

class sequence {
public:
    explicit sequence(std::uint64_t seed = 0x2545F4914F6CDD1Dull) : state_(seed) {}

    double next() // 0..1
    {
        state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
        return double(state_ >> 11) / double(1ull << 53);
    }
    double between(double lo, double hi) { return lo + (hi - lo) * next(); }
    // One of 0 .. count - 1.
    int below(int count) { return int(next() * count); }

private:
    std::uint64_t state_;
};

constexpr double pi = 3.14159265358979323846;

} // namespace dorlin::bench
