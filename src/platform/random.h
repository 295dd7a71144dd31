// Seedable random numbers, uniform in [0, 1). Written out by hand (splitmix64) so the same seed
// gives the same sequence on every compiler and library, which the scripted runs rely on.
#pragma once

#include <cstdint>

namespace bh {

class Random {
  public:
    explicit Random(std::uint64_t seed = 1) : state_(seed) {}
    void seed(std::uint64_t s) { state_ = s; }
    // Where the sequence stands: seed(state()) later goes on from exactly here.
    std::uint64_t state() const { return state_; }
    double next() { // [0, 1)
        return static_cast<double>(nextBits() >> 11) * (1.0 / 9007199254740992.0);
    }
    std::uint64_t nextBits() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

  private:
    std::uint64_t state_;
};

} // namespace bh
