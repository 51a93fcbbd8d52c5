#pragma once
// The one seedable random source: the same seed gives the same run.
#include <cstdint>

namespace engine {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) { reseed(seed); }
    void reseed(std::uint64_t seed);
    // Whole number in [lo, hi); lo when hi <= lo.
    int range(int lo, int hi);
    // Real number in [lo, hi], both ends possible.
    float range(float lo, float hi);
    std::uint64_t next();  // raw 64 bits

private:
    std::uint64_t s_[4]{};
};

}  // namespace engine
